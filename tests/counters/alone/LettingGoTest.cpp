// Each public operation of the counter store, of the ACL accessor and of the debug counter accessor that
// writes a trace line goes on afterwards, so a sink that lets go of the agent's last reference to the
// object, that reads another chip of the same store, or that remaps the store's memory by reading it after
// the engine's version changed, must leave it reading and writing what it did. Each
// case runs in a process of its own, since the accessor reads its toggle once, and fills the freed blocks
// with other bytes, so that a use after free shows in a build without the address sanitizer too.
#include <cstring>
#include <filesystem>

#include "brontel/counters/CounterDebugAccessor.h"
#include "counters/access/CounterSystem.h"
#include "platform/toggle/Toggle.h"
#include "support/LetGo.h"

namespace {

using namespace Testing;
using FlexCounters::AclIngress_;
using SchanAccel::Fapmask;

constexpr U32 entry = 5;
constexpr U32 outLif = 0x6000 + entry;  // entry 5 of a Jericho chip

// The counts of entry 5 of chip 0, and what they sum to over its two cores.
const CounterEntry onCore0(7, 70), onCore1(1, 10), summed(8, 80);

// The objects of one case, with the plain pointers through which the case calls them.
struct Agent {
  Kiro::Ptr<ShmemAccessor> store;
  Kiro::Ptr<AclCounterAccessor> accessor;
  Kiro::Ptr<ZodoCounters::CounterDebugAccessor> debug;
  ShmemAccessor* storeUsed = nullptr;
  AclCounterAccessor* accessorUsed = nullptr;
  ZodoCounters::CounterDebugAccessor* debugUsed = nullptr;

  void letGo() {
    store = nullptr;
    accessor = nullptr;
    debug = nullptr;
    for (const size_t size :
         {sizeof(ShmemAccessor), sizeof(AclCounterAccessor), sizeof(ZodoCounters::CounterDebugAccessor)})
      std::memset(::operator new(size), 0xa5, size);  // kept: the process ends with the case
  }
};

// The store alone, the accessor on either path, or the accessor of debug counters.
enum class Way { store, tables, stores, debug };

struct Case {
  const char* name;
  Way way;
  const char* facility;
  const char* line;
  // The operation, then whether what it did is right.
  std::function<bool(Agent&, const CounterSystem&)> operate;
  // What the sink does.
  enum Sink { letsGo, readsAnotherChip, remaps } sink = letsGo;
  // Those of the facility's levels that are on: a read that traces at level 2 takes another road.
  Kiro::TraceLevels levels = Kiro::allTraceLevels;
};

bool is(const CounterEntry& seen, const CounterEntry& expected) {
  if (seen == expected) return true;
  std::fprintf(stderr, "read %s\n", Kiro::textForm(seen).c_str());
  return false;
}

bool wordsAre(const CounterSystem& system, const std::string& segment, U32 core, CounterEntry expected) {
  const U32 word = core * 2 * CounterSystem::entries(majorJericho_) + 2 * entry;
  const std::vector<U64> words = system.peek(segment, word, 2);
  return is({words[0], words[1]}, expected);
}

bool snapshotIsCurrent(const CounterSystem& system) {
  return wordsAre(system, "snapshot-fap00-irpp0", 0, onCore0) &&
         wordsAre(system, "snapshot-fap00-irpp0", 1, onCore1);
}

struct LettingGo : CounterSystem {
  // In the child: makes the objects, counts, and runs the operation while the sink waits for its line.
  bool run(const Case& c) {
    // The segments and tables that the case before left.
    for (const auto& left : std::filesystem::directory_iterator(root.path())) remove_all(left);
    if (c.way == Way::stores) toggleStateIs("ZodoAclCountersPlumo", false);
    if (c.way == Way::tables) setenv("SIMULATION_VMID", "1", true);  // so that the current tables are sized
    Agent agent;
    if (c.way == Way::debug) {
      agent.debug =
          ZodoCounters::counterDebugAccessorFactory(ZodoCounters::fapDescriptorDirFactory(), status);
      agent.debugUsed = agent.debug.get();
    } else if (c.way == Way::store) {
      agent.store = shmemAccessorFactory(engine, status, pmf, 3, true);
      agent.storeUsed = agent.store.get();
    } else {
      agent.accessor = aclCounterAccessorFactory("", engine, status);
      agent.accessor->doMountFeatureMem(Corvane::entityManagerFactory(), {pmf, fapTypeJericho_}, AclIngress_,
                                        3, true);
      agent.accessorUsed = agent.accessor.get();
      agent.storeUsed = agent.accessor->shmemAccessor(pmf).get();
    }
    if (c.way == Way::tables) {
      const U32 perCore = CrpsCounters::maxCountersPerCoreForFeature(status, AclIngress_);
      const auto current = agent.accessor->currentMem(chip0);
      for (const auto& [core, counts] : {std::pair{0u, onCore0}, {1u, onCore1}}) {
        current->countIs(core * perCore + 2 * entry, counts.packets());
        current->countIs(core * perCore + 2 * entry + 1, counts.bytes());
      }
    } else if (c.way != Way::debug) {
      const U32 perCore = entries(majorJericho_);
      poke("current-fap00-irpp0", 2 * entry, {onCore0.packets(), onCore0.bytes()});
      poke("current-fap00-irpp0", 2 * perCore + 2 * entry, {onCore1.packets(), onCore1.bytes()});
    }
    ShmemAccessor* const store = agent.storeUsed;
    const LetGo sink(c.facility, c.line, [&] {
      if (c.sink == Case::letsGo) return agent.letGo();
      // Chip 0's old segments stay mapped until the new ones are, which then lie at other addresses.
      std::vector<Kiro::Ptr<SharedMemPtrContainer>> old;
      if (c.sink == Case::remaps) {
        const ShmemAccessor::MemKey key(chip0, pmf);
        old = {store->currentShmem(key), store->snapshotShmem(key)};
        engine->versionInc();
      }
      store->readCounter(chip2, core0, 0, false);
    });
    Kiro::traceLevelsIs(c.facility, c.levels);
    const bool right = c.operate(agent, *this);
    if (!sink.happened()) std::fprintf(stderr, "no line began with \"%s\"\n", c.line);
    return right && sink.happened();
  }
};

TEST_F(LettingGo, EveryOperationThatCallsOutGoesOnWithWhatItHolds) {
  const auto read = [](ShmemAccessor& store) { return store.readCounter(chip0, everyCore, entry, true); };
  const auto write = [](Agent& agent, const CounterSystem& system) {
    agent.storeUsed->writeCounter(chip0, core1, entry, {3, 30}, false);
    return wordsAre(system, "current-fap00-irpp0", 1, {3, 30});
  };
  const auto clear = [](Agent& agent, const CounterSystem& system) {
    agent.storeUsed->clearCounters(chip0, everyCore, entry, 1);
    return snapshotIsCurrent(system);
  };
  const auto readAccessor = [](Agent& agent, const CounterSystem&) {
    return is(agent.accessorUsed->readCounter(chip0, everyCore, entry, AclIngress_, true), summed);
  };
  const auto readStore = [&](Agent& agent, const CounterSystem&) {
    return is(read(*agent.storeUsed), summed);
  };

  const Case cases[] = {
      {"a read's entry line", Way::store, "ShmemAccessor", "readCounter fapId:", readStore},
      {"a read's line for core 0", Way::store, "ShmemAccessor", "readCounter CoreId: 0", readStore,
       Case::letsGo, 1 << 4},
      {"a read's remap", Way::store, "ShmemAccessor", "  Remapping",
       [&](Agent& agent, const CounterSystem& system) {
         system.engine->versionInc();
         return is(read(*agent.storeUsed), summed);
       }},
      {"a write's entry line", Way::store, "ShmemAccessor", "writeCounter fapId:", write},
      {"a write's packets", Way::store, "ShmemAccessor", "writeCounter CoreId: 1 current pkts", write},
      {"a clear's entry line", Way::store, "ShmemAccessor", "clearCounters fapId:", clear},
      {"a clear's line for core 0", Way::store, "ShmemAccessor", "clearCounters FapId: 0 CoreId: 0", clear},
      {"clearing every counter", Way::store, "ShmemAccessor", "clearAllCounters",
       [](Agent& agent, const CounterSystem& system) {
         agent.storeUsed->clearAllCounters(Fapmask::of({0}));
         return snapshotIsCurrent(system);
       }},
      {"an out-LIF's read", Way::store, "ShmemAccessor", "outLifCounter outLif:",
       [](Agent& agent, const CounterSystem&) {
         return is(agent.storeUsed->outLifCounter(outLif, Fapmask::of({0})), summed);
       }},
      {"an out-LIF's raw read", Way::store, "ShmemAccessor", "rawOutLifCounter",
       [](Agent& agent, const CounterSystem&) {
         return is(agent.storeUsed->rawOutLifCounter(outLif, Fapmask::of({0})), summed);
       }},
      {"an out-LIF's write", Way::store, "ShmemAccessor", "outLifCounterIs",
       [](Agent& agent, const CounterSystem& system) {
         agent.storeUsed->outLifCounterIs(outLif, Fapmask::of({0}), {2, 20});
         return wordsAre(system, "current-fap00-irpp0", 0, {2, 20}) &&
                wordsAre(system, "current-fap00-irpp0", 1, {2, 20});
       }},
      {"an out-LIF's clear", Way::store, "ShmemAccessor", "clearOutLifCounter",
       [](Agent& agent, const CounterSystem& system) {
         agent.storeUsed->clearOutLifCounter(outLif, Fapmask::of({0}));
         return snapshotIsCurrent(system);
       }},
      {"an out-LIF's index", Way::store, "ShmemAccessor", "outLifToShmemCounterIndex",
       [](Agent& agent, const CounterSystem&) {
         return agent.storeUsed->outLifToShmemCounterIndex(outLif, majorJericho_) == entry;
       }},
      {"a VLAN's read", Way::store, "ShmemAccessor", "vlanTcCounter",
       [](Agent& agent, const CounterSystem&) {
         return is(agent.storeUsed->vlanTcCounter(Bridging::VlanIdOrNone(0), entry, Fapmask::of({0})),
                   summed);
       }},
      {"an offset", Way::store, "ShmemAccessor", "counterMemOffset",
       [](Agent& agent, const CounterSystem&) {
         return agent.storeUsed->counterMemOffset(chip0, core1, entry) ==
                entries(majorJericho_) * 16 + 16 * entry;
       }},
      {"a check of an index", Way::store, "ShmemAccessor", "counterMemOffset",
       [](Agent& agent, const CounterSystem&) {
         return agent.storeUsed->validateMemCounterIndex(chip0, majorJericho_, core1, entry, nullptr);
       }},
      {"a remap", Way::store, "ShmemAccessor", "ShmemAccessor::doMaybeRemapCounterMem",
       [](Agent& agent, const CounterSystem&) { return agent.storeUsed->doMaybeRemapCounterMem(); }},
      {"a read, while another chip is read", Way::store, "ShmemAccessor", "counterMemOffset", readStore,
       Case::readsAnotherChip},
      {"a write, while another chip is read", Way::store, "ShmemAccessor", "counterMemOffset", write,
       Case::readsAnotherChip},
      {"a clear, while another chip is read", Way::store, "ShmemAccessor", "counterMemOffset", clear,
       Case::readsAnotherChip},
      {"a read, while the memory is remapped", Way::store, "ShmemAccessor", "readCounter CoreId: 0",
       readStore, Case::remaps, 1 << 4},
      {"a write, while the memory is remapped", Way::store, "ShmemAccessor",
       "writeCounter CoreId: 1 current pkts", write, Case::remaps, 1 << 4},
      {"a clear, while the memory is remapped", Way::store, "ShmemAccessor",
       "clearCounters FapId: 0 CoreId: 0", clear, Case::remaps, 1 << 4},
      {"a table read's entry line", Way::tables, "AclCounterAccessor",
       "AclCounterAccessor::readCounter featureId:", readAccessor},
      {"a table read's second line", Way::tables, "AclCounterAccessor",
       "AclCounterAccessor::readCounter Reading counters", readAccessor},
      {"a store read's entry line", Way::stores, "AclCounterAccessor",
       "AclCounterAccessor::readCounter featureId:", readAccessor},
      {"the store's own entry line", Way::stores, "ShmemAccessor", "readCounter fapId:", readAccessor},
      {"the store's line for core 0", Way::stores, "ShmemAccessor", "readCounter CoreId: 0", readAccessor,
       Case::letsGo, 1 << 4},
      {"the store's clear", Way::stores, "ShmemAccessor", "clearCounters fapId:",
       [](Agent& agent, const CounterSystem& system) {
         agent.accessorUsed->clearCounters(chip0, everyCore, AclIngress_, entry, 1);
         return snapshotIsCurrent(system);
       }},
      {"the debug accessor's set-up, again", Way::debug, "CounterDebugAccessor", "CounterDebugAccessor::",
       [](Agent& agent, const CounterSystem&) {
         agent.debugUsed->handleInitialized();
         return true;
       }},
      {"a debug counter's read", Way::debug, "CounterDebugAccessor", "counterByName",
       [](Agent& agent, const CounterSystem&) {
         return agent.debugUsed->counterByName("drops", chip0) == ZodoCounters::CounterDebugAccessorResult();
       }},
  };
  for (const Case& c : cases) EXPECT_EXIT(_exit(run(c) ? 0 : 1), testing::ExitedWithCode(0), "") << c.name;
}

}  // namespace
