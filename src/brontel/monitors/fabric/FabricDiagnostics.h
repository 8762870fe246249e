// The fabric capacity monitor's trace facility and its three syslog messages.
#pragma once

#include "platform/kiro/Log.h"
#include "platform/kiro/Trace.h"

namespace Brontel::Fabric {

inline constinit Kiro::TraceHandle fabricTrace("FapFabricCapacitySm");

// Takes the local SERDES as "chip:number", the peer chip and the peer's SERDES.
extern const Kiro::LogHandle serdesLinkFailed;

// Both take the chip, its fabric capacity in percent, and the threshold.
extern const Kiro::LogHandle capacityBelowThreshold;
extern const Kiro::LogHandle capacityAboveThreshold;

}  // namespace Brontel::Fabric
