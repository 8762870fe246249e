/*
 * Drives the deferred interrupt machine on simulated time. A change of an interrupt count on a
 * chip of the slice queues that interrupt, once while it waits. The machine hands over one per
 * wake-up, the first after the deferred period (0.1 unless set) and the next after the quiet
 * period (30 unless set). The expected strings carry the time of handling, so they pin how the
 * timer is armed as well as the order.
 */
#include "InterruptFixture.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"

namespace Zodo::Interrupts {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Handler : DeferredInterruptSm {
  using DeferredInterruptSm::DeferredInterruptSm;

  void handleInterrupt(const ZodoInterruptData& interrupt) override {
    // Empties the hook before it runs, so it fires once and may drop the machine: the function
    // being run is a temporary, not the member that dies with the object.
    if (atNextInterrupt) std::exchange(atNextInterrupt, nullptr)(interrupt);
  }
  Kiro::Ptr<KiroInterrupt> interruptIs(const Kiro::Ptr<const ZodoInterrupt>& chip) override {
    // Checked so that a null chip reaches the base class, whose exception a test expects.
    if (chip) chipChanges.push_back("+" + chip->name());
    return DeferredInterruptSm::interruptIs(chip);
  }
  Kiro::Ptr<const ZodoInterrupt> interruptDel(Kiro::Name chipName) override {
    chipChanges.push_back("-" + chipName);
    return DeferredInterruptSm::interruptDel(chipName);
  }

  std::function<void(const ZodoInterruptData&)> atNextInterrupt;
  std::vector<std::string> chipChanges;
};

struct DeferredInterruptSmTest : InterruptFixture {
  DeferredInterruptSmTest() {
    // Set before the machine exists, and so not queued: the first test finds no wake-up armed.
    fap->interruptCountIs(ZodoInterruptId(1), 5);
    slice->chipInterruptIs(fap);
    slice->chipInterruptIs(fe);
    sm = Kiro::make<Handler>(slice, agent, clock);
  }

  Kiro::Ptr<const Kiro::Clock> clock = Kiro::activityManager()->clock();
  Kiro::Ptr<SliceInterrupt> slice = Kiro::make<SliceInterrupt>();
  Kiro::Ptr<Handler> sm;
};

TEST_F(DeferredInterruptSmTest, HandsABurstOverInOrderWithoutDuplicatesAndThenParks) {
  EXPECT_EQ(nextWakeUp(), Kiro::endOfTime);
  fire(fe, 2);
  time.advance(0.05);
  fire(fap, 2);
  fire(fe, 2);
  fire(fe, 4);
  EXPECT_THAT(heardWithin(50), ElementsAre("Fe1/2 at 0.1", "Fap1/2 at 30.1"));
  // The queue is empty, yet one more wake-up is armed; it finds nothing and parks the timer.
  EXPECT_DOUBLE_EQ(nextWakeUp(), 60.1);
  EXPECT_THAT(heardWithin(50), IsEmpty());
  EXPECT_EQ(nextWakeUp(), Kiro::endOfTime);
}

TEST_F(DeferredInterruptSmTest, AnyChangeOfACountQueuesAndANewPeriodCountsFromTheNextArming) {
  sm->deferredPeriodIs(2);
  // From 5 to 0, from no count to 0 and a deletion all count as changes. The wake-up at 32 was
  // armed with the old quiet period of 30 before 5 was set, so 5 first shows at 37.
  fap->interruptCountIs(ZodoInterruptId(1), 0);
  fap->interruptCountIs(ZodoInterruptId(2), 0);
  EXPECT_THAT(heardWithin(3), ElementsAre("Fap1/1 at 2"));
  sm->quietPeriodIs(5);
  fap->interruptCountDel(ZodoInterruptId(1));
  EXPECT_THAT(heardWithin(100), ElementsAre("Fap1/2 at 32", "Fap1/1 at 37"));
}

TEST_F(DeferredInterruptSmTest, TheHookRunsBetweenDequeueAndStampAndMayQueueAgain) {
  fire(fap, 1);
  fire(fe, 1);
  sm->atNextInterrupt = [&](const ZodoInterruptData& interrupt) {
    // The interrupt has already left the queue, so one is waiting, and firing it again is not a
    // duplicate: it goes behind Fe1/1.
    log.push_back(Kiro::concat("hook ", label(interrupt), ", waiting ", sm->deferredInterruptQueues()));
    fire(fap, 1);
  };
  EXPECT_THAT(heardWithin(100),
              ElementsAre("hook Fap1/1, waiting 1", "Fap1/1 at 0.1", "Fe1/1 at 30.1", "Fap1/1 at 60.1"));
}

TEST_F(DeferredInterruptSmTest, TheHookMayDropTheMachineAndAReactorMayOutliveIt) {
  const auto reactor = sm->interrupt("Fap1");
  fire(fap, 1);
  fire(fe, 1);
  // Drops the fixture's reference during the call. The call still finishes and logs Fap1/1, Fe1/1
  // is lost with the machine, and the reactor, fetched beforehand, queues without effect.
  sm->atNextInterrupt = [&](const ZodoInterruptData&) { sm = nullptr; };
  sm->handleInterrupts();
  reactor->queueInterrupt("Fap1", ZodoInterruptId(2));
  EXPECT_THAT(heardWithin(100), ElementsAre("Fap1/1 at 0"));
}

TEST_F(DeferredInterruptSmTest, FollowsTheSliceThroughTheVirtualMutators) {
  const auto replacement = Kiro::make<ZodoInterrupt>("Fap1");
  // Changes on a chip outside the slice go unheard, whether it is not yet added, replaced or
  // removed. Fe1/1 was queued before its chip was removed and is still delivered.
  fire(replacement, 1);
  fire(fe, 1);
  slice->chipInterruptIs(replacement);
  slice->chipInterruptDel("Fe1");
  fire(fap, 2);
  fire(fe, 2);
  fire(replacement, 3);
  EXPECT_THAT(heardWithin(100), ElementsAre("Fe1/1 at 0.1", "Fap1/3 at 30.1"));

  const auto other = Kiro::make<SliceInterrupt>();
  other->chipInterruptIs(fe);
  other->clearInterruptsIs(true);
  fire(replacement, 1);
  // The new slice has its clear flag raised already, and the waiting Fap1/1 is dropped; Fe1/3 gets
  // through with the flag still up. The last two chip changes show the new chip added before the
  // old one is removed.
  sm->sliceInterruptIs(other);
  fire(replacement, 2);
  fire(fe, 3);
  EXPECT_THAT(heardWithin(100), ElementsAre("Fe1/3 at 100.1"));
  EXPECT_THAT(sm->chipChanges, ElementsAre("+Fap1", "-Fe1", "+Fe1", "-Fap1"));
}

TEST_F(DeferredInterruptSmTest, AClearEmptiesTheQueueAndLeavesTheClockAlone) {
  for (const U32 id : {1, 2, 3}) fire(fap, id);
  heardWithin(1);
  slice->clearInterruptsIs(true);
  // Accepted with the flag still up, as raising it clears once. The wake-up armed at 0.1 stands,
  // so this arrives at 30.1 and not at 1.1.
  fire(fap, 3);
  slice->clearInterruptsIs(false);
  EXPECT_THAT(heardWithin(100), ElementsAre("Fap1/3 at 30.1"));
}

TEST_F(DeferredInterruptSmTest, RefusesANullChipAndStopsWithoutASubclass) {
  EXPECT_THROWS(sm->interruptIs(nullptr), Kiro::NullArgumentException, "interrupt");
  EXPECT_EQ(sm->interrupts(), 2u);

  const auto bare = deferredInterruptSmFactory(slice, agent, clock);
  fire(fap, 1);
  EXPECT_STOPS(time.advance(1), "This function must be implemented by derived class");
}

TEST_F(DeferredInterruptSmTest, OverloadedMutatorsWorkByName) {
  fire(fap, 1);
  EXPECT_EQ(label(Kiro::call(sm, "deferredInterruptQueueDel", {0}).as<ZodoInterruptData>()), "Fap1/1");
  Kiro::call(sm, "interruptDel", {"Fap1"});
  fire(fap, 2);
  Kiro::call(Kiro::get(sm, "interrupt", {"Fe1"}), "queueInterrupt", {"Fe1", 3});
  EXPECT_THAT(heardWithin(100), ElementsAre("Fe1/3 at 0.1"));
}

TEST_F(DeferredInterruptSmTest, TracesEachStep) {
  Testing::TraceCapture traces("InterruptSm", 1 << 8);
  // A call traces its entry first, so the duplicate and the unknown interrupt 9 leave two lines
  // apiece. Lowering the clear flag leaves none.
  fire(fap, 1);
  fire(fap, 1);
  fire(fap, 9);
  time.advance(100);
  slice->clearInterruptsIs(true);
  slice->clearInterruptsIs(false);
  EXPECT_THAT(traces.take(), ElementsAre("queueInterrupt", "queueInterrupt",
                                         "queueInterrupt not queuing since interrupt already in queue",
                                         "queueInterrupt", "queueInterrupt interrupt 9 not in interruptData ",
                                         "handleInterrupts handling interrupt 1 of Fap1",
                                         "handleInterrupts no more interrupt", "handleClearInterrupts"));
}

}  // namespace
}  // namespace Zodo::Interrupts
