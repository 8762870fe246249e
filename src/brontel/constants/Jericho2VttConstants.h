// The LIF and VSI profiles of the Jericho2 family's VTT look-up stage.
#pragma once

#include "platform/kiro/Constants.h"
#include "platform/kiro/Enum.h"
#include "platform/trimo/RoutingState.h"

namespace Hardware::Zodo {

// clang-format off
KIRO_ENUM(Jericho2LifProfiles,
    vxlanTunnelTerminationInlifProfile = 1,
    vxlanVtepLearningInlifProfile = 6,
    vxlanNoHerInLifProfile = 7,
    decapGroupProfile = 21,
    pwEncapProfile = 23);
// clang-format on

class Jericho2VttConstants : public Kiro::Holder<Jericho2VttConstants> {
 public:
  using Holder::Holder;

  // One bit for each of the seven flags, so 0 to 127.
  static U32 vsiProfileIndex(Trimo::RoutingState routingState, bool l2McFwdType, bool ivl);
  static U32 wellKnownLifOffsetToHwIndex(U32 lifOffset);

  // clang-format off
  KIRO_CONSTANTS(
      (U64, vsiProfileTblBaseIdx, 896),
      (U64, ttVsiProfileTblBaseIdx, 0),
      (U64, routingProfileCount, 32),
      (vsiProfileIndex),
      (U64, tagPwInLifActionProfileIdx, 7),
      (U64, portPwInLifActionProfileIdx, 6),
      (U64, vttLifServiceTypeP2p, 1),
      (wellKnownLifOffsetToHwIndex));
  // clang-format on
};

}  // namespace Hardware::Zodo
