/*
 * Creates an empty record of the chips and coprocessor generations, and registers it with the
 * value types that it holds.
 */
#include "platform/chip/FapInfo.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<CoprocessorAssociatedInfo> coprocessorAssociatedInfoFactory() {
  return Kiro::make<CoprocessorAssociatedInfo>();
}

KIRO_TYPE(MdbProfileId) {}
KIRO_TYPE(FapInfo) {}
KIRO_TYPE(CoprocessorAssociatedInfo) {
  type.factory(coprocessorAssociatedInfoFactory);
  KIRO_REFLECT(coprocessorGenId, fapInfo);
}

}  // namespace Hardware::Zodo
