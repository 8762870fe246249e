/*
 * Drives a handler with manually advanced time and checks which interrupts are reported, in what
 * order and when. A change of a chip's count asserts an interrupt; the reporter wakes 0.01 after
 * the first assertion and then reports one interrupt per quiet period of 10. A report stamps the
 * agent, and the fixture logs the stamp as chip, number and time. Time carries on from step to
 * step within a test, so expected times are absolute, while heardWithin moves time forward and
 * hands over what was logged meanwhile.
 */
#include "InterruptFixture.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"

namespace Zodo::Interrupts {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ZodoHandlerSmTest : InterruptFixture {
  ZodoHandlerSmTest() {
    status->zodoInterruptIs("Fap1", fap);
    status->zodoInterruptIs("Fe1", fe);
    handler = zodoHandlerSmFactory(status, agent, 10);
  }

  Kiro::Ptr<ZodoInterruptStatus> status = Kiro::make<ZodoInterruptStatus>();
  Kiro::Ptr<ZodoHandlerSm> handler;
};

TEST_F(ZodoHandlerSmTest, ReportsABurstOnePerQuietPeriodAndParksAfterAnEmptyWakeUp) {
  EXPECT_EQ(nextWakeUp(), Kiro::endOfTime);
  fire(fap, 2);
  time.advance(0.005);
  fire(fe, 2);
  // Fap1/2 is still waiting, so firing it again adds no second report and does not move it behind
  // Fe1/2.
  fire(fap, 2);
  fire(fap, 1);
  EXPECT_THAT(heardWithin(25), ElementsAre("Fap1/2 at 0.01", "Fe1/2 at 10.01", "Fap1/1 at 20.01"));
  EXPECT_DOUBLE_EQ(nextWakeUp(), 30.01);
  // The wake-up at 30.01 falls in this stretch, which ends at 40, finds nothing asserted and sets
  // no new one; the next assertion therefore starts again with the short delay.
  EXPECT_THAT(heardWithin(14.995), IsEmpty());
  EXPECT_EQ(nextWakeUp(), Kiro::endOfTime);

  fire(fe, 2);
  EXPECT_THAT(heardWithin(1), ElementsAre("Fe1/2 at 40.01"));
}

TEST_F(ZodoHandlerSmTest, OnlyAChangeToANonZeroCountOfARegisteredInterruptAssertsIt) {
  const auto replacement = Kiro::make<ZodoInterrupt>("Fap1");
  // These counts are non-zero before the chip joins, and joining alone asserts nothing.
  fire(replacement, 1);
  fire(replacement, 2);
  status->zodoInterruptIs("Fap1", replacement);
  fire(fap, 1);
  replacement->interruptCountIs(ZodoInterruptId(1), 0);
  replacement->interruptCountDel(ZodoInterruptId(2));
  agent->interruptIs(ZodoInterruptId(3), false);
  fire(replacement, 3);
  fire(replacement, 4);
  EXPECT_EQ(handler->zodoInterruptDataCollection()->zodoInterruptDatas(), 0u);

  fire(replacement, 1);
  replacement->interruptCountIs(ZodoInterruptId(1), 0);
  EXPECT_THAT(heardWithin(100), ElementsAre("Fap1/1 at 0.01"));
}

TEST_F(ZodoHandlerSmTest, AnInterruptThatKeepsFiringWaitsForItsTurn) {
  for (const U32 id : {1, 2, 3}) fire(fap, id);
  for (int second = 0; second < 45; ++second) {
    fire(fap, 1);
    fire(fap, 2);
    time.advance(1);
  }
  // Fap1/1 is asserted again by the next second after its report, yet 2 and 3 go first.
  EXPECT_THAT(log, ElementsAre("Fap1/1 at 0.01", "Fap1/2 at 10.01", "Fap1/3 at 20.01", "Fap1/1 at 30.01",
                               "Fap1/2 at 40.01"));
}

TEST_F(ZodoHandlerSmTest, TheRoundStartsOverIfTheBookmarkIsNoLongerAsserted) {
  for (const U32 id : {1, 2, 3}) fire(fap, id);
  heardWithin(1);
  const ZodoInterruptData second("Fap1", ZodoInterruptId(2));
  // The bookmark names the interrupt that is next in turn. Once that one is withdrawn the search
  // begins at the front, so Fap1/1 comes before Fap1/3.
  EXPECT_EQ(handler->quietPeriodSm()->interruptBookmark(), second);
  fire(fap, 1);
  handler->zodoInterruptDataCollection()->zodoInterruptDataIs(second, false);
  EXPECT_THAT(heardWithin(20), ElementsAre("Fap1/1 at 10.01", "Fap1/3 at 20.01"));
  EXPECT_EQ(handler->quietPeriodSm()->interruptBookmark(), ZodoInterruptData("", ZodoInterruptId(10000)));
}

TEST_F(ZodoHandlerSmTest, ARemovedChipLosesItsStampsButWhatItAssertedIsStillReported) {
  // Its name begins with Fap1, so it shows that stamps are removed by whole chip name and not by
  // prefix.
  const auto namesake = Kiro::make<ZodoInterrupt>("Fap10");
  status->zodoInterruptIs("Fap10", namesake);
  fire(fap, 1);
  fire(fap, 2);
  fire(namesake, 1);
  fire(fap, 3);
  heardWithin(25);

  status->zodoInterruptDel("Fap1");
  EXPECT_FALSE(handler->interruptSmHas("Fap1"));
  ASSERT_EQ(agent->interruptLastReportedTimes(), 1u);
  EXPECT_EQ(label(agent->interruptLastReportedTimeEntries().begin()->key), "Fap10/1");
  fire(fap, 1);
  EXPECT_THAT(heardWithin(100), ElementsAre("Fap1/3 at 30.01"));
}

TEST_F(ZodoHandlerSmTest, AClearForgetsWhatIsAssertedAndLeavesTheClockAlone) {
  fire(fap, 1);
  fire(fap, 2);
  heardWithin(1);
  status->clearInterruptsIs(true);
  // Asserted while the flag is still set: clearing happens when the flag changes and does not
  // block later assertions.
  fire(fe, 1);
  status->clearInterruptsIs(false);
  EXPECT_THAT(heardWithin(100), ElementsAre("Fe1/1 at 10.01"));

  fire(fe, 2);
  const auto cleared = Kiro::make<ZodoInterruptStatus>();
  cleared->clearInterruptsIs(true);
  handler->zodoInterruptStatusIs(cleared);
  EXPECT_THAT(heardWithin(100), IsEmpty());
}

TEST_F(ZodoHandlerSmTest, ARestartOrAnotherClockEndsTheQuietPeriod) {
  for (const U32 id : {1, 2, 3}) fire(fap, id);
  fire(fe, 1);
  heardWithin(1);
  handler->quietPeriodSm()->restartQuietPeriodClock(5);
  // Does not touch the period that the running reporter was given, so the next report comes at 6
  // and not at 2.
  handler->quietPeriodIs(1);
  EXPECT_THAT(heardWithin(6), ElementsAre("Fap1/2 at 1", "Fap1/3 at 6"));
  handler->quietPeriodSm()->quietPeriodClockIs(Kiro::make<Kiro::Clock>());
  EXPECT_THAT(log, ElementsAre("Fe1/1 at 7"));
}

TEST_F(ZodoHandlerSmTest, TheAgentMayTakeAnythingAwayWhileItHearsAReport) {
  const std::function<void()> actions[] = {
      [&] { status->clearInterruptsIs(true); },
      [&] { handler->quietPeriodSm()->zodoInterruptDataCollectionDel(); },
      [&] { handler->quietPeriodSm()->quietPeriodClockDel(); },
      [&] { handler = nullptr; },
  };
  for (const auto& action : actions) {
    // An action may leave the handler without a part or gone, so each round starts a new one.
    handler = zodoHandlerSmFactory(status, agent, 10);
    fire(fap, 1);
    fire(fap, 2);
    atNextStamp = action;
    EXPECT_THAT(heardWithin(100), ElementsAre(testing::StartsWith("Fap1/1")));
    EXPECT_EQ(nextWakeUp(), Kiro::endOfTime);
  }
}

TEST_F(ZodoHandlerSmTest, TracesEachStepWhenDrivenByName) {
  // The fixture's handler must go before the capture starts, or it would trace the same chip's
  // events beside the one built by name.
  handler = nullptr;
  status->zodoInterruptDel("Fe1");
  Testing::TraceCapture traces("InterruptSm");
  const Kiro::Any byName =
      Kiro::Type::named("Zodo::Interrupts::ZodoHandlerSm").construct({status, agent, 10});
  fire(fap, 9);
  fire(fap, 1);
  Kiro::call(Kiro::get(byName, "quietPeriodSm"), "restartQuietPeriodClock", {2.5});
  time.advance(1);
  Kiro::call(byName, "handleClearInterrupts");
  status->zodoInterruptDel("Fap1");

  std::vector<std::string> lines;
  for (const auto& line : traces.records()) lines.push_back(Kiro::concat(line.level, ' ', line.text));
  EXPECT_THAT(
      lines,
      ElementsAre(
          "8 handleInitialized", "0 handleChip create InterruptSm for Fap1",
          "7 handleInterrupt Fap1 intrId 9 count 1",
          "7 Ignoring Interrupt 9 as the agent is not registered for it",
          "7 handleInterrupt Fap1 intrId 1 count 1", "8 handleInterrupt Observed Interrupt 1 on chip Fap1",
          "8 handleInterrupt : Handling interrupt", "8 handleInterrupt Starting quiet period clock",
          "8 restartQuietPeriodClock : Setting quietPeriod to 2.5 and triggering review of interrupts",
          "8 handleQuietPeriodClock : Handling interrupt asserted during last quiet period",
          "8 handleQuietPeriodClock Reporting Intr 1 on chip Fap1", "8 handleInterrupt : Handling interrupt",
          "8 handleClearInterrupts", "0 handleChip delete InterruptSm for fap/fe Fap1"));
}

}  // namespace
}  // namespace Zodo::Interrupts
