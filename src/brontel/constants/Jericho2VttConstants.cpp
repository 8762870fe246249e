#include "brontel/constants/Jericho2VttConstants.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

U32 Jericho2VttConstants::vsiProfileIndex(Trimo::RoutingState routingState, bool l2McFwdType, bool ivl) {
  return routingState.ipv4Unicast() << 0 | routingState.ipv6Unicast() << 1 |
         routingState.ipv4Multicast() << 2 | routingState.ipv6Multicast() << 3 | routingState.mpls() << 4 |
         l2McFwdType << 5 | ivl << 6;
}

U32 Jericho2VttConstants::wellKnownLifOffsetToHwIndex(U32 lifOffset) {
  constexpr U32 entriesPerLif = 3;
  return lifOffset * entriesPerLif;
}

KIRO_TYPE(Jericho2LifProfiles) {}
KIRO_TYPE(Jericho2VttConstants) {}

}  // namespace Hardware::Zodo
