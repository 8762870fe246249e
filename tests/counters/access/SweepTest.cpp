// Each public operation of the counter store, of the ACL accessor on its tables and of the debug counter
// accessor that calls out, swept: it must go on with what it holds when the code that it calls lets go of the
// agent's references, reads another chip of the same store, or remaps the store's memory by reading it after
// the engine's version changed. The accessor on its stores, which a toggle read once chooses, is swept in
// alone/SweepOnStoresTest.cpp.
#include "brontel/counters/CounterDebugAccessor.h"
#include "brontel/counters/model/EgressEntryRangeMap.h"
#include "counters/access/CounterScenes.h"
#include "platform/corvane/EntityManager.h"
#include "support/ScopedVariable.h"

namespace {

using namespace Testing;
using FlexCounters::AclIngress_;
using SchanAccel::Fapmask;

// What the code that an operation calls does at the point, besides letting go.
enum class Also { nothing, watches, readsAnotherChip, remaps };

using StoreOperation = std::function<std::string(ShmemAccessor&, const CounterWorld&, CounterEngineStatus&)>;

// A line on a store that an agent holds. `before` runs in the maker, outside the sweep.
Line onStore(const char* name, StoreOperation operate, Also also = Also::nothing,
             std::function<void(ShmemAccessor&)> before = nullptr) {
  // The captures are copies because this lambda runs after onStore has returned. The CounterScene
  // is a local of the maker, so what the operation needs later is handed to the scene or captured
  // as a plain pointer.
  return {name, [=](Scene& scene) {
            const CounterScene system(scene);
            Kiro::Ptr<ShmemAccessor> store = system.store();
            if (before) before(*store);
            // Taken here because the store is moved into the scene below. The operation and the
            // callbacks use this pointer and not a Kiro::Ptr, as a counted reference of their own
            // would keep the store alive after the agent has let go of it.
            ShmemAccessor* const raw = store.get();
            CounterEngineStatus* const engine = system.engine;
            if (also == Also::watches) {
              // Asked for by the lines that remap, clean up or set up, which change these
              // attributes; each notification is one more place where the operation calls out.
              watchInSweep(scene, store, &ShmemAccessor::currentShmemAttr,
                           &ShmemAccessor::currentShmemPtrAttr, &ShmemAccessor::snapshotShmemAttr,
                           &ShmemAccessor::snapshotShmemPtrAttr, &ShmemAccessor::sourceMaxNumEntriesAttr,
                           &ShmemAccessor::countersMemSizePerCoreAttr, &ShmemAccessor::initializedAttr);
            }
            // The inner read is of another chip and another index than the operation's, so a
            // layout or pointer that the store confused between the two could show in the text the
            // operation returns.
            if (also == Also::readsAnotherChip)
              scene.alsoLetGo([raw] { raw->readCounter(chip2, core0, 0, false); });
            // Chip 0's old segments stay mapped until the new ones are, which then lie at other addresses.
            const auto remap = [raw, engine] {
              const ShmemAccessor::MemKey key(chip0, pmf);
              const std::vector<Kiro::Ptr<SharedMemPtrContainer>> old{raw->currentShmem(key),
                                                                      raw->snapshotShmem(key)};
              // Raising the version moves no memory by itself. The read that follows makes the
              // store remap, and a read of chip 2 is enough to have chip 0's segments replaced
              // too.
              engine->versionInc();
              raw->readCounter(chip2, core0, 0, false);
            };
            // Any other line has the store's segments replaced that way.
            if (also == Also::remaps) {
              scene.alsoLetGo(remap);
            } else {
              scene.replacing(remap);
            }
            scene.hold(std::move(store));
            const CounterWorld* const world = &system.world;
            scene.operation = [raw, world, engine, operate] { return operate(*raw, *world, *engine); };
          }};
}

// An every-core read can trace after each core, so outside code may run between core 0 and core 1.
// The running sum and the place of the next core have to survive that.
std::string read(ShmemAccessor& store, const CounterWorld&, CounterEngineStatus&) {
  return Kiro::textForm(store.readCounter(chip0, everyCore, entry, true));
}
// Writes core 1 alone and reports through the world instead of the store, so that a write to the
// wrong place shows even if the store's own reads would agree with it.
std::string write(ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus&) {
  store.writeCounter(chip0, core1, entry, {3, 30}, false);
  return current(world);
}
// A clear leaves the current counts as they are and changes the snapshot, so the snapshot is what
// gets reported.
std::string clear(ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus&) {
  store.clearCounters(chip0, everyCore, entry, 1);
  return snapshot(world);
}

// The accessor on its tables, mounted for AclIngress with chip 0's counts in its current table, and a view of
// the snapshot of its own, for what a clear did.
struct Tables {
  // A Tables lives only as long as the maker that declares it. What must last is therefore given
  // to the scene, and the operations copy the plain pointers out of the Tables instead of
  // capturing the Tables itself.
  Tables(Scene& scene, bool mount) : system(scene) {
    scene.make<ScopedVariable>("SIMULATION_VMID", "1");  // so that the current tables are sized
    Kiro::Ptr<AclCounterAccessor> made = aclCounterAccessorFactory("", system.engineStatus, system.chips);
    if (mount) {
      made->doMountFeatureMem(manager, {pmf, fapTypeJericho_}, AclIngress_, 3, true);
      const U32 perCore = CrpsCounters::maxCountersPerCoreForFeature(system.chips, AclIngress_);
      const auto table = made->currentMem(chip0);
      // Here perCore counts words, not entries, so core 1 starts at word perCore and not at 2 *
      // perCore. For entry 5 the words are 10 and 11 in core 0, and perCore + 10 and perCore + 11
      // in core 1.
      for (const auto& [core, counts] : {std::pair{0u, onCore0}, {1u, onCore1}}) {
        table->countIs(core * perCore + 2 * entry, counts.packets());
        table->countIs(core * perCore + 2 * entry + 1, counts.bytes());
      }
      const Kiro::String name = CrpsCounters::counterTableNameFromTableName(CrpsCounters::snapshot, chip0,
                                                                            "directTcamMappedCounters");
      // The view has an entity manager of its own, kept by the scene, so it does not hang on the
      // manager that the accessor was mounted with and that the sweep may let go of.
      const auto views =
          scene.make<Kiro::Ptr<KiroSharedMem::EntityManager>>(Kiro::make<KiroSharedMem::EntityManager>());
      views->doMount(name, "Hardware::Zodo::AclCountersMem", KiroWelk::MountInfo(false, KiroWelk::reader_));
      snapshot = views->getEntity<AclCountersMem>(name).get();
      // This counted reference, kept by the scene, is what keeps the table alive for the plain
      // pointer in snapshot.
      scene.make<Kiro::Ptr<const AclCountersMem>>(snapshot);
      snapshotPerCore = perCore;
    }
    // Set after the mount above, so that the notifications of a mount done in the maker do not
    // reach these watchers. It also has to come before the accessor is moved into the scene.
    watchInSweep(scene, made, &AclCounterAccessor::featureIdListPtrAttr, &AclCounterAccessor::currentMemAttr,
                 &AclCounterAccessor::snapshotMemAttr, &AclCounterAccessor::counterMemInitializedAttr,
                 &AclCounterAccessor::crpsSourceAttr, &AclCounterAccessor::shmemAccessorAttr,
                 &AclCounterAccessor::countersPerEntryAttr, &AclCounterAccessor::countersPerCoreAttr);
    accessor = scene.hold(std::move(made));
    // This is the address of the scene's Kiro::Ptr, not of the manager. The mounting line passes
    // that pointer itself as the argument, so the argument's reference is among those that can go
    // during the call.
    passed = &scene.pass(std::move(manager));
  }

  // Entry 5 of chip 0 in both cores of the snapshot.
  static std::string snapshotted(const AclCountersMem& snapshot, U32 perCore) {
    std::string counts;
    // Yields four numbers: packets and bytes of core 0, then of core 1. The function is static and
    // takes the table as an argument because no Tables exists any more when an operation calls it.
    for (const U32 core : {0u, 1u}) {
      for (const U32 word : {0u, 1u})
        counts += Kiro::concat(snapshot.aclCounter(core * perCore + 2 * entry + word).count(), " ");
    }
    return counts;
  }

  CounterScene system;
  Kiro::Ptr<Corvane::EntityManager> manager = Corvane::entityManagerFactory();
  AclCounterAccessor* accessor = nullptr;
  Kiro::Ptr<Corvane::EntityManager>* passed = nullptr;
  // This pointer and snapshotPerCore keep their null and zero when mount is false, so only a line
  // that mounts may use them.
  const AclCountersMem* snapshot = nullptr;
  U32 snapshotPerCore = 0;
};

// The debug counters of chip 3, of which "drops" has been counted.
Line onDebugCounters(const char* name,
                     std::function<std::string(ZodoCounters::CounterDebugAccessor&)> operate) {
  return {name, [=](Scene& scene) {
            using namespace Trimo::Counters;
            scene.make<Sim::TemporaryShmemRoot>();
            constexpr FapId chip{3};
            Kiro::Ptr<Status> status = describeSystem({{3, FapRevision::fapRevJericho(), 0, "Jericho4/0"}});
            status->portMapValidIs(true);
            Kiro::Ptr<CounterDescriptorDir> descDir = counterDescriptorDirFactory();
            descDir->validIs(true);
            descDir->versionNumberIs(1);
            descDir->numCountersIs(8);
            // Index 7 is the last of the 8 counters declared above. It must match the index
            // written to shared memory below, or the name would lead to another counter.
            descDir->counterDescriptorIs("drops", CounterDescriptor(7));
            Kiro::Ptr<ZodoCounters::FapDescriptorDir> descriptors = ZodoCounters::fapDescriptorDirFactory();
            descriptors->descDirIs(FapRevision::fapRevJericho(), descDir);
            // The manager is a temporary that is gone after this statement, so the accessor has to
            // find the count in shared memory by itself. The count needs more than 32 bits: cut to
            // 32 it would read 705,032,704.
            ShmemManager("ZodoDebugCounters", chip, 8, FileMode::readWrite_).counterIs("", 7, 5'000'000'000);
            auto accessor = ZodoCounters::counterDebugAccessorFactory(descriptors, status);
            watchInSweep(scene, accessor, &ZodoCounters::CounterDebugAccessor::lastHandledCardGenIdTimeAttr,
                         &ZodoCounters::CounterDebugAccessor::lastHandledDescDirVersionNumberAttr,
                         &ZodoCounters::CounterDebugAccessor::initializedAttr);
            // The directory of managers is an object with notifications of its own, which watching
            // the accessor does not cover. It is reached through the accessor, so this must
            // precede the move below.
            watchInSweep(scene, accessor->shmemManagerDir(), &ShmemManagerDir::managerAttr);
            // Everything the accessor was built from is moved to the scene, so no local of the
            // maker keeps a reference that would hide a missing one in the accessor.
            scene.hold(std::move(status));
            scene.hold(std::move(descDir));
            scene.hold(std::move(descriptors));
            ZodoCounters::CounterDebugAccessor* const raw = scene.hold(std::move(accessor));
            scene.operation = [raw, operate] { return operate(*raw); };
          }};
}

// An entry is a name and a maker, which builds the scene and sets its operation. A third text,
// where there is one, says why the operation has no call out worth sweeping.
const Line lines[] = {
    onStore("a read", read),
    onStore(
        "a read that remaps",
        [](ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus& engine) {
          // Raised inside the operation, so that the remap falls within the swept read and not in
          // the maker.
          engine.versionInc();
          return read(store, world, engine);
        },
        Also::watches),
    onStore("a write", write),
    onStore("a clear", clear),
    onStore("clearing every counter",
            [](ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus&) {
              store.clearAllCounters(Fapmask::of({0}));
              return snapshot(world);
            }),
    onStore("an out-LIF's read",
            [](ShmemAccessor& store, const CounterWorld&, CounterEngineStatus&) {
              return Kiro::textForm(store.outLifCounter(outLif, Fapmask::of({0})));
            }),
    onStore("an out-LIF's raw read",
            [](ShmemAccessor& store, const CounterWorld&, CounterEngineStatus&) {
              // The raw sum is of the current words, without the snapshot taken off.
              return Kiro::textForm(store.rawOutLifCounter(outLif, Fapmask::of({0})));
            }),
    onStore("an out-LIF's write",
            [](ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus&) {
              store.outLifCounterIs(outLif, Fapmask::of({0}), {2, 20});
              return current(world);
            }),
    onStore("an out-LIF's clear",
            [](ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus&) {
              store.clearOutLifCounter(outLif, Fapmask::of({0}));
              return snapshot(world);
            }),
    onStore("an out-LIF's index",
            [](ShmemAccessor& store, const CounterWorld&, CounterEngineStatus&) {
              // Touches no counter, but the answer depends on the system's type in the status as
              // well as on the revision given here.
              return Kiro::concat(store.outLifToShmemCounterIndex(outLif, majorJericho_));
            }),
    onStore("a VLAN's read",
            [](ShmemAccessor& store, const CounterWorld&, CounterEngineStatus&) {
              // VLAN 0 with entry 5 is index 0 * 8 + 5 = 5, the same entry that the plain reads
              // use.
              return Kiro::textForm(store.vlanTcCounter(Bridging::VlanIdOrNone(0), entry, Fapmask::of({0})));
            }),
    onStore("an offset",
            [](ShmemAccessor& store, const CounterWorld&, CounterEngineStatus&) {
              return Kiro::concat(store.counterMemOffset(chip0, core1, entry));
            }),
    onStore("a check of an index beyond the core",
            [](ShmemAccessor& store, const CounterWorld&, CounterEngineStatus&) {
              // An index of 1,048,576 is refused, and it is the refusal that traces, so this line
              // sweeps the failing path of the check.
              return Kiro::concat(
                  store.validateMemCounterIndex(chip0, majorJericho_, core1, 1 << 20, nullptr));
            }),
    onStore(
        "a remap",
        [](ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus& engine) {
          engine.versionInc();
          return Kiro::concat(store.doMaybeRemapCounterMem(), " ", current(world));
        },
        Also::watches),
    onStore(
        "a clean-up",
        [](ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus&) {
          // The counts can still be reported afterwards, because a clean-up drops the store's
          // mapping and not the segments.
          store.cleanupCounterMem();
          return current(world);
        },
        Also::watches),
    onStore(
        "a set-up, after a clean-up",
        [](ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus&) {
          // setupCounterMem throws while the memory is still set up, which is why this line has
          // the store cleaned up beforehand.
          store.setupCounterMem();
          return current(world);
        },
        Also::watches, [](ShmemAccessor& store) { store.cleanupCounterMem(); }),
    onStore(
        "the store's set-up, again after a clean-up",
        [](ShmemAccessor& store, const CounterWorld& world, CounterEngineStatus&) {
          store.handleInitialized();
          return current(world);
        },
        Also::watches, [](ShmemAccessor& store) { store.cleanupCounterMem(); }),
    onStore("a read, while another chip is read", read, Also::readsAnotherChip),
    onStore("a write, while another chip is read", write, Also::readsAnotherChip),
    onStore("a clear, while another chip is read", clear, Also::readsAnotherChip),
    onStore("a read, while the memory is remapped", read, Also::remaps),
    onStore("a write, while the memory is remapped", write, Also::remaps),
    onStore("a clear, while the memory is remapped", clear, Also::remaps),

    {"a table read",
     [](Scene& scene) {
       const Tables tables(scene, true);
       // The accessor's address is copied into the capture, since tables is gone once the maker
       // returns.
       scene.operation = [accessor = tables.accessor] {
         return Kiro::textForm(accessor->readCounter(chip0, everyCore, entry, AclIngress_, true));
       };
     }},
    {"a table clear",
     [](Scene& scene) {
       const Tables tables(scene, true);
       scene.operation = [accessor = tables.accessor, snapshot = tables.snapshot,
                          perCore = tables.snapshotPerCore] {
         accessor->clearCounters(chip0, everyCore, AclIngress_, entry, 1);
         return Tables::snapshotted(*snapshot, perCore);
       };
     },
     "a clear of a mounted feature copies words from one shared table to the other, which neither traces nor "
     "notifies; only its refusals trace, and they use nothing after"},
    {"mounting the tables",
     [](Scene& scene) {
       // Nothing is mounted yet, so that the mount itself is the operation; the snapshot view does
       // not exist here either.
       const Tables tables(scene, false);
       scene.operation = [accessor = tables.accessor, manager = tables.passed] {
         accessor->doMountFeatureMem(*manager, {pmf, fapTypeJericho_}, AclIngress_, 3, true);
         return std::string();
       };
     }},
    {"unmounting the tables",
     [](Scene& scene) {
       const Tables tables(scene, true);
       scene.operation = [accessor = tables.accessor] {
         accessor->doUnmountFeatureMem(AclIngress_);
         return std::string();
       };
     }},
    {"the accessor's set-up, again",
     [](Scene& scene) {
       const Tables tables(scene, true);
       scene.operation = [accessor = tables.accessor] {
         // Runs on an accessor that is already set up and has a feature mounted, so it meets its
         // own earlier state.
         accessor->handleInitialized();
         return std::string();
       };
     }},

    onDebugCounters("a debug counter's read",
                    [](ZodoCounters::CounterDebugAccessor& accessor) {
                      // The name leads to index 7 through the descriptors for chip 3's revision,
                      // and the index leads to the count in that chip's shared memory.
                      return Kiro::textForm(accessor.counterByName("drops", FapId(3)));
                    }),
    onDebugCounters("the debug accessor's set-up, again",
                    [](ZodoCounters::CounterDebugAccessor& accessor) {
                      accessor.handleInitialized();
                      return std::string();
                    }),

    // Reached by name, as a script would, on a map of its own.
    {"an egress range map's set-up, again",
     [](Scene& scene) {
       using Map = CrpsCounters::EgressEntryRangeMap;
       // The scene keeps the only reference to the map and hands back a plain pointer, so the map
       // can be let go of while its set-up is running.
       Map* const map = scene.hold(CrpsCounters::egressEntryRangeMapFactory(FapRevMajor::majorJericho2_));
       scene.operation = [map] {
         map->handleInitialized();
         return std::string();
       };
     }},
};

TESTING_SWEEP(CounterAccess, lines);

}  // namespace
