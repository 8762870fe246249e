/*
 * Encodes packet destinations by chip family and registers the traffic action types.
 */
#include "platform/chip/TrafficActions.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

U32 DestinationId::encodedDestId(FapType family) const {
  // An unknown family is refused even for a queue, so callers must know the family first.
  if (kind_ != destinationKindQueue_ || family == fapTypeUnknown_) {
    Kiro::throwRangeException(Kiro::concat(*this, " has no encoding for ", family));
  }
  return id_;
}

KIRO_TYPE(TmActionType) {}
KIRO_TYPE(SnifProfile) {}
KIRO_TYPE(DestinationKind) {}
KIRO_TYPE(DestinationId) { KIRO_REFLECT(encodedDestId); }

}  // namespace Hardware::Zodo
