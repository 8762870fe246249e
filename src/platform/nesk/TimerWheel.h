// Timers on a clock, for a state machine that is written against a timer wheel.
//
//   KIRO_INPUT_AS(Nesk::TimerWheel::NotifieeConst, retryClock);
//   ...
//   retryClock_.onTime(&Sm::handleClock);
//   retryClockIs(Nesk::TimerWheel::TimerWheelIs(clock, 5, 30000, true, 1024));
//
// The clock already keeps any number of timers exactly, so a wheel's dimensions are only recorded.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Clock.h"

namespace Nesk {

class TimerWheel : public Kiro::PtrInterface {
 public:
  class NotifieeConst;

  TimerWheel(Kiro::Ptr<const Kiro::Clock> clock, U32 ticksPerSecond, U32 slots, bool growable,
             U32 timersPerTick);
  static Kiro::Ptr<TimerWheel> TimerWheelIs(const Kiro::Ptr<const Kiro::Clock>& clock, U32 ticksPerSecond,
                                            U32 slots, bool growable, U32 timersPerTick);

  KIRO_READ_ONLY(Kiro::Ptr<const Kiro::Clock>, clock);
  KIRO_READ_ONLY(U32, ticksPerSecond);
  KIRO_READ_ONLY(U32, slots);
  KIRO_READ_ONLY(bool, growable);
  KIRO_READ_ONLY(U32, timersPerTick);
};

// Like a clock's notifiee, except that getting a wheel sets its wake-up time to 0, so that it fires at
// the loop's next turn. Moving on to another wheel keeps the time.
class TimerWheel::NotifieeConst : public Kiro::Reactor<const TimerWheel> {
 public:
  explicit NotifieeConst(PtrInterface& owner, const Kiro::Ptr<const TimerWheel>& wheel = nullptr);
  ~NotifieeConst() override;

  template <class Function>
  NotifieeConst& onTime(Function function) {
    bind<void>(timeEvent, std::move(function));
    return *this;
  }

  Kiro::Seconds timeMin() const { return alarm_->timeMin(); }
  // Does nothing without a wheel.
  void timeMinIs(Kiro::Seconds time);

  void disconnect() override;

 private:
  void handleWheel();

  // Counted, because the handler that it runs may drop this notifiee.
  Kiro::Ptr<Kiro::Clock::NotifieeConst> alarm_;
};

}  // namespace Nesk
