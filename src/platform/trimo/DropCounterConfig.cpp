/*
 * Supplies the default chip name and registers the drop-counter types for reflection.
 */
#include "platform/trimo/DropCounterConfig.h"

#include "platform/kiro/Reflect.h"

namespace Trimo::Counters {

// The type is ignored, so chip 3 is named "3" whether it is a chipTypeFap_ or a chipTypeFe_.
Kiro::String DropCounterConfig::getChipName(ChipType, U32 chipId) const { return Kiro::concat(chipId); }

KIRO_TYPE(ChipType) {}
KIRO_TYPE(CounterId) {}
KIRO_TYPE(DropCounterInfo) {}
KIRO_TYPE(DropCounterConfig) {
  type.constructor();
  KIRO_REFLECT(counterInfo, counterNameToId, counterIdToName, queueInfo, initialized, getChipName,
               handleInitialized);
}

}  // namespace Trimo::Counters
