#include <random>
#include <unordered_map>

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

void attributeChange(State& state) {
  const auto port = Kiro::make<Port>();
  const auto sm = Kiro::make<PortSm>(port);
  U32 speed = 0;
  for (auto _ : state) port->speedIs(++speed);
}

void storeAndCall(State& state) {
  U32 stored = 0, changes = 0, speed = 0;
  std::function<void()> handler = [&] { ++changes; };
  DoNotOptimize(&handler);
  DoNotOptimize(&stored);
  for (auto _ : state) {
    stored = ++speed;
    handler();
  }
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
    {"runtime/attribute-change", 8, attributeChange, storeAndCall},
    {"runtime/keyed-look-up", 1.5, collectionLookUp, unorderedMapLookUp},
    {"runtime/disabled-trace", 2, disabledTrace, flagTest},
    {"runtime/clock-among-10000", 4, fireOneAmong(10000), fireOneAmong(100)},
};

}  // namespace
