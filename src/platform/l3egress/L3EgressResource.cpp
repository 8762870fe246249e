#include "platform/l3egress/L3EgressResource.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::L3EgressResource {

KIRO_TYPE(ArpKey) {}
KIRO_TYPE(ClientConfig) { KIRO_REFLECT(arpOutlifRequest); }
KIRO_TYPE(Config) {
  type.constructor();
  KIRO_REFLECT(client);
}
KIRO_TYPE(ClientStatus) { KIRO_REFLECT(arpOutlif); }
KIRO_TYPE(Status) {
  type.constructor();
  KIRO_REFLECT(client);
}

}  // namespace Hardware::Zodo::L3EgressResource
