#include "platform/serdes/PeerSerdesMapping.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<PeerSerdesMapping> peerSerdesMappingFactory() { return Kiro::make<PeerSerdesMapping>(); }

KIRO_TYPE(ChipSerdes) {}
KIRO_TYPE(SerdesMapping) { KIRO_REFLECT(serdes); }
KIRO_TYPE(PeerSerdesMapping) {
  type.factory(peerSerdesMappingFactory);
  KIRO_REFLECT(serdesMapping);
}

}  // namespace Hardware::Zodo
