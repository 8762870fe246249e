/*
 * Creates the root of a card's wiring and registers its three levels. Only the root has a factory
 * here, as the lower levels are made through their parents' collections.
 */
#include "platform/cell/FruConfig.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::Cell {

Kiro::Ptr<FruConfig> fruConfigFactory() { return Kiro::make<FruConfig>(); }

KIRO_TYPE(SerdesConfig) { KIRO_REFLECT(serdesId, peerChipName, peerSerdesId, peerPresent); }
KIRO_TYPE(FapConfig) { KIRO_REFLECT(fabricSerdesConfig); }
KIRO_TYPE(FruConfig) {
  type.factory(fruConfigFactory);
  KIRO_REFLECT(fapConfig);
}

}  // namespace Hardware::Zodo::Cell
