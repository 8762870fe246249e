/*
 * Turns count changes on the chips of a slice into spaced calls of handleInterrupt(). A chip's
 * reactor puts the interrupt in the queue and marks it in isQueued; the clock later fires
 * handleInterrupts(), which takes one entry, hands it on and sets the clock again. The clock is
 * parked only when it fires on an empty queue or at initialization. Queue and isQueued describe
 * the same set and have to change together. The slice's attribute and attach handlers keep one
 * reactor per chip.
 */
#include "brontel/interrupts/DeferredInterruptSm.h"

#include "brontel/interrupts/InterruptTrace.h"
#include "platform/kiro/Reflect.h"

namespace Zodo::Interrupts {

using Kiro::System::currentTime;

DeferredInterruptSm::KiroInterrupt::KiroInterrupt(DeferredInterruptSm& sm,
                                                  const Kiro::Ptr<const ZodoInterrupt>& chip)
    : Reactor(sm, chip) {
  on(&ZodoInterrupt::interruptCountAttr,
     [this](ZodoInterruptId intrId) { queueInterrupt(get()->name(), intrId); });
}

void DeferredInterruptSm::KiroInterrupt::queueInterrupt(Kiro::Name chipName, ZodoInterruptId intrId) {
  // A detached reactor may have outlived its state machine.
  if (!get()) return;
  auto& sm = static_cast<DeferredInterruptSm&>(owner());
  if (!sm.initialized_) return;
  // The calls below can run code that lets go of the machine, and sm is used down to the last
  // line.
  const Hold machine(sm);
  KIRO_TRACE(interruptTrace, 8, "queueInterrupt");

  // The key joins chip and interrupt id, so the same id on two chips waits as two entries.
  const ZodoInterruptData interrupt(std::move(chipName), intrId);
  if (sm.isQueued(interrupt)) {
    KIRO_TRACE(interruptTrace, 8, "queueInterrupt not queuing since interrupt already in queue");
  } else if (!sm.interruptData_->interrupt(intrId)) {
    KIRO_TRACE(interruptTrace, 8, "queueInterrupt interrupt ", intrId, " not in interruptData ");
  } else {
    sm.deferredInterruptQueueEnq(interrupt);
    sm.isQueuedIs(interrupt, true);
    // A running clock is left alone, or an arrival would cut the quiet period short. With the
    // default periods, arrivals at 0 s and 1 s are handled at 0.1 s and 30.1 s.
    if (sm.quietPeriodClock_.parked()) sm.quietPeriodClock_.timeMinIs(currentTime() + sm.deferredPeriod_);
  }
}

DeferredInterruptSm::DeferredInterruptSm(const Kiro::Ptr<const SliceInterrupt>& slice,
                                         const Kiro::Ptr<AgentInterruptData>& interruptData,
                                         const Kiro::Ptr<const Kiro::Clock>& clock)
    : sliceInterrupt_(*this, slice),
      interruptData_(interruptData),
      quietPeriodClock_(*this, clock),
      interrupt_([this](const auto&, const auto& chip) { return Kiro::make<KiroInterrupt>(*this, chip); }) {
  sliceInterrupt_.on(&SliceInterrupt::chipInterruptAttr, &DeferredInterruptSm::followChip)
      .on(&SliceInterrupt::clearInterruptsAttr, &DeferredInterruptSm::handleClearInterrupts)
      .onAttach(&DeferredInterruptSm::followSlice)
      .onAttach(&DeferredInterruptSm::handleClearInterrupts);
  quietPeriodClock_.onTime(&DeferredInterruptSm::handleInterrupts)
      .onAttach(&DeferredInterruptSm::handleInterrupts);
  // While the constructor runs, virtual calls resolve to this class, so a subclass's interruptIs()
  // is not called for the chips found here.
  if (slice) followSlice();
  // Comes last: until then initialized_ holds back queueing and handling, so events during the
  // set-up have no effect.
  handleInitialized();
}

Kiro::Ptr<DeferredInterruptSm> DeferredInterruptSm::DeferredInterruptSmIs(
    const Kiro::Ptr<const SliceInterrupt>& slice, const Kiro::Ptr<AgentInterruptData>& interruptData,
    const Kiro::Ptr<const Kiro::Clock>& clock) {
  return Kiro::make<DeferredInterruptSm>(slice, interruptData, clock);
}

Kiro::Ptr<DeferredInterruptSm> deferredInterruptSmFactory(const Kiro::Ptr<const SliceInterrupt>& slice,
                                                          const Kiro::Ptr<AgentInterruptData>& interruptData,
                                                          const Kiro::Ptr<const Kiro::Clock>& clock) {
  return DeferredInterruptSm::DeferredInterruptSmIs(slice, interruptData, clock);
}

void DeferredInterruptSm::handleInterrupt(const ZodoInterruptData&) {
  if (initialized_) KIRO_FAIL("This function must be implemented by derived class");
}

Kiro::Ptr<const ZodoInterrupt> DeferredInterruptSm::interruptDel(Kiro::Name chipName) {
  return interrupt_.childDel(chipName);
}

Kiro::Ptr<const ZodoInterrupt> DeferredInterruptSm::interruptDel(const ChipReactors::Iterator& chip) {
  return interruptDel(chip->key);
}

Kiro::Ptr<DeferredInterruptSm::KiroInterrupt> DeferredInterruptSm::interruptIs(
    const Kiro::Ptr<const ZodoInterrupt>& chip) {
  return watch(chip);
}

// Removing the old reactor first makes watch() create a new one. A null chip skips the removal and
// throws in watch().
Kiro::Ptr<DeferredInterruptSm::KiroInterrupt> DeferredInterruptSm::newInterrupt(
    const Kiro::Ptr<const ZodoInterrupt>& chip) {
  if (chip) interrupt_.childDel(chip->name());
  return watch(chip);
}

// Goes through the virtual interruptDel(), so a subclass sees each removal; its code may drop the
// machine, hence the hold.
void DeferredInterruptSm::interruptDelAll() {
  const Hold self(*this);
  for (const auto& chip : interruptEntries()) interruptDel(chip.key);
}

void DeferredInterruptSm::handleInterrupts() {
  if (!initialized_) return;
  const Hold self(*this);
  if (deferredInterruptQueue_.empty()) {
    // Reached one quiet period after the last handled interrupt. Parking lets the next arrival
    // start the short deferredPeriod again.
    KIRO_TRACE(interruptTrace, 8, "handleInterrupts no more interrupt");
    quietPeriodClock_.timeMinIs(Kiro::endOfTime);
    return;
  }
  const ZodoInterruptData head = deferredInterruptQueueDeq();
  // The mark goes before the handler runs, so a count change during the handler is queued afresh
  // and not taken for a duplicate.
  isQueuedDel(head);
  handleInterrupt(head);
  KIRO_TRACE(interruptTrace, 8, "handleInterrupts handling interrupt ", head.intrId(), " of ",
             head.chipName());
  interruptData_->interruptLastReportedTimeIs(head, currentTime());
  // The time is read after the handler returns, so its own duration does not eat into the quiet
  // period.
  quietPeriodClock_.timeMinIs(currentTime() + quietPeriod_);
}

// Drops what is waiting but leaves the clock: if it is running, it fires on an empty queue and
// parks. A mark left behind would block its interrupt from being queued again.
void DeferredInterruptSm::handleClearInterrupts() {
  if (!initialized_ || !sliceInterrupt_ || !sliceInterrupt_->clearInterrupts()) return;
  const Hold self(*this);
  KIRO_TRACE(interruptTrace, 8, "handleClearInterrupts");
  isQueuedDelAll();
  deferredInterruptQueueDelAll();
}

void DeferredInterruptSm::handleInitialized() {
  // Parking precedes the opening of the queue because queueInterrupt() starts only a parked clock.
  quietPeriodClock_.timeMinIs(Kiro::endOfTime);
  initializedIs(true);
}

void DeferredInterruptSm::followChip(const Kiro::Name& chipName) {
  if (const auto chip = sliceInterrupt_ ? sliceInterrupt_->chipInterrupt(chipName) : nullptr) {
    interruptIs(chip);
  } else {
    interruptDel(chipName);
  }
}

// Not KeyedReactor::follow(), which would go past a subclass's interruptIs() and interruptDel(). The
// subclass's code that it calls cannot drop the machine: its callers are the constructor and the slice's
// attach handler, which the runtime runs with the machine held.
void DeferredInterruptSm::followSlice() {
  // The first pass binds the slice's present chips, the second drops reactors whose chip is gone.
  // Going from chips A and B to B and C rebinds B, adds C and removes A.
  for (const auto& chip : sliceInterrupt_->chipInterruptEntries()) followChip(chip.key);
  for (const auto& chip : interruptEntries()) {
    if (sliceInterrupt_ && !sliceInterrupt_->chipInterruptHas(chip.key)) interruptDel(chip.key);
  }
}

// An existing reactor of that name is rebound to the chip. Null is refused before its name is
// read.
Kiro::Ptr<DeferredInterruptSm::KiroInterrupt> DeferredInterruptSm::watch(
    const Kiro::Ptr<const ZodoInterrupt>& chip) {
  if (!chip) Kiro::throwMutatorArgNullPointerException(typeid(DeferredInterruptSm), "interrupt");
  interrupt_.childIs(chip->name(), chip);
  return interrupt(chip->name());
}

KIRO_TYPE(DeferredInterruptSm::KiroInterrupt) { KIRO_REFLECT(queueInterrupt); }
KIRO_TYPE(DeferredInterruptSm) {
  type.factory(deferredInterruptSmFactory);
  KIRO_REFLECT(sliceInterrupt, interrupt, interruptData, quietPeriod, quietPeriodClock,
               deferredInterruptQueue, isQueued, deferredPeriod, initialized, handleInterrupt, newInterrupt,
               handleInterrupts, handleClearInterrupts, handleInitialized);
}

}  // namespace Zodo::Interrupts
