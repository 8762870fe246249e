// The one activity loop of the process, which fires the clocks.
//
// An agent with an event loop of its own sleeps until nextDue() and calls runDue(); one without
// calls runUntil() or runFor(). Tests do the same inside a ManualTime, and never sleep.
#pragma once

#include <limits>
#include <vector>

#include "platform/kiro/Types.h"

namespace Kiro {

inline constexpr Seconds endOfTime = std::numeric_limits<Seconds>::infinity();

namespace System {
// Monotonic.
Seconds currentTime();
}  // namespace System

class ActivityLoop {
 public:
  // Something that the loop can fire. Each arming fires once; ties fire in the order of arming.
  class Alarm {
   protected:
    Alarm() = default;
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;
    ~Alarm() { arm(endOfTime); }

    // Replaces any earlier arming. A time that has passed counts as now; endOfTime disarms.
    void arm(Seconds time);

   private:
    friend class ActivityLoop;
    virtual void fire() = 0;

    static constexpr size_t disarmed = ~size_t(0);
    size_t place_ = disarmed;
  };

  // endOfTime if nothing is armed.
  Seconds nextDue() const { return heap_.empty() ? endOfTime : heap_.front().time; }

  // Fires what is due now, and returns how many that was. What their handlers arm waits for the next call.
  U32 runDue();

  // Fires everything that comes due up to that time, waiting for each; on manual time it steps
  // from one due time to the next instead. With endOfTime it returns when nothing is armed.
  void runUntil(Seconds time);
  void runFor(Seconds duration) { runUntil(System::currentTime() + duration); }

  // Fires what is due, and what that makes due at once, without waiting.
  void runUntilIdle() {
    while (runDue() != 0) {
    }
  }

 private:
  struct Arming {
    Seconds time;
    U64 serial;
    Alarm* alarm;

    bool before(const Arming& other) const {
      return time != other.time ? time < other.time : serial < other.serial;
    }
  };

  void remove(size_t place);
  void settle(size_t place, Arming arming);

  std::vector<Arming> heap_;
  U64 lastSerial_ = 0;
};

ActivityLoop& activityLoop();

// While one exists, time stands still except where the loop moves it.
class ManualTime {
 public:
  explicit ManualTime(Seconds start = 1000);
  ManualTime(const ManualTime&) = delete;
  ManualTime& operator=(const ManualTime&) = delete;
  ~ManualTime();

  void advance(Seconds duration) { activityLoop().runFor(duration); }
};

}  // namespace Kiro
