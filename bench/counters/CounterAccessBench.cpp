#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "brontel/constants/Toggles.h"
#include "brontel/counters/AclCounterAccessor.h"
#include "brontel/counters/model/CrpsCounters.h"
#include "platform/chip/SystemDescription.h"
#include "platform/toggle/Toggle.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Compare.h"

namespace {

using namespace Hardware::Zodo;
using Bench::opaque;
using benchmark::DoNotOptimize;
using benchmark::State;

constexpr auto feature = FlexCounters::AclIngress_;
constexpr U32 entriesRead = 16;
constexpr U32 entriesCleared = 16384;

// The accessor's path is chosen once in a process, so a child measures the one and then this the other.
std::string choosePath() {
  const pid_t child = fork();
  int status = 0;
  if (child < 0 || (child > 0 && (waitpid(child, &status, 0) != child || status != 0))) std::exit(1);
  toggleStateIs("ZodoAclCountersPlumo", child != 0);
  return child != 0 ? "counters/tables/" : "counters/stores/";
}

// The status and an accessor that has mounted the feature on that many chips.
struct Mounted {
  Kiro::Ptr<Status> status;
  Kiro::Ptr<AclCounterAccessor> accessor;
};

template <U32 chips>
const Mounted& mounted() {
  static const Sim::TemporaryShmemRoot root;
  static const Mounted made = [] {
    const auto status = describeSystem({});
    for (U32 chip = 0; chip < chips; ++chip) addChip(*status, {chip, FapRevision::fapRevJericho()});
    setenv("SIMULATION_VMID", "1", true);  // so that the current tables are sized
    auto accessor = aclCounterAccessorFactory("", counterEngineStatusFactory(), status);
    accessor->doMountFeatureMem(Corvane::entityManagerFactory(), {{Counters::irpp_, 0}, fapTypeJericho_},
                                feature, chips, true);
    return Mounted{status, accessor};
  }();
  return made;
}

template <U32 chips>
AclCounterAccessor& accessor() {
  return *mounted<chips>().accessor;
}

// The counters as hand-written code reads them, on either path, doing the accessor's steps: a trace test,
// the feature's look-up (whether it is mounted, its counts per entry and per core, its storage type and
// source), the chip's tables or the source's store and its chip's layout, the cores, and then the loads
// and subtractions, each count bounded by its table or region. What the system says of each chip, its
// revision and its cores, it keeps as it was told at the mount, and checks that the status has not
// changed since.
class PlainCounters {
 public:
  PlainCounters(AclCounterAccessor& accessor, const Status& status, bool usesTables);

  BENCH_OUT_OF_LINE CounterEntry read(U32 chip, U32 coreId, U32 index, FlexCounters::FeatureId featureId,
                                      bool subtractSnapshot) const {
    if (tracing(8)) trace("readCounter featureId:", featureId);
    const auto feature = features_.find(featureId);
    if (feature == features_.end()) {
      if (tracing(8)) trace("readCounter Counter memory not initialized.", featureId);
      return {};
    }
    if (!usesTables_) {
      if (feature->second.source == Counters::notAllocated_) std::abort();
      const auto store = stores_.find(feature->second.source);
      return store == stores_.end() ? CounterEntry()
                                    : readStore(store->second, chip, coreId, index, subtractSnapshot);
    }
    return readTables(feature->second, chip, coreId, index, subtractSnapshot);
  }

 private:
  struct Feature {
    U32 perEntry;
    U32 perCore;
    bool countsBytes;
    Counters::CrpsSource source;
  };
  struct Tables {
    const AclCountersMem* current;
    const AclCountersMem* snapshot;
  };
  // How one revision lays out a chip's segment: a region for each core, entries of one or two words.
  struct Layout {
    U32 cores;
    U32 wordsPerEntry;
    U32 bytesPerCore;
  };
  // A chip's segments, and its revision's layout of them.
  struct Chip {
    const Mem::Word* current;
    const Mem::Word* snapshot;
    Layout layout;
  };
  struct Store {
    const CounterEngineStatus* engine;
    U32 version;  // the engine's, when the segments were mapped
    U32 segmentBytes;
    std::unordered_map<U32, Chip> chips;
  };
  struct SourceHash {
    size_t operator()(const Counters::CrpsSource& source) const {
      return size_t(source.sourceType()) << 16 | source.sourceId();
    }
  };
  struct Cores {
    U32 first, end;
  };

  static bool tracing(int level) { return Bench::traceLevel >= level; }
  [[gnu::cold, gnu::noinline]] static void trace(const char* text, U32 number) {
    std::fprintf(stderr, "%s %u\n", text, number);
  }

  // Core 3 is every core of the chip; a core beyond 3 is refused, and so is a chip with more than four.
  Cores coresOf(U32 chip, U32 coreId) const {
    if (coreId > 3) throw std::out_of_range("core");
    if (coreId != 3) return {coreId, coreId + 1};
    const auto cores = cores_.find(chip);
    const U32 count = cores == cores_.end() ? 0 : cores->second;
    if (count > 4) throw std::out_of_range("cores");
    return {0, count};
  }

  CounterEntry readTables(const Feature& feature, U32 chip, U32 coreId, U32 index,
                          bool subtractSnapshot) const {
    if (tracing(8)) trace("readCounter Reading counters from Welk for chip", chip);
    if (chip == U32(FapId::null())) return {};
    const auto tables = tables_.find(chip);
    if (tables == tables_.end()) std::abort();
    const Cores cores = coresOf(chip, coreId);
    if (index >= (feature.perEntry ? feature.perCore / feature.perEntry : 0)) return {};
    const std::span<const Mem::Word> current = tables->second.current->counts();
    const std::span<const Mem::Word> snapshot =
        subtractSnapshot ? tables->second.snapshot->counts() : std::span<const Mem::Word>();
    const auto count = [&](U64 offset) {
      return AclCountersMem::countIn(current, offset) - AclCountersMem::countIn(snapshot, offset);
    };
    CounterEntry sum;
    for (U32 core = cores.first; core < cores.end; ++core) {
      const U64 offset = U64(core) * feature.perCore + U64(index) * feature.perEntry;
      sum.packetsIs(sum.packets() + count(offset));
      if (feature.countsBytes) sum.bytesIs(sum.bytes() + count(offset + 1));
    }
    return sum;
  }

  CounterEntry readStore(const Store& store, U32 chip, U32 coreId, U32 index, bool subtractSnapshot) const {
    if (tracing(2)) trace("readCounter fapId:", chip);
    if (chip == U32(FapId::null())) return {};
    // The benchmark's engine keeps its version, so the segments mapped at the start stay the engine's.
    if (store.engine->version() != store.version) std::abort();
    // Nor do the chips change, so the revision that each had at the start gives its layout.
    if (status_.changes() != changes_) std::abort();
    const auto found = store.chips.find(chip);
    if (found == store.chips.end()) return {};
    const Layout& chipLayout = found->second.layout;
    const Cores cores = coresOf(chip, coreId);
    const U64 entryBytes = U64(chipLayout.wordsPerEntry) * sizeof(Mem::Word);
    CounterEntry sum;
    for (U32 core = cores.first; core < cores.end; ++core) {
      const U64 low = U64(core) * chipLayout.bytesPerCore, start = low + index * entryBytes;
      if (core >= chipLayout.cores || start + entryBytes > low + chipLayout.bytesPerCore ||
          start + entryBytes > store.segmentBytes)
        break;
      const Mem::Word* current = found->second.current + start / sizeof(Mem::Word);
      // A store made without snapshots cannot subtract them.
      if (subtractSnapshot && !found->second.snapshot) std::abort();
      const Mem::Word* snapshot =
          subtractSnapshot ? found->second.snapshot + start / sizeof(Mem::Word) : nullptr;
      const auto count = [&](U32 word) {
        return current[word].load() - (snapshot ? snapshot[word].load() : 0);
      };
      sum.packetsIs(sum.packets() + count(0));
      if (chipLayout.wordsPerEntry > 1) sum.bytesIs(sum.bytes() + count(1));
      if (tracing(4)) trace("readCounter CoreId:", core);
    }
    return sum;
  }

  const Status& status_;
  U32 changes_;  // the status's, at the mount
  bool usesTables_;
  std::unordered_map<FlexCounters::FeatureId, Feature> features_;
  std::unordered_map<U32, Tables> tables_;  // by chip
  std::unordered_map<Counters::CrpsSource, Store, SourceHash> stores_;
  std::unordered_map<U32, U32> cores_;  // by chip
};

// What the accessor mounted, and what the status says of each chip, taken as a hand-written agent would
// take it when it mounts.
PlainCounters::PlainCounters(AclCounterAccessor& accessor, const Status& status, bool usesTables)
    : status_(status), changes_(status.changes()), usesTables_(usesTables) {
  for (const auto& [chip, cores] : status.fapNumCoresEntries()) cores_[chip.value()] = cores;
  for (const auto& [featureId, mounted] : accessor.counterMemInitializedEntries()) {
    features_[featureId] = {accessor.countersPerEntry(featureId), accessor.countersPerCore(featureId),
                            CrpsCounters::memoryStorageTypeForFeature(featureId) == CrpsCounters::pktAndByte,
                            accessor.crpsSource(featureId)};
  }
  for (const auto& [chip, current] : accessor.currentMemEntries())
    tables_[chip.value()] = {current.get(), accessor.snapshotMem(chip).get()};
  for (const auto& [source, store] : accessor.shmemAccessorEntries()) {
    Store& plain = stores_[source];
    plain.engine = store->counterEngineStatus().get();
    plain.version = store->version();
    plain.segmentBytes = store->counterMemAllocSize();
    for (U32 chip = 0; chip < store->numFaps(); ++chip) {
      const FapRevMajor revision = status.fapRevision(FapId(chip)).fapRevMajor();
      const auto traits = CrpsCounters::crpsCountersFactory(revision);
      const ShmemAccessor::MemKey key(FapId(chip), source);
      plain.chips[chip] = {static_cast<const Mem::Word*>(store->currentShmemPtr(key)),
                           static_cast<const Mem::Word*>(store->snapshotShmemPtr(key)),
                           {traits->maxNumCores(), traits->crpsSource(source).countersPerEntry(),
                            store->countersMemSizePerCore(revision)}};
    }
  }
}

// The counts of each entry that a check reads, on every core, unlike each other and above 2^32.
void writeCounts(AclCounterAccessor& counters, const Status& status, const std::vector<U32>& indexes,
                 U64 round) {
  const U32 perEntry = counters.countersPerEntry(feature), perCore = counters.countersPerCore(feature);
  for (U32 chip = 0; chip < 2; ++chip) {
    const auto count = [&](U32 core, U32 index, U32 word) {
      return round << 40 | U64(chip) << 36 | U64(core) << 32 | index << 1 | word;
    };
    const U32 cores = status.fapNumCores(FapId(chip));
    for (U32 core = 0; core < cores; ++core) {
      for (const U32 index : indexes) {
        if (const AclCountersMem::Ptr table = counters.currentMem(FapId(chip))) {
          for (U32 word = 0; word < perEntry; ++word) {
            const U64 offset = U64(core) * perCore + U64(index) * perEntry + word;
            if (offset < table->aclCounters())
              table->aclCounterIs(U32(offset), AclCounter(count(core, index, word)));
          }
        }
        for (const auto& [source, store] : counters.shmemAccessorEntries()) {
          store->writeCounter(FapId(chip), LocalCoreId(core), index,
                              {count(core, index, 0), count(core, index, 1)}, false);
        }
      }
    }
  }
}

// The hand-written read gives the accessor's sums, on each chip and the null one, each core alone and
// every core, entries in range and beyond, with and without the snapshot, which a clear of some entries
// between two rounds of counts has set.
bool sameAsLibrary() {
  const auto& [status, counters] = mounted<2>();
  const U32 entries = counters->countersPerCore(feature) / counters->countersPerEntry(feature);
  std::vector<U32> indexes{entries - 1, entries, entries + 1, 1 << 20};
  for (U32 index = 0; index < entriesRead; ++index) indexes.push_back(index);
  writeCounts(*counters, *status, indexes, 1);
  for (U32 chip = 0; chip < 2; ++chip)
    counters->clearCounters(FapId(chip), everyCore, feature, 0, entriesRead / 2);
  writeCounts(*counters, *status, indexes, 2);

  const PlainCounters plain(*counters, *status, toggleZodoAclCountersPlumoEnabled());
  for (const U32 chip : {0u, 1u, U32(FapId::null())}) {
    for (const U32 core : {0u, 1u, U32(everyCore.value())}) {
      for (const U32 index : indexes) {
        for (const bool subtract : {false, true}) {
          if (counters->readCounter(FapId(chip), LocalCoreId(core), index, feature, subtract) !=
              plain.read(chip, core, index, feature, subtract))
            return false;
        }
      }
    }
  }
  return true;
}

template <U32 chips>
void readCounter(State& state) {
  AclCounterAccessor& counters = accessor<chips>();
  U32 next = 0;
  for (auto _ : state) {
    // Two chips take turns, so that only the number that are mounted differs between the runs.
    const FapId chip(++next % 2 * (chips - 1));
    DoNotOptimize(counters.readCounter(chip, LocalCoreId(1), next % entriesRead, feature, true));
  }
  static const bool same = Bench::holdsApart(sameAsLibrary);
  KIRO_ASSERT(same);
}

void plainRead(State& state) {
  const auto& [status, counters] = mounted<2>();
  const PlainCounters plain(*counters, *status, toggleZodoAclCountersPlumoEnabled());
  U32 next = 0;
  for (auto _ : state) {
    const U32 chip = ++next % 2;
    DoNotOptimize(plain.read(chip, 1, next % entriesRead, feature, true));
  }
}

void clearCounters(State& state) {
  AclCounterAccessor& counters = accessor<2>();
  for (auto _ : state) counters.clearCounters(FapId(0), LocalCoreId(1), feature, 0, entriesCleared);
}

// Two buffers of this size that each start a fresh page put memcpy on a path ten times slower than a
// plain loop, so the copy goes to a cache line past the page offset that it comes from.
void copyBytes(State& state) {
  constexpr size_t words = 2 * entriesCleared;
  constexpr size_t pastThePageOffset = 64 / sizeof(U64);
  std::vector<U64> buffers(2 * words + pastThePageOffset, 1);
  const U64* current = buffers.data();
  U64* snapshot = buffers.data() + words + pastThePageOffset;
  for (auto _ : state) {
    std::memcpy(opaque(snapshot), opaque(current), opaque(words * sizeof(U64)));
    benchmark::ClobberMemory();
  }
}

const std::string path = choosePath();
const Bench::Compare oneCore(path + "read", 1.5, readCounter<2>, plainRead);
const Bench::Compare manyChips(path + "read with 128 chips", 1.5, readCounter<128>, readCounter<2>);
const Bench::Compare largeRange(path + "clear", 3, clearCounters, copyBytes);

}  // namespace
