/*
 * Filters the count changes of one chip into a collection that the creator supplies. The reactor
 * calls handleInterrupt() with the id that changed; the method reads the count, drops ids the
 * agent has not registered and counts of zero, and sets the entry for chip name and id to true.
 * Entries are not removed here, so a later return to zero leaves the entry as it was.
 */
#include "brontel/interrupts/InterruptSm.h"

#include "brontel/interrupts/InterruptTrace.h"
#include "platform/kiro/Reflect.h"

namespace Zodo::Interrupts {

InterruptSm::InterruptSm(Kiro::String chipName, const Kiro::Ptr<const ZodoInterrupt>& zodoInterrupt,
                         const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                         const Kiro::Ptr<ZodoInterruptDataCollection>& collection)
    : chipName_(std::move(chipName)),
      zodoInterrupt_(*this, zodoInterrupt),
      agentInterruptData_(agentInterruptData),
      zodoInterruptDataCollection_(collection) {
  zodoInterrupt_.on(&ZodoInterrupt::interruptCountAttr, &InterruptSm::handleInterrupt);
}

Kiro::Ptr<InterruptSm> InterruptSm::InterruptSmIs(Kiro::String chipName,
                                                  const Kiro::Ptr<const ZodoInterrupt>& zodoInterrupt,
                                                  const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                                                  const Kiro::Ptr<ZodoInterruptDataCollection>& collection) {
  return Kiro::make<InterruptSm>(std::move(chipName), zodoInterrupt, agentInterruptData, collection);
}

void InterruptSm::handleInterrupt(ZodoInterruptId intrId) {
  // Only its traces call out before its last step, and their sink may let go of the machine. A quiet call,
  // which every count change makes, takes no hold.
  const Hold self(*this, interruptTrace.mayBeEnabled(7) || interruptTrace.mayBeEnabled(8));
  // Without a chip the count reads as 0, so nothing is asserted.
  const U32 count = zodoInterrupt_ ? zodoInterrupt_->interruptCount(intrId) : 0;
  KIRO_TRACE(interruptTrace, 7, "handleInterrupt ", chipName_, " intrId ", intrId, " count ", count);
  if (!agentInterruptData_->interrupt(intrId)) {
    KIRO_TRACE(interruptTrace, 7, "Ignoring Interrupt ", intrId, " as the agent is not registered for it");
    return;
  }
  if (count == 0) return;
  KIRO_TRACE(interruptTrace, 8, "handleInterrupt Observed Interrupt ", intrId, " on chip ", chipName_);
  // Has to stay the last step: a quiet call takes no hold, and whoever reacts to the new entry may
  // release this machine.
  zodoInterruptDataCollection_->zodoInterruptDataIs({chipName_, intrId}, true);
}

KIRO_TYPE(InterruptSm) {
  type.factory(InterruptSm::InterruptSmIs);
  KIRO_REFLECT(chipName, zodoInterrupt, agentInterruptData, zodoInterruptDataCollection, handleInterrupt);
}

}  // namespace Zodo::Interrupts
