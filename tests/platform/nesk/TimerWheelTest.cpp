/*
 * Runs timer wheel notifiees against a hand-moved clock, and reads the loop's nextDue to show that
 * a notifiee without a wheel, or one already destroyed, leaves nothing scheduled.
 */
#include "platform/nesk/TimerWheel.h"

#include "support/Expect.h"

namespace {

using Nesk::TimerWheel;
using testing::ElementsAre;

Kiro::Ptr<TimerWheel> newWheel() {
  return TimerWheel::TimerWheelIs(Kiro::activityManager()->clock(), 5, 30000, true, 1024);
}

TEST(TimerWheel, ANotifieeFiresFirstAtOnceAndThenWhenAskedForAsLongAsItHasAWheel) {
  Kiro::ManualTime time(100);
  Kiro::PtrInterface owner;
  std::vector<Kiro::Seconds> fired;
  TimerWheel::NotifieeConst timer(owner);
  timer.onTime([&] { fired.push_back(Kiro::System::currentTime()); }).notifierIs(newWheel());
  EXPECT_TRUE(fired.empty());
  time.advance(1);

  timer.timeMinIs(105);
  // Moving to a new wheel keeps the time asked for: the handler runs at 105, not at once again at
  // 101.
  timer.notifierIs(newWheel());
  time.advance(9);

  timer.timeMinIs(115);
  timer.notifierDel();
  EXPECT_EQ(Kiro::activityLoop().nextDue(), Kiro::endOfTime);
  timer.timeMinIs(116);
  EXPECT_EQ(Kiro::activityLoop().nextDue(), Kiro::endOfTime);
  EXPECT_THAT(fired, ElementsAre(100, 105));
}

TEST(TimerWheel, AHandlerMayDropItsNotifiee) {
  Kiro::ManualTime time;
  Kiro::PtrInterface owner;
  auto timer = Kiro::make<TimerWheel::NotifieeConst>(owner, newWheel());
  timer->onTime([&] {
    // Asking for another run and then dropping the notifiee must leave that run unscheduled.
    timer->timeMinIs(Kiro::System::currentTime() + 5);
    timer = nullptr;
  });
  time.advance(1);
  EXPECT_FALSE(timer);
  EXPECT_EQ(Kiro::activityLoop().nextDue(), Kiro::endOfTime);
}

}  // namespace
