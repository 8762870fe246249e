// Timers for state machines.
//
//   KIRO_INPUT_AS(Kiro::Clock::NotifieeConst, pollClock);
//   ...
//   pollClock_.onTime(&Sm::handleClock);
//   pollClock_.timeMinIs(Kiro::System::currentTime() + interval);
#pragma once

#include "platform/kiro/ActivityLoop.h"
#include "platform/kiro/Reactor.h"

namespace Kiro {

// Every clock shows the time of the activity loop.
class Clock : public PtrInterface {
 public:
  class NotifieeConst;

  Seconds now() const { return System::currentTime(); }
};

// A reactor with a wake-up time. It has all the guarantees of a Reactor; one without a clock never fires.
class Clock::NotifieeConst : public Reactor<const Clock>, private ActivityLoop::Alarm {
 public:
  explicit NotifieeConst(PtrInterface& owner, const Ptr<const Clock>& clock = nullptr)
      : Reactor(owner, clock) {}

  template <class Function>
  NotifieeConst& onTime(Function function) {
    bind<void>(timeEvent, std::move(function));
    return *this;
  }

  // The time last asked for, also after it has fired; endOfTime at first.
  Seconds timeMin() const { return timeMin_; }
  bool parked() const { return timeMin_ == endOfTime; }

  // The handler runs from the activity loop, never inside this call.
  void timeMinIs(Seconds time) {
    timeMin_ = time;
    arm(time);
  }

  void disconnect() override;

 private:
  void fire() override;

  Seconds timeMin_ = endOfTime;
};

class ActivityManagerConfig : public PtrInterface {
 public:
  const Ptr<Clock>& clock() const { return clock_; }

 private:
  Ptr<Clock> clock_ = make<Clock>();
};

// The process's activity manager, whose clock an agent hands to its state machines.
Ptr<ActivityManagerConfig> activityManager();

}  // namespace Kiro
