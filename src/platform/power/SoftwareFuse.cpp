#include "platform/power/SoftwareFuse.h"

#include "platform/kiro/Reflect.h"

namespace Power {

Kiro::Ptr<SoftwareFuse> softwareFuseFactory() { return Kiro::make<SoftwareFuse>(); }

KIRO_TYPE(SoftwareFuse) {
  type.factory(softwareFuseFactory);
  KIRO_REFLECT(powerOffRequested);
}

}  // namespace Power
