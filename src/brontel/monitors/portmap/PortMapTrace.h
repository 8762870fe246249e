// The trace facility that the port map state machines share.
#pragma once

#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {

inline constinit Kiro::TraceHandle portMapTrace("ZodoPortMap");

}  // namespace Hardware::Zodo
