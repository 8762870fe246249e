#include <algorithm>
#include <functional>
#include <random>
#include <unordered_map>

#include "platform/kiro/Assert.h"
#include "platform/kiro/Attributes.h"
#include "platform/kiro/Clock.h"
#include "platform/kiro/Trace.h"
#include "support/Compare.h"

namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

struct Port : Kiro::PtrInterface {
  KIRO_ATTRIBUTE(U32, speed);
  KIRO_COLLECTION(U32, U32, lane);
};

struct PortSm : Kiro::PtrInterface {
  explicit PortSm(const Kiro::Ptr<const Port>& port) : port_(*this, port) {
    port_.on(&Port::speedAttr, [this] { ++changes; });
  }
  KIRO_INPUT(const Port, port);
  U32 changes = 0;
};

// A state machine that stops watching the port when it first hears of a change.
struct LeavingSm : Kiro::PtrInterface {
  explicit LeavingSm(const Kiro::Ptr<const Port>& port) : port_(*this, port) {
    port_.on(&Port::speedAttr, [this] {
      ++changes;
      portDel();
    });
  }
  KIRO_INPUT(const Port, port);
  U32 changes = 0;
};

// A subject as plain code writes one: it tests the change, stores it and tells its watchers, in the order
// in which they came. A watcher may stop watching while it is told: the walk goes by index over the
// watchers there at its start, one that leaves meanwhile leaves a gap that the walk skips, and the last
// walk to end closes the gaps.
class PlainPort {
 public:
  using Watcher = std::function<void()>;

  void speedIs(U32 speed) {
    if (speed == speed_) return;
    speed_ = speed;
    ++walks_;
    for (size_t at = 0, end = watchers_.size(); at < end; ++at) {
      if (const Watcher* watcher = watchers_[at]) (*watcher)();
    }
    if (--walks_ == 0 && gaps_ != 0) {
      std::erase(watchers_, nullptr);
      gaps_ = 0;
    }
  }

  void watcherIs(const Watcher& watcher) { watchers_.push_back(&watcher); }
  void watcherDel(const Watcher& watcher) {
    const auto found = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (found == watchers_.end()) return;
    if (walks_ == 0) {
      watchers_.erase(found);
    } else {
      *found = nullptr;
      ++gaps_;
    }
  }

 private:
  U32 speed_ = 0;
  std::vector<const Watcher*> watchers_;  // null where a watcher left during a walk
  U32 walks_ = 0;
  U32 gaps_ = 0;
};

// A watcher that leaves when it is first told, and two after it, each counting what it heard: over three
// changes the one that left hears one, the others three each, and a store of the same speed tells none.
bool sameAsLibrary() {
  const auto port = Kiro::make<Port>();
  const auto leaving = Kiro::make<LeavingSm>(port);
  const auto staying = Kiro::make<PortSm>(port);
  const auto last = Kiro::make<PortSm>(port);

  PlainPort plain;
  U32 plainLeaving = 0, plainStaying = 0, plainLast = 0;
  PlainPort::Watcher leaves = [&] {
    ++plainLeaving;
    plain.watcherDel(leaves);
  };
  PlainPort::Watcher stays = [&] { ++plainStaying; };
  PlainPort::Watcher isLast = [&] { ++plainLast; };
  plain.watcherIs(leaves);
  plain.watcherIs(stays);
  plain.watcherIs(isLast);

  for (const U32 speed : {1, 1, 2, 3}) {
    port->speedIs(speed);
    plain.speedIs(speed);
  }
  return leaving->changes == 1 && staying->changes == 3 && last->changes == 3 && plainLeaving == 1 &&
         plainStaying == 3 && plainLast == 3;
}

void attributeChange(State& state) {
  const auto port = Kiro::make<Port>();
  const auto sm = Kiro::make<PortSm>(port);
  U32 speed = 0;
  for (auto _ : state) port->speedIs(++speed);
  static const bool same = Bench::holdsApart(sameAsLibrary);
  KIRO_ASSERT(same);
}

void plainAttributeChange(State& state) {
  PlainPort port;
  U32 changes = 0;
  const PlainPort::Watcher watcher = [&] { ++changes; };
  port.watcherIs(watcher);
  DoNotOptimize(&port);
  U32 speed = 0;
  for (auto _ : state) port.speedIs(++speed);
  DoNotOptimize(changes);
}

template <class Insert, class LookUp>
void lookUps(State& state, Insert insert, LookUp lookUp) {
  std::vector<U32> keys(1024);
  std::mt19937 random(1);
  for (U32& key : keys) insert(key = random());
  std::shuffle(keys.begin(), keys.end(), random);
  size_t next = 0;
  for (auto _ : state) DoNotOptimize(lookUp(keys[next++ % 1024]));
}

void collectionLookUp(State& state) {
  const auto port = Kiro::make<Port>();
  lookUps(
      state, [&](U32 key) { port->laneIs(key, key); }, [&](U32 key) { return port->lane(key); });
}

void unorderedMapLookUp(State& state) {
  std::unordered_map<U32, U32> map;
  lookUps(
      state, [&](U32 key) { map[key] = key; },
      [&](U32 key) {
        const auto found = map.find(key);
        return found == map.end() ? 0 : found->second;
      });
}

// Both loops run sixteen sites a round, so that the loop's own cost does not hide the test's.
constexpr int sites = 16;
constinit Kiro::TraceHandle traceHandle("Bench");
bool traceFlag = false;

void disabledTrace(State& state) {
  for (auto _ : state) {
#pragma GCC unroll sites
    for (int site = 0; site < sites; ++site) {
      KIRO_TRACE(traceHandle, 8, "iterations ", state.iterations());
      benchmark::ClobberMemory();
    }
  }
}

void flagTest(State& state) {
  DoNotOptimize(&traceFlag);
  for (auto _ : state) {
#pragma GCC unroll sites
    for (int site = 0; site < sites; ++site) {
      if (traceFlag) [[unlikely]]
        std::printf("iterations %ld\n", long(state.iterations()));
      benchmark::ClobberMemory();
    }
  }
}

// Fires once in every period, so that one of `period` such timers is due each second.
struct Timer : Kiro::PtrInterface {
  Timer(Kiro::Seconds first, Kiro::Seconds period) {
    clock.onTime([this, period] { clock.timeMinIs(clock.timeMin() + period); }).timeMinIs(first);
  }
  Kiro::Clock::NotifieeConst clock{*this, Kiro::activityManager()->clock()};
};

Bench::Function fireOneAmong(U32 armed) {
  return [armed](State& state) {
    Kiro::ManualTime time(0);
    std::vector<Kiro::Ptr<Timer>> timers;
    for (U32 timer = 1; timer <= armed; ++timer) timers.push_back(Kiro::make<Timer>(timer, armed));
    for (auto _ : state) time.advance(1);
  };
}

const Bench::Compare comparisons[] = {
    {"runtime/attribute-change", 1.5, attributeChange, plainAttributeChange},
    {"runtime/keyed-look-up", 1.5, collectionLookUp, unorderedMapLookUp},
    {"runtime/disabled-trace", 2, disabledTrace, flagTest},
    {"runtime/clock-among-10000", 4, fireOneAmong(10000), fireOneAmong(100)},
};

}  // namespace
