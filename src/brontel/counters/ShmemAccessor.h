// The counter store: reads, writes and clears one source's counters, which the counter engine keeps
// in shared memory.
//
//   const auto store = shmemAccessorFactory(engineStatus, status, source, numFaps, true);
//   store->clearCounters(FapId(0), everyCore, 0, 100);
//   const CounterEntry sinceTheClear = store->readCounter(FapId(0), everyCore, 7, true);
//
// Each chip has a current segment, with the engine's running totals, and may have a snapshot segment,
// with the totals at the last clear. A segment is one region for each core, a region is an array of
// entries, and an entry is a word of packets and, for most sources, a word of bytes.
//
// An entry that does not exist reads as zeros and is never written. When the engine's version has
// changed, the next read, write or clear attaches the segments again.
#pragma once

#include <concepts>
#include <optional>
#include <vector>

#include "brontel/counters/CounterEntry.h"
#include "brontel/counters/store/CoreSelection.h"
#include "brontel/counters/store/SharedMemPtrContainer.h"
#include "platform/bridging/VlanId.h"
#include "platform/counters/CounterEngineStatus.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Trace.h"
#include "platform/shmem/Word.h"

// The three collections of one set of segments: their owners, their addresses, and those as numbers.
#define BRONTEL_SEGMENT_SET(name)                                                                            \
  KIRO_INSTANCES(MemKey, SharedMemPtrContainer, name##Shmem, fapAndCrpsSource, fapAndCrpsSource, sharedMem); \
  KIRO_COLLECTION(MemKey, void*, name##ShmemPtr);                                                            \
  U64 name##ShmemAddr(const MemKey& key) const { return U64(std::uintptr_t(name##ShmemPtr(key))); }          \
  bool name##ShmemAddrHas(const MemKey& key) const { return name##ShmemPtrHas(key); }                        \
  void name##ShmemAddrIs(MemKey, U64) { refuseChange(); }                                                    \
  U64 name##ShmemAddrDel(MemKey) { refuseChange(); }                                                         \
  static_assert(true)

namespace Hardware::Zodo {

class ShmemAccessor : public Kiro::PtrInterface {
 public:
  using MemKey = CrpsCounters::FapAndCrpsSource;

  ShmemAccessor(Kiro::Ptr<const CounterEngineStatus> counterEngineStatus, Status::PtrConst hwZodoStatus,
                Counters::CrpsSource crpsSource, U32 numFaps, bool snapshot);

  KIRO_READ_ONLY(Kiro::Ptr<const CounterEngineStatus>, counterEngineStatus);
  KIRO_READ_ONLY(Status::PtrConst, hwZodoStatus);
  KIRO_READ_ONLY(Counters::CrpsSource, crpsSource);
  KIRO_READ_ONLY(U32, numFaps);
  // Without snapshots a store can only be read, and only for the running totals.
  KIRO_READ_ONLY(bool, snapshot);
  BRONTEL_SEGMENT_SET(current);
  BRONTEL_SEGMENT_SET(snapshot);
  // The engine's version at the last set-up.
  KIRO_READ_ONLY(U32, version);
  KIRO_COLLECTION(FapRevMajor, U32, sourceMaxNumEntries);
  KIRO_COLLECTION(FapRevMajor, U32, countersMemSizePerCore);
  KIRO_READ_ONLY(bool, counterMemInitialized);
  KIRO_ATTRIBUTE(bool, initialized);

  // The size of every segment: what the largest revision present needs.
  U32 counterMemAllocSize() const;
  // In bytes, by the chip's own revision.
  U64 counterMemOffset(FapId fapId, LocalCoreId coreId, U32 index) const;
  void setupCounterMem();
  void cleanupCounterMem();
  [[gnu::noinline]] bool doMaybeRemapCounterMem();
  bool validateMemCounterIndex(FapId fapId, FapRevMajor fapRevMajor, LocalCoreId coreId, U32 counterIndex,
                               const Kiro::Ptr<const CrpsCounters>& countersInfo) const;

  // Sums and differences wrap at 2^64. Here, so that a caller that polls takes it inline.
  KIRO_INLINE_ON_CLANG CounterEntry readCounter(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                                bool subtractSnapshot);
  void writeCounter(FapId fapId, LocalCoreId coreId, U32 counterIndex, CounterEntry entry, bool addSnapshot);
  // Copies current into snapshot, so that subtracting reads count from here.
  void clearCounters(FapId fapId, LocalCoreId coreId, U32 startIndex, U32 numIndices);
  void clearAllCounters(const SchanAccel::Fapmask& fapmask);

  // In these `counterIndex` is an out-LIF. They cover every core of every chip of the mask.
  U32 outLifToShmemCounterIndex(U32 counterIndex, FapRevMajor fapRevMajor) const;
  CounterEntry outLifCounter(U32 counterIndex, const SchanAccel::Fapmask& fapmask);
  CounterEntry rawOutLifCounter(U32 counterIndex, const SchanAccel::Fapmask& fapmask);
  void outLifCounterIs(U32 counterIndex, const SchanAccel::Fapmask& fapmask, CounterEntry counter);
  void clearOutLifCounter(U32 counterIndex, const SchanAccel::Fapmask& fapmask);
  CounterEntry vlanTcCounter(Bridging::VlanIdOrNone vlan, U8 tc, const SchanAccel::Fapmask& fapmask);

  void doCleanup() override { cleanupCounterMem(); }
  virtual void handleInitialized();

 private:
  struct SegmentSet;

  // A chip's segments, and how one revision lays them out.
  struct ChipMemory {
    // Of an entry's words.
    static constexpr U32 packetsWord() { return 0; }
    static constexpr U32 bytesWord() { return 1; }

    // Where a core's region starts, with `perCore` bytes in each, and how far an entry lies into it. In U64
    // for any core and entry, in U32 for an entry that holdsQuickly(), which a 32-bit build then reaches
    // without 64-bit arithmetic.
    template <class Number = U64>
    static Number coreOffset(U32 core, U32 perCore) {
      return Number(core) * perCore;
    }
    template <class Number = U64>
    Number bytesOf(U32 entries) const {
      return Number(entries) * wordsPerEntry * Number(sizeof(Mem::Word));
    }
    template <class Number = U64>
    Number offset(U32 core, U32 index) const {
      return coreOffset<Number>(core, bytesPerCore) + bytesOf<Number>(index);
    }

    // Whether `entries` from `start` lie inside the core's region of `perCore` bytes. The segment's end
    // counts too: a revision may have returned since the segments were sized without it.
    bool holds(U32 core, U32 perCore, U64 start, U32 entries) const {
      const U64 low = coreOffset(core, perCore), end = start + bytesOf(entries);
      return core < cores && start >= low && end <= low + perCore && end <= segmentBytes;
    }
    // holds() the entry in each core of the selection, by this revision's regions, told without 64-bit
    // arithmetic.
    bool holdsQuickly(CoreSelection selected, U32 index) const {
      return selected.end <= fastCores && index < fastEntries;
    }

    FapId fapId;
    FapRevMajor revision;
    U32 cores;
    U32 wordsPerEntry;
    U32 bytesPerCore;
    U32 segmentBytes;
    Mem::Word* current;
    Mem::Word* snapshot;
    // Each core below fastCores holds each entry below fastEntries.
    U32 fastCores = 0;
    U32 fastEntries = 0;
  };

  [[noreturn]] static void refuseChange();
  static Kiro::TraceHandle traceHandle;
  static const SegmentSet currentSet;
  static const SegmentSet snapshotSet;

  static Mem::Word* wordsAt(Mem::Word* segment, std::unsigned_integral auto offset) {
    return segment + size_t(offset / sizeof(Mem::Word));
  }
  // A read that subtracts, and every write, needs the snapshot segments.
  static Mem::Word* snapshotAt(Mem::Word* segment, std::unsigned_integral auto offset) {
    KIRO_ASSERT_AS(segment, "snapshot()");
    return wordsAt(segment, offset);
  }

  void attach(const SegmentSet& set, const MemKey& key, const Kiro::String& directory, U32 size);
  void detach(const SegmentSet& set, const MemKey& key);
  // Whether the segments are those of the engine's version, and `quiet`, with the entry lines of level 2 off,
  // so that doMaybeRemapCounterMem() need not run to trace its own.
  bool upToDate(bool quiet) const { return counterEngineStatus_->version() == version_ && quiet; }
  // doMaybeRemapCounterMem(), which runs the watchers of the store's collections, and its failure traced.
  bool remap();
  // Whether a read, a write or a clear may go on.
  bool ready() { return counterMemInitialized_ && (upToDate(!traceHandle.mayBeEnabled(2)) || remap()); }
  // readCounter() past its entry line and its gate, `quiet` if level 2 was off at the entry. A read calls
  // out only where it traces, and there the store holds itself first: a quiet read that finds the entry in
  // every core takes only the sum.
  KIRO_INLINE CounterEntry readUpToDate(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                        bool subtractSnapshot, bool quiet);
  [[gnu::cold, gnu::noinline]] CounterEntry readTraced(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                                       bool subtractSnapshot);
  // The watchers that a remap runs may let go of the store too.
  [[gnu::cold, gnu::noinline]] CounterEntry remapAndRead(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                                         bool subtractSnapshot);
  // A chip's segments, held by an operation that reaches them across a call out: should the code that it
  // calls remap the memory, the operation ends in the segments that it began in, which stay mapped till then.
  struct HeldSegments {
    Kiro::Ptr<SharedMemPtrContainer> current, snapshot;
  };
  HeldSegments holdSegments(FapId fapId) const;
  // Core by core, with the traces and refusals, on a copy of the chip's layout and holding its segments: a
  // trace sink may read another chip, and so move the layouts that the store keeps, or remap the memory.
  [[gnu::noinline]] CounterEntry readEachCore(const ChipMemory& known, LocalCoreId coreId, U32 counterIndex,
                                              bool subtractSnapshot);
  FapRevMajor revisionOf(FapId fapId) const;
  KIRO_INLINE const ChipMemory& memoryOf(FapId fapId) const;
  [[gnu::cold, gnu::noinline]] const ChipMemory& remember(FapId fapId) const;
  void requireLayout(FapRevMajor revision, U32 perCore, const char* label) const;
  [[gnu::noinline]] U64 offsetOf(const ChipMemory& chip, U32 core, U32 index) const;
  // validateMemCounterIndex() by the regions of `revision`.
  [[gnu::noinline]] bool validate(const ChipMemory& chip, FapRevMajor revision, U32 core, U32 index,
                                  U64 offset) const;
  // The entry's offset, if the chip has the entry, as validateMemCounterIndex() and then counterMemOffset()
  // find it, with their traces.
  [[gnu::noinline]] std::optional<U32> find(const ChipMemory& chip, U32 core, U32 index) const;
  // Adds the words at `offset` of the chip's segments, less those of the snapshot if `subtractSnapshot`.
  KIRO_INLINE static void addEntry(CounterEntry& sum, const ChipMemory& chip, U32 offset,
                                   bool subtractSnapshot);
  CounterEntry sumOutLif(U32 outLif, const SchanAccel::Fapmask& fapmask, bool subtractSnapshot);

  // Every change of a collection passes through here, and may outdate what chips_ remembers.
  template <class Attribute, class Key>
  void notify(Attribute attribute, const Key& key) {
    chips_.clear();
    PtrInterface::notify(attribute, key);
  }

  U32 segmentBytes_ = 0;
  mutable std::vector<std::optional<ChipMemory>> chips_;  // by chip number
  // The status's changes() when chips_ was found. A chip can be replaced by one of another revision, and
  // whoever hears of it first may read the store at once, so this is compared at each use.
  mutable U32 chipsAsOf_ = 0;
};

inline const ShmemAccessor::ChipMemory& ShmemAccessor::memoryOf(FapId fapId) const {
  const U32 chip = fapId.value();
  if (chip < chips_.size() && chips_[chip] && hwZodoStatus_->changes() == chipsAsOf_) [[likely]]
    return *chips_[chip];
  return remember(fapId);
}

// Summed in the result itself: a 32-bit build would copy separate sums out of halves just stored.
inline void ShmemAccessor::addEntry(CounterEntry& sum, const ChipMemory& chip, U32 offset,
                                    bool subtractSnapshot) {
  const Mem::Word* current = wordsAt(chip.current, offset);
  const Mem::Word* snapshot = subtractSnapshot ? snapshotAt(chip.snapshot, offset) : nullptr;
  const auto count = [&](U32 word) { return current[word].load() - (snapshot ? snapshot[word].load() : 0); };
  sum.packetsIs(sum.packets() + count(ChipMemory::packetsWord()));
  if (chip.wordsPerEntry > ChipMemory::bytesWord()) sum.bytesIs(sum.bytes() + count(ChipMemory::bytesWord()));
}

inline CounterEntry ShmemAccessor::readCounter(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                               bool subtractSnapshot) {
  if (traceHandle.enabled(2)) [[unlikely]]
    return readTraced(fapId, coreId, counterIndex, subtractSnapshot);
  if (fapId.isNull() || !counterMemInitialized_) return {};
  if (!upToDate(true)) [[unlikely]]
    return remapAndRead(fapId, coreId, counterIndex, subtractSnapshot);
  return readUpToDate(fapId, coreId, counterIndex, subtractSnapshot, true);
}

inline CounterEntry ShmemAccessor::readUpToDate(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                                bool subtractSnapshot, bool quiet) {
  const ChipMemory& chip = memoryOf(fapId);
  const CoreSelection cores = selectCores(*hwZodoStatus_, fapId, coreId);
  // Where nothing is traced and every selected core holds the entry, as when an agent polls, there is only
  // the sum to take.
  if (quiet && !traceHandle.mayBeEnabled(4) && chip.holdsQuickly(cores, counterIndex)) [[likely]] {
    CounterEntry sum;
    for (U32 core = cores.first; core < cores.end; ++core)
      addEntry(sum, chip, chip.offset<U32>(core, counterIndex), subtractSnapshot);
    return sum;
  }
  return readEachCore(chip, coreId, counterIndex, subtractSnapshot);
}

Kiro::Ptr<ShmemAccessor> shmemAccessorFactory(const Kiro::Ptr<const CounterEngineStatus>& counterEngineStatus,
                                              const Status::PtrConst& hwZodoStatus,
                                              Counters::CrpsSource crpsSource, U32 numFaps, bool snapshot);

}  // namespace Hardware::Zodo

#undef BRONTEL_SEGMENT_SET
