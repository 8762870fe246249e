// The trace facility that the cmdlet bases share.
#pragma once

#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {

inline constinit Kiro::TraceHandle zodoSchanTraceHandle("ZodoSchan");

}  // namespace Hardware::Zodo
