// The base of an agent's own interrupt handler.
//
//   class EccHandler : public Zodo::Interrupts::DeferredInterruptSm {
//    public:
//     using DeferredInterruptSm::DeferredInterruptSm;
//     void handleInterrupt(const ZodoInterruptData& interrupt) override { ... }
//   };
//
// Any change of a registered interrupt's count, on any chip of the slice, queues that interrupt unless
// it is already waiting. The first is handled deferredPeriod after it arrived, the rest quietPeriod apart.
#pragma once

#include "platform/interrupts/InterruptTypes.h"
#include "platform/kiro/Clock.h"
#include "platform/kiro/KeyedReactor.h"

namespace Zodo::Interrupts {

class DeferredInterruptSm : public Kiro::PtrInterface {
 public:
  // Watches the counts of one chip.
  class KiroInterrupt : public Kiro::Reactor<const ZodoInterrupt> {
   public:
    KiroInterrupt(DeferredInterruptSm& sm, const Kiro::Ptr<const ZodoInterrupt>& chip);

    void queueInterrupt(Kiro::Name chipName, ZodoInterruptId intrId);
  };
  using ChipReactors = Kiro::Collection<Kiro::Name, Kiro::Ptr<KiroInterrupt>>;

  DeferredInterruptSm(const Kiro::Ptr<const SliceInterrupt>& slice,
                      const Kiro::Ptr<AgentInterruptData>& interruptData,
                      const Kiro::Ptr<const Kiro::Clock>& clock);
  static Kiro::Ptr<DeferredInterruptSm> DeferredInterruptSmIs(
      const Kiro::Ptr<const SliceInterrupt>& slice, const Kiro::Ptr<AgentInterruptData>& interruptData,
      const Kiro::Ptr<const Kiro::Clock>& clock);

  KIRO_INPUT(const SliceInterrupt, sliceInterrupt);
  KIRO_READ_ONLY(Kiro::Ptr<AgentInterruptData>, interruptData);
  KIRO_ATTRIBUTE(Kiro::Seconds, quietPeriod, 30.0);
  KIRO_INPUT_AS(Kiro::Clock::NotifieeConst, quietPeriodClock);
  KIRO_QUEUE(ZodoInterruptData, deferredInterruptQueue);
  ZodoInterruptData deferredInterruptQueueDel(const Kiro::Queue<ZodoInterruptData>::Iterator& member) {
    return deferredInterruptQueueDel((*member).key);
  }
  KIRO_COLLECTION(ZodoInterruptData, bool, isQueued);
  KIRO_ATTRIBUTE(Kiro::Seconds, deferredPeriod, 0.1);
  KIRO_ATTRIBUTE(bool, initialized);

  // The subclass's part. The interrupt has left the queue, so it may be queued again; it is stamped
  // afterwards.
  virtual void handleInterrupt(const ZodoInterruptData& interruptData);

  // The reactors on the chips, by chip name. Changes of the slice come through the virtual mutators.
  virtual Kiro::Ptr<const ZodoInterrupt> interruptDel(Kiro::Name chipName);
  virtual Kiro::Ptr<const ZodoInterrupt> interruptDel(const ChipReactors::Iterator& chip);
  virtual Kiro::Ptr<KiroInterrupt> interruptIs(const Kiro::Ptr<const ZodoInterrupt>& chip);
  // Unlike interruptIs(), it replaces a reactor of that name instead of rebinding it.
  Kiro::Ptr<KiroInterrupt> newInterrupt(const Kiro::Ptr<const ZodoInterrupt>& chip);
  void interruptDelAll();
  Kiro::Ptr<KiroInterrupt> interrupt(const Kiro::Name& chipName) const { return interrupt_.child(chipName); }
  bool interruptHas(const Kiro::Name& chipName) const { return interruptEntries().has(chipName); }
  U32 interrupts() const { return interruptEntries().size(); }
  const ChipReactors& interruptEntries() const { return interrupt_.children(); }

  void handleInterrupts();
  void handleClearInterrupts();
  void handleInitialized();

 private:
  void followChip(const Kiro::Name& chipName);
  void followSlice();
  Kiro::Ptr<KiroInterrupt> watch(const Kiro::Ptr<const ZodoInterrupt>& chip);

  Kiro::KeyedReactor<Kiro::Name, KiroInterrupt> interrupt_;
};

Kiro::Ptr<DeferredInterruptSm> deferredInterruptSmFactory(const Kiro::Ptr<const SliceInterrupt>& slice,
                                                          const Kiro::Ptr<AgentInterruptData>& interruptData,
                                                          const Kiro::Ptr<const Kiro::Clock>& clock);

}  // namespace Zodo::Interrupts
