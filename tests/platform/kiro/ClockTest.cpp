/*
 * Checks when and in what order the activity loop fires clocks. A Timer ties an action to a clock,
 * timeMinIs arms it, and the loop runs the action once that time has come. The fixture's
 * ManualTime stands still until advanced; the last test does without the fixture and waits in real
 * time.
 */
#include "platform/kiro/Clock.h"

#include <random>

#include "support/Expect.h"

namespace {

using Kiro::make;
using Kiro::System::currentTime;
using testing::ElementsAre;

struct Timer : Kiro::PtrInterface {
  explicit Timer(const std::function<void()>& action) { clock.onTime(action); }
  Kiro::Clock::NotifieeConst clock{*this, Kiro::activityManager()->clock()};
};

struct ClockTest : testing::Test {
  Kiro::ManualTime time{0};
  Kiro::ActivityLoop& loop = Kiro::activityLoop();
};

TEST_F(ClockTest, EachArmingFiresOnceAtItsTimeAndTiesInTheOrderOfArming) {
  using Firing = std::pair<Kiro::Seconds, int>;
  std::mt19937 random(2);
  std::vector<Firing> fired, expected;
  std::vector<Kiro::Ptr<Timer>> timers;
  for (int id = 0; id < 200; ++id) {
    timers.push_back(make<Timer>([&, id] { fired.emplace_back(currentTime(), id); }));
    timers.back()->clock.timeMinIs(random() % 20);
  }
  // Arming again replaces the earlier time. This pass goes in order of id, so ties fire by id and
  // sorting the pairs gives the expected order. An end-of-time clock is parked and never fires,
  // and a dropped timer must not fire either.
  for (int id = 0; id < 200; ++id) {
    const Kiro::Seconds due = id % 5 == 0 ? Kiro::endOfTime : random() % 20;
    timers[id]->clock.timeMinIs(due);
    if (id % 7 == 0) timers[id] = nullptr;
    if (timers[id] && !timers[id]->clock.parked()) expected.emplace_back(due, id);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(fired.empty());
  time.advance(100);
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(currentTime(), 100);
  EXPECT_EQ(loop.nextDue(), Kiro::endOfTime);
}

TEST_F(ClockTest, AHandlerThatKeepsRearmingStarvesNobody) {
  std::string fired;
  Kiro::Ptr<Timer> eager = make<Timer>([&] {
    fired += 'e';
    eager->clock.timeMinIs(-1);
  });
  auto other = make<Timer>([&] { fired += 'o'; });
  eager->clock.timeMinIs(0);
  other->clock.timeMinIs(0);
  // Rearming for -1, a time already past, waits for the next pass: the first fires both timers,
  // the second only the eager one.
  EXPECT_EQ(loop.runDue(), 2u);
  EXPECT_EQ(loop.runDue(), 1u);
  EXPECT_EQ(fired, "eoe");
}

TEST_F(ClockTest, AHandlerMayDropItsOwnMachineAndTheNextOne) {
  std::vector<int> fired;
  Kiro::Ptr<Timer> second = make<Timer>([&] { fired.push_back(2); });
  Kiro::Ptr<Timer> first = make<Timer>([&] {
    // This destroys the timer whose action is running, so the action must outlive it for the next
    // line to work.
    first = second = nullptr;
    fired.push_back(1);
  });
  first->clock.timeMinIs(1);
  second->clock.timeMinIs(1);
  time.advance(2);
  EXPECT_THAT(fired, ElementsAre(1));
}

TEST_F(ClockTest, DoesNotFireWhileSwitchedOffOrDetached) {
  int fired = 0;
  auto timer = make<Timer>([&] { ++fired; });
  // Time passes 1 while notifications are off and 3 after the clock is detached, so neither arming
  // may fire.
  timer->hasNotificationActiveIs(false);
  timer->clock.timeMinIs(1);
  time.advance(2);
  timer->hasNotificationActiveIs(true);
  timer->clock.timeMinIs(3);
  timer->clock.notifierDel();
  time.advance(2);
  EXPECT_EQ(fired, 0);
}

TEST(RealTime, TheLoopWaitsUntilAClockIsDue) {
  Kiro::Seconds firedAt = 0;
  auto timer = make<Timer>([&] { firedAt = currentTime(); });
  timer->clock.timeMinIs(currentTime() + 0.002);
  Kiro::activityLoop().runUntil(Kiro::endOfTime);
  // Firing late is allowed, early is not; a timer that never fired would leave 0 and fail too.
  EXPECT_GE(firedAt, timer->clock.timeMin());
}

}  // namespace
