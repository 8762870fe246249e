// The shadow's two trace facilities.
#pragma once

#include "platform/kiro/Trace.h"

namespace Hardware::Zodo::SchanAccelShadow {

// Entries, batches and their configuration.
inline constinit Kiro::TraceHandle shadowTrace("SchanAccelShadow");
// The state machine.
inline constinit Kiro::TraceHandle shadowSmTrace("SchanAccelShadowSm");

}  // namespace Hardware::Zodo::SchanAccelShadow
