/*
 * Registers the interrupt types with reflection, each with its constructor and attributes. The
 * entities are constructed from a name and the plain containers from nothing, while the id and
 * data types are registered without listing members.
 */
#include "platform/interrupts/InterruptTypes.h"

#include "platform/kiro/Reflect.h"

namespace Zodo::Interrupts {

KIRO_TYPE(ZodoInterruptId) {}
KIRO_TYPE(ZodoInterruptData) {}
KIRO_TYPE(ZodoInterrupt) {
  type.constructor<Kiro::Name>();
  KIRO_REFLECT(interruptCount);
}
KIRO_TYPE(ZodoInterruptStatus) {
  type.constructor();
  KIRO_REFLECT(zodoInterrupt, clearInterrupts);
}
KIRO_TYPE(SliceInterrupt) {
  type.constructor();
  KIRO_REFLECT(chipInterrupt, clearInterrupts);
}
KIRO_TYPE(AgentInterruptData) {
  type.constructor();
  KIRO_REFLECT(interrupt, interruptLastReportedTime);
}
KIRO_TYPE(ZodoInterruptDataCollection) {
  type.constructor<Kiro::Name>();
  KIRO_REFLECT(zodoInterruptData);
}

}  // namespace Zodo::Interrupts
