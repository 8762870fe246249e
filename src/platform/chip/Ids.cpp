/*
 * Registers the number types for chips, cores and ports with reflection, adding no members.
 */
#include "platform/chip/Ids.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(FapId) {}
KIRO_TYPE(FeId) {}
KIRO_TYPE(LocalCoreId) {}
KIRO_TYPE(SystemCoreId) {}
KIRO_TYPE(SystemTcamId) {}
KIRO_TYPE(SystemPhyPortId) {}
KIRO_TYPE(FapPortId) {}

}  // namespace Hardware::Zodo
