/*
 * Connects the chips of an interrupt status to a single reporter. Each chip present gets an
 * InterruptSm, and these machines are handed the same collection that the QuietPeriodSm reads, so
 * the collection is the one link between them. Changes of the status arrive by chip name in
 * handleChip, and a request to clear empties the collection. handleInitialized has to run before
 * either, because it creates the collection that they use.
 */
#include "brontel/interrupts/ZodoHandlerSm.h"

#include "brontel/interrupts/InterruptTrace.h"
#include "platform/kiro/Reflect.h"

namespace Zodo::Interrupts {

ZodoHandlerSm::ZodoHandlerSm(const Kiro::Ptr<const ZodoInterruptStatus>& status,
                             const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                             Kiro::Seconds quietPeriod)
    : zodoInterruptStatus_(*this, status),
      agentInterruptData_(agentInterruptData),
      quietPeriod_(quietPeriod) {
  // A status that is attached with clearInterrupts already set empties the collection too.
  zodoInterruptStatus_.on(&ZodoInterruptStatus::zodoInterruptAttr, &ZodoHandlerSm::handleChip)
      .on(&ZodoInterruptStatus::clearInterruptsAttr, &ZodoHandlerSm::handleClearInterrupts)
      .onAttach(&ZodoHandlerSm::handleClearInterrupts);
  handleInitialized();
}

Kiro::Ptr<ZodoHandlerSm> ZodoHandlerSm::ZodoHandlerSmIs(
    const Kiro::Ptr<const ZodoInterruptStatus>& status,
    const Kiro::Ptr<AgentInterruptData>& agentInterruptData, Kiro::Seconds quietPeriod) {
  return Kiro::make<ZodoHandlerSm>(status, agentInterruptData, quietPeriod);
}

Kiro::Ptr<ZodoHandlerSm> zodoHandlerSmFactory(const Kiro::Ptr<const ZodoInterruptStatus>& status,
                                              const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                                              Kiro::Seconds quietPeriod) {
  return ZodoHandlerSm::ZodoHandlerSmIs(status, agentInterruptData, quietPeriod);
}

void ZodoHandlerSm::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(interruptTrace, 8, "handleInitialized");
  // The collection comes first: the reporter and the chips' machines are both constructed with it.
  // It is still empty when the reporter starts, which fits the parked clock that the reporter
  // begins with.
  zodoInterruptDataCollectionIs(Kiro::make<ZodoInterruptDataCollection>("interrupts"));
  quietPeriodSmIs(QuietPeriodSm::QuietPeriodSmIs(agentInterruptData_, zodoInterruptDataCollection_,
                                                 quietPeriod_, Kiro::activityManager()->clock()));
  // Without a status the reporter exists all the same, and simply has no chips to serve.
  if (!zodoInterruptStatus_) return;
  // Picks up the chips that were in the status before this machine was built.
  for (const auto& chip : zodoInterruptStatus_->zodoInterruptEntries()) handleChip(chip.key);
}

// Serves both arrival and removal. The notice carries just the name, so the status is asked
// whether it still has the chip; a missing status counts as a removal.
void ZodoHandlerSm::handleChip(Kiro::String chipName) {
  const Hold self(*this);
  if (const auto chip = zodoInterruptStatus_ ? zodoInterruptStatus_->zodoInterrupt(chipName) : nullptr) {
    KIRO_TRACE(interruptTrace, 0, "handleChip create InterruptSm for ", chipName);
    interruptSmIs(chipName, InterruptSm::InterruptSmIs(chipName, chip, agentInterruptData_,
                                                       zodoInterruptDataCollection_));
    return;
  }
  KIRO_TRACE(interruptTrace, 0, "handleChip delete InterruptSm for fap/fe ", chipName);
  interruptSmDel(chipName);
  // The stamps are keyed by interrupt and not by chip, so the whole collection is searched for the
  // name. Entries are deleted during the walk, which the iteration has to allow.
  for (const auto& [interrupt, time] : agentInterruptData_->interruptLastReportedTimeEntries()) {
    if (interrupt.chipName() == chipName) agentInterruptData_->interruptLastReportedTimeDel(interrupt);
  }
}

void ZodoHandlerSm::handleClearInterrupts() {
  const Hold self(*this);
  KIRO_TRACE(interruptTrace, 8, "handleClearInterrupts");
  // Acts while the flag is set; the notice of its reset changes nothing. The stamps and the clock
  // are left alone: if nothing is asserted again, the next wake-up finds no interrupt and parks.
  if (zodoInterruptStatus_ && zodoInterruptStatus_->clearInterrupts()) {
    zodoInterruptDataCollection_->zodoInterruptDataDelAll();
  }
}

KIRO_TYPE(ZodoHandlerSm) {
  type.factory(zodoHandlerSmFactory);
  KIRO_REFLECT(zodoInterruptStatus, agentInterruptData, quietPeriod, zodoInterruptDataCollection,
               quietPeriodSm, interruptSm, handleInitialized, handleChip, handleClearInterrupts);
}

}  // namespace Zodo::Interrupts
