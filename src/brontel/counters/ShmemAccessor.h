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

#include <optional>
#include <vector>

#include "brontel/counters/CounterEntry.h"
#include "brontel/counters/store/CoreSelection.h"
#include "brontel/counters/store/SharedMemPtrContainer.h"
#include "platform/bridging/VlanId.h"
#include "platform/counters/CounterEngineStatus.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Trace.h"
#include "platform/shmem/Word.h"

// The three collections of one set of segments: their owners, their addresses, and those as numbers.
#define BRONTEL_SEGMENT_SET(name)                                                                            \
  KIRO_INSTANCES(MemKey, SharedMemPtrContainer, name##Shmem, fapAndCrpsSource, fapAndCrpsSource, sharedMem); \
  KIRO_COLLECTION(MemKey, void*, name##ShmemPtr);                                                            \
  U64 name##ShmemAddr(const MemKey& key) const { return U64(std::intptr_t(name##ShmemPtr(key))); }           \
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

  // Sums and differences wrap at 2^64.
  CounterEntry readCounter(FapId fapId, LocalCoreId coreId, U32 counterIndex, bool subtractSnapshot);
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

    U64 coreOffset(U32 core) const { return U64(core) * bytesPerCore; }
    U64 bytesOf(U32 entries) const { return U64(entries) * wordsPerEntry * sizeof(Mem::Word); }
    U64 offset(U32 core, U32 index) const { return coreOffset(core) + bytesOf(index); }
    // Only for a core below fastCores and an entry below fastEntries.
    KIRO_INLINE U32 fastOffset(U32 core, U32 index) const {
      return core * bytesPerCore + index * wordsPerEntry * U32(sizeof(Mem::Word));
    }

    // The segment's end counts too: a revision may have returned since the segments were sized without it.
    bool holds(U32 core, U64 start, U32 entries) const {
      const U64 end = start + bytesOf(entries);
      return core < cores && start >= coreOffset(core) && end <= coreOffset(core) + bytesPerCore &&
             end <= segmentBytes;
    }

    FapId fapId;
    FapRevMajor revision;
    U32 cores;
    U32 wordsPerEntry;
    U32 bytesPerCore;
    U32 segmentBytes;
    Mem::Word* current;
    Mem::Word* snapshot;
    // Each core below fastCores holds each entry below fastEntries, at an offset that fits in 32 bits,
    // so that find() reaches those without 64-bit arithmetic.
    U32 fastCores = 0;
    U32 fastEntries = 0;
  };

  friend class AclCounterAccessor;

  // readCounter() where it would trace nothing, attach nothing again and find the chip's layout known, and
  // every core that it covers has the entry: then no other code can run, and this does the same with less.
  // Empty otherwise, having done nothing, so that a caller that polls may try it first.
  KIRO_INLINE std::optional<CounterEntry> readCounterQuickly(FapId fapId, LocalCoreId coreId,
                                                             U32 counterIndex, bool subtractSnapshot) const;

  [[noreturn]] static void refuseChange();
  static Kiro::TraceHandle traceHandle;
  static const SegmentSet currentSet;
  static const SegmentSet snapshotSet;

  void attach(const SegmentSet& set, const MemKey& key, const Kiro::String& directory, U32 size);
  void detach(const SegmentSet& set, const MemKey& key);
  bool ready();
  FapRevMajor revisionOf(FapId fapId) const;
  [[gnu::cold, gnu::noinline]] const ChipMemory& remember(FapId fapId) const;
  KIRO_INLINE const ChipMemory* knownMemoryOf(FapId fapId) const;
  const ChipMemory& memoryOf(FapId fapId) const;
  void requireLayout(const ChipMemory& chip, const char* label) const;
  [[gnu::noinline]] U64 offsetOf(const ChipMemory& chip, U32 core, U32 index) const;
  [[gnu::noinline]] bool validate(const ChipMemory& chip, U32 core, U32 index, U64 offset) const;
  std::optional<U32> find(const ChipMemory& chip, U32 core, U32 index) const;
  // The snapshot is null where the read subtracts none.
  KIRO_INLINE static void addEntry(CounterEntry& sum, const ChipMemory& chip, const Mem::Word* current,
                                   const Mem::Word* snapshot);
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
  mutable U64 chipsAsOf_ = 0;
};

inline const ShmemAccessor::ChipMemory* ShmemAccessor::knownMemoryOf(FapId fapId) const {
  if (fapId.value() >= chips_.size() || hwZodoStatus_->changes() != chipsAsOf_) return nullptr;
  const std::optional<ChipMemory>& known = chips_[fapId.value()];
  return known ? &*known : nullptr;
}

// Summed in the result itself: a 32-bit build would copy separate sums out of halves just stored.
inline void ShmemAccessor::addEntry(CounterEntry& sum, const ChipMemory& chip, const Mem::Word* current,
                                    const Mem::Word* snapshot) {
  const auto count = [&](U32 word) { return current[word].load() - (snapshot ? snapshot[word].load() : 0); };
  sum.packetsIs(sum.packets() + count(ChipMemory::packetsWord()));
  if (chip.wordsPerEntry > ChipMemory::bytesWord()) sum.bytesIs(sum.bytes() + count(ChipMemory::bytesWord()));
}

inline std::optional<CounterEntry> ShmemAccessor::readCounterQuickly(FapId fapId, LocalCoreId coreId,
                                                                     U32 counterIndex,
                                                                     bool subtractSnapshot) const {
  if (traceHandle.mayBeEnabled(2) || traceHandle.mayBeEnabled(4)) return {};
  if (fapId.isNull() || !counterMemInitialized_ || counterEngineStatus_->version() != version_) return {};
  const ChipMemory* chip = knownMemoryOf(fapId);
  if (!chip || counterIndex >= chip->fastEntries) return {};
  const Mem::Word* snapshots = subtractSnapshot ? chip->snapshot : nullptr;
  if (subtractSnapshot && !snapshots) return {};
  const auto [first, end] = selectCores(*hwZodoStatus_, fapId, coreId);
  if (end > chip->fastCores) return {};
  CounterEntry sum;
  for (U32 core = first; core < end; ++core) {
    const size_t word = chip->fastOffset(core, counterIndex) / sizeof(Mem::Word);
    addEntry(sum, *chip, chip->current + word, snapshots ? snapshots + word : nullptr);
  }
  return sum;
}

Kiro::Ptr<ShmemAccessor> shmemAccessorFactory(const Kiro::Ptr<const CounterEngineStatus>& counterEngineStatus,
                                              const Status::PtrConst& hwZodoStatus,
                                              Counters::CrpsSource crpsSource, U32 numFaps, bool snapshot);

}  // namespace Hardware::Zodo

#undef BRONTEL_SEGMENT_SET
