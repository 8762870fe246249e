// Which kinds of traffic an interface routes.
#pragma once

#include "platform/kiro/Value.h"

namespace Trimo {

class RoutingState : public Kiro::Value<RoutingState> {
 public:
  KIRO_VALUE(RoutingState, (bool, ipv4Unicast), (bool, ipv4Multicast), (bool, ipv6Unicast),
             (bool, ipv6Multicast), (bool, mpls));
};

}  // namespace Trimo
