// The ACL accessor on its counter stores, swept as access/SweepTest.cpp sweeps the rest: in a process of
// its own, since the accessor reads its toggle once.
#include "counters/access/CounterScenes.h"
#include "platform/toggle/Toggle.h"

namespace {

using namespace Testing;
using FlexCounters::AclIngress_;

// The accessor with AclIngress on the pmf source's store, whose current segment has chip 0's counts, unless
// `mounted` is off.
Line onStores(const char* name, std::function<std::string(AclCounterAccessor&, const CounterWorld&)> operate,
              bool mounted = true) {
  // The set-up runs once the sweep has a scene for it, after onStores has returned, so the name,
  // the operation and the flag are captured by value.
  return {name, [=](Scene& scene) {
            // This has to come before the accessor is built. Each line sets the same value, so it
            // does not matter which of them runs first in the process.
            toggleStateIs("ZodoAclCountersPlumo", false);
            const CounterScene system(scene);
            Kiro::Ptr<AclCounterAccessor> accessor =
                aclCounterAccessorFactory("", system.engineStatus, system.chips);
            if (mounted) {
              accessor->doMountFeatureMem(nullptr, {pmf, fapTypeJericho_}, AclIngress_, 3, true);
              system.countInSegments();
            }
            // Watching starts after the set-up's own mount, so that mount is not seen. Where the
            // mount is the operation itself, it is.
            watchInSweep(scene, accessor, &AclCounterAccessor::counterMemInitializedAttr,
                         &AclCounterAccessor::crpsSourceAttr, &AclCounterAccessor::shmemAccessorAttr);
            if (mounted) {
              watchInSweep(scene, accessor->shmemAccessor(pmf), &ShmemAccessor::currentShmemPtrAttr,
                           &ShmemAccessor::snapshotShmemPtrAttr);
            }
            // The move leaves accessor empty, so the watches above have to be set first. From here
            // the scene owns the object and the operation reaches it through the raw pointer.
            AclCounterAccessor* const raw = scene.hold(std::move(accessor));
            const CounterWorld* const world = &system.world;
            scene.operation = [raw, world, operate] { return operate(*raw, *world); };
          }};
}

const Line lines[] = {
    onStores("a read",
             [](AclCounterAccessor& accessor, const CounterWorld&) {
               return Kiro::textForm(accessor.readCounter(chip0, everyCore, entry, AclIngress_, true));
             }),
    onStores("a clear",
             [](AclCounterAccessor& accessor, const CounterWorld& world) {
               // One entry is cleared, and the result is shown by the snapshot's text, while the
               // unmount below shows the current one.
               accessor.clearCounters(chip0, everyCore, AclIngress_, entry, 1);
               return snapshot(world);
             }),
    onStores(
        "mounting a store",
        [](AclCounterAccessor& accessor, const CounterWorld&) {
          // These are the arguments of the mount that onStores skips when its last argument is
          // false.
          accessor.doMountFeatureMem(nullptr, {pmf, fapTypeJericho_}, AclIngress_, 3, true);
          return std::string();
        },
        false),
    onStores(
        "mounting on another source, which leaves the first",
        [](AclCounterAccessor& accessor, const CounterWorld&) {
          // Only the source differs from the set-up's mount; the feature is the same.
          accessor.doMountFeatureMem(nullptr, {{Counters::irpp_, 1}, fapTypeJericho_}, AclIngress_, 3, true);
          return std::string();
        }),
    onStores("unmounting a store",
             [](AclCounterAccessor& accessor, const CounterWorld& world) {
               accessor.doUnmountFeatureMem(AclIngress_);
               return current(world);
             }),
};

TESTING_SWEEP(CounterStores, lines);

}  // namespace
