#include "brontel/monitors/fabric/FabricDiagnostics.h"

#include <syslog.h>

namespace Brontel::Fabric {

// Operators' log filters match these texts, misspelling and missing percent sign included.
constinit const Kiro::LogHandle serdesLinkFailed(
    "ZODO_FABRICSERDES_LINK_FAILED", LOG_WARNING, "SERDES %s failed to link up with SERDES %s:%d",
    "The specified SERDES in the sytem has failed to synchronize and link up with the peer SERDES. "
    "This link will not be used for sending and receiving traffic anymore. "
    "This may affect switching throughput on a fully-loaded system",
    Kiro::CallSupportIfPersists);

constinit const Kiro::LogHandle capacityBelowThreshold(
    "ZODO_FABRIC_CAPACITY_BELOW_THRESHOLD", LOG_WARNING,
    "Fabric capacity for ports on %s reduced to %d%% (Threshold %d%%)",
    "Fabric capacity went below configured threshold due to insufficient operational fabric links. "
    "Front panel ports may not be able to sustain line rate traffic.",
    Kiro::NoActionRequired);

constinit const Kiro::LogHandle capacityAboveThreshold(
    "ZODO_FABRIC_CAPACITY_ABOVE_THRESHOLD", LOG_INFO,
    "Fabric capacity for ports on %s increased to %d (Threshold %d%%)",
    "Sufficient fabric links connected to Fap are operational.", Kiro::NoActionRequired);

}  // namespace Brontel::Fabric
