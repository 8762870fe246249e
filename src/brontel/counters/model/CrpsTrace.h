// The trace facility that the sources of the counter-processor model share.
#pragma once

#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {

inline constinit Kiro::TraceHandle crpsTraceHandle("ZodoCrpsCounters");

}  // namespace Hardware::Zodo
