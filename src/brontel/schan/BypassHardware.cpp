/*
 * Makes BypassHardware objects and registers the type with its factory and its enabled attribute.
 */
#include "brontel/schan/BypassHardware.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<BypassHardware> bypassHardwareFactory() { return Kiro::make<BypassHardware>(); }

KIRO_TYPE(BypassHardware) {
  type.factory(bypassHardwareFactory);
  KIRO_REFLECT(enabled);
}

}  // namespace Hardware::Zodo
