/*
 * Keeps armed alarms in a binary heap with the earliest at the front. Each entry points to its
 * alarm and the alarm records its place in the heap, so it can be disarmed or armed again without
 * a search; every move must update both. Time comes from the steady clock unless a manual time is
 * set, and then waiting just moves that time forward.
 */
#include "platform/kiro/ActivityLoop.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/kiro/Assert.h"
#include "platform/kiro/Immortal.h"

namespace Kiro {
namespace {

using Duration = std::chrono::duration<Seconds>;

constinit std::optional<Seconds> manualNow;

void waitUntil(Seconds time) {
  if (manualNow) {
    // Manual time does not step back for a time already passed.
    manualNow = std::max(*manualNow, time);
    return;
  }
  // A long wait is split and the remainder measured again: 9000 seconds become sleeps of about
  // 3600, 3600 and 1800.
  constexpr Seconds longestSleep = 3600;
  for (Seconds left; (left = time - System::currentTime()) > 0;) {
    std::this_thread::sleep_for(Duration(std::min(left, longestSleep)));
  }
}

}  // namespace

Seconds System::currentTime() {
  return manualNow ? *manualNow : Duration(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ActivityLoop& activityLoop() { return immortal<ActivityLoop>(); }

void ActivityLoop::Alarm::arm(Seconds time) {
  ActivityLoop& loop = activityLoop();
  if (place_ != disarmed) loop.remove(place_);
  // Written as a negation so that NaN, which would break the heap's order, disarms as well.
  if (!(time < endOfTime)) return;
  loop.heap_.emplace_back();
  // Raising a past time to now, with a new serial, sorts this arming behind everything already
  // due. runDue() relies on that when it looks only at the front.
  loop.settle(loop.heap_.size() - 1, {std::max(time, System::currentTime()), ++loop.lastSerial_, this});
}

void ActivityLoop::remove(size_t place) {
  heap_[place].alarm->place_ = Alarm::disarmed;
  const Arming last = heap_.back();
  heap_.pop_back();
  // If the removed entry was the last one, nothing is left to place.
  if (place < heap_.size()) settle(place, last);
}

// Puts an arming into the heap, starting from a vacant place.
void ActivityLoop::settle(size_t place, Arming arming) {
  const auto fillFrom = [&](size_t other) {
    heap_[place] = heap_[other];
    heap_[place].alarm->place_ = place;
    place = other;
  };
  while (place > 0 && arming.before(heap_[(place - 1) / 2])) fillFrom((place - 1) / 2);
  for (size_t child; (child = 2 * place + 1) < heap_.size();) {
    // The earlier child must move up, or it would end below a later one.
    if (child + 1 < heap_.size() && heap_[child + 1].before(heap_[child])) ++child;
    if (!heap_[child].before(arming)) break;
    fillFrom(child);
  }
  heap_[place] = arming;
  arming.alarm->place_ = place;
}

// The loop lives as long as the process, and an alarm is not touched once it has fired, so a handler may
// end its own.
U32 ActivityLoop::runDue() {
  const Seconds now = System::currentTime();
  U32 fired = 0;
  // Armings made by handlers have serials above last: if last is 7, an alarm that arms itself
  // again for now gets 8 and ends the loop instead of repeating forever.
  for (const U64 last = lastSerial_; nextDue() <= now && heap_.front().serial <= last; ++fired) {
    Alarm* alarm = heap_.front().alarm;
    // Taken out before firing, so the handler can arm the same alarm again.
    remove(0);
    alarm->fire();
  }
  return fired;
}

void ActivityLoop::runUntil(Seconds time) {
  while (!heap_.empty() && nextDue() <= time) {
    waitUntil(nextDue());
    runDue();
  }
  if (time < endOfTime) waitUntil(time);
}

ManualTime::ManualTime(Seconds start) {
  // Manual times do not nest; a second one aborts.
  KIRO_ASSERT(!manualNow);
  manualNow = start;
}

ManualTime::~ManualTime() { manualNow.reset(); }

}  // namespace Kiro
