// The trace facility that the interrupt state machines share.
#pragma once

#include "platform/kiro/Trace.h"

namespace Zodo::Interrupts {

inline constinit Kiro::TraceHandle interruptTrace("InterruptSm");

}  // namespace Zodo::Interrupts
