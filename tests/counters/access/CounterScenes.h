// The counters' state for the runs of a sweep (support/Sweep.h): a system of its own in each run, in which
// chip 0 has counted on entry 5 of each of its two cores, with the engine and the status held by the scene,
// so that letting go ends them with the objects that hold them.
#pragma once

#include <utility>

#include "counters/access/CounterSystem.h"
#include "support/SweepWatcher.h"

namespace Testing {

inline constexpr U32 entry = 5;
inline constexpr U32 outLif = 0x6000 + entry;  // entry 5 of a Jericho chip

// The counts of entry 5 of chip 0.
inline const CounterEntry onCore0(7, 70), onCore1(1, 10);

// Entry 5 of chip 0 in both cores of a segment, as the file has it.
inline std::string words(const CounterWorld& world, const std::string& segment) {
  const U32 perCore = 2 * CounterWorld::entries(majorJericho_);
  const std::vector<U64> core0 = world.peek(segment, 2 * entry, 2);
  const std::vector<U64> core1 = world.peek(segment, perCore + 2 * entry, 2);
  return Kiro::concat(core0[0], " ", core0[1], " ", core1[0], " ", core1[1]);
}
inline std::string current(const CounterWorld& world) { return words(world, "current-fap00-irpp0"); }
inline std::string snapshot(const CounterWorld& world) { return words(world, "snapshot-fap00-irpp0"); }

// Made on the stack of a line's maker, which is done with the references to the engine and the status when it
// returns.
struct CounterScene {
  explicit CounterScene(Scene& scene)
      : world(scene.make<CounterWorld>()), engineStatus(world.engine), chips(world.status) {
    engine = scene.hold(std::move(world.engine));
    status = scene.hold(std::move(world.status));
  }

  // A store of the pmf source, with chip 0's counts in its current segments.
  Kiro::Ptr<ShmemAccessor> store() const {
    Kiro::Ptr<ShmemAccessor> made = shmemAccessorFactory(engineStatus, chips, pmf, 3, true);
    countInSegments();
    return made;
  }
  void countInSegments() const {
    const U32 perCore = 2 * CounterWorld::entries(majorJericho_);
    world.poke("current-fap00-irpp0", 2 * entry, {onCore0.packets(), onCore0.bytes()});
    world.poke("current-fap00-irpp0", perCore + 2 * entry, {onCore1.packets(), onCore1.bytes()});
  }

  CounterWorld& world;
  Kiro::Ptr<CounterEngineStatus> engineStatus;
  Kiro::Ptr<Status> chips;
  CounterEngineStatus* engine = nullptr;
  Status* status = nullptr;
};

}  // namespace Testing
