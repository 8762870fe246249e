/*
 * Maps counter segments of each chip from shared memory and reads, writes and clears entries by
 * chip, core and index. Clearing leaves the running counts alone: it copies them to a snapshot
 * segment, which reads can then subtract. Operations first compare the counter engine's version
 * with the one recorded at mapping time and map anew if it has changed. Chip layouts are
 * remembered until the chip status changes, and an offset is checked against its core's range
 * before use. The out-LIF and VLAN methods work out an index and apply it over a mask of chips.
 */
#include "brontel/counters/ShmemAccessor.h"

#include <algorithm>
#include <memory>

#include "brontel/counters/BrontelCounterUtils.h"
#include "platform/fendle/RootPath.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"
#include "platform/skimlog/Skimlog.h"

namespace Hardware::Zodo {

using SchanAccel::Fapmask;

namespace {

constexpr U32 wordBytes = sizeof(Mem::Word);
constexpr U32 trafficClassesPerVlan = 8;

Kiro::Ptr<const CrpsCounters> traitsOf(FapRevMajor revision) {
  Kiro::Ptr<const CrpsCounters> countersInfo = CrpsCounters::crpsCountersFactory(revision);
  KIRO_ASSERT(countersInfo);
  return countersInfo;
}

// For an operation that holds the store, from before its first line.
void forEachChip(const Fapmask& fapmask, const auto& visit) {
  for (SchanAccel::FapmaskIter chip(fapmask); chip; ++chip) visit(FapId(chip.key().value()));
}

// The read function decides which cores and which index apply on a chip; a chip for which it
// returns an empty entry adds nothing.
CounterEntry sumOverChips(const Fapmask& fapmask, const auto& read) {
  CounterEntry sum;
  forEachChip(fapmask, [&](FapId fapId) {
    const CounterEntry entry = read(fapId);
    sum = {sum.packets() + entry.packets(), sum.bytes() + entry.bytes()};
  });
  return sum;
}

// How a Jericho chip numbers an out-LIF of a system that behaves as Arad.
U32 localOutLif(U32 outLif) { return ((outLif >> 1 & 0x7ff) + (outLif & 0xfffff000)) * 2; }

}  // namespace

constinit Kiro::TraceHandle ShmemAccessor::traceHandle("ShmemAccessor");

// What the current and the snapshot segments differ in.
struct ShmemAccessor::SegmentSet {
  // With these pointers, attach() and detach() serve both kinds of segment with one body, and the
  // two tables below are the only place that tells them apart.
  Kiro::String (*name)(const MemKey&);
  const char* attachedAssertion;
  decltype(&ShmemAccessor::currentShmemHas) containerHas;
  decltype(&ShmemAccessor::currentShmemIs) containerIs;
  decltype(&ShmemAccessor::currentShmemDel) containerDel;
  decltype(&ShmemAccessor::currentShmemPtrIs) addressIs;
  decltype(&ShmemAccessor::currentShmemPtrDel) addressDel;
};

constinit const ShmemAccessor::SegmentSet ShmemAccessor::currentSet{
    &CrpsCounters::counterShmemName,   "currPtr",
    &ShmemAccessor::currentShmemHas,   &ShmemAccessor::currentShmemIs,
    &ShmemAccessor::currentShmemDel,   &ShmemAccessor::currentShmemPtrIs,
    &ShmemAccessor::currentShmemPtrDel};
constinit const ShmemAccessor::SegmentSet ShmemAccessor::snapshotSet{
    &CrpsCounters::snapshotShmemName,   "snapPtr",
    &ShmemAccessor::snapshotShmemHas,   &ShmemAccessor::snapshotShmemIs,
    &ShmemAccessor::snapshotShmemDel,   &ShmemAccessor::snapshotShmemPtrIs,
    &ShmemAccessor::snapshotShmemPtrDel};

ShmemAccessor::ShmemAccessor(Kiro::Ptr<const CounterEngineStatus> counterEngineStatus,
                             Status::PtrConst hwZodoStatus, Counters::CrpsSource crpsSource, U32 numFaps,
                             bool snapshot)
    : counterEngineStatus_(std::move(counterEngineStatus)),
      hwZodoStatus_(std::move(hwZodoStatus)),
      crpsSource_(crpsSource),
      numFaps_(numFaps),
      snapshot_(snapshot) {
  ShmemAccessor::handleInitialized();
}

void ShmemAccessor::handleInitialized() {
  // With no source there is nothing to map. Returning here leaves initialized unset, so
  // cleanupCounterMem() has nothing to undo.
  if (crpsSource_ == Counters::notAllocated_)
    return KIRO_TRACE(traceHandle, 2, "Shared memory files not allocated");
  const Hold self(*this);
  if (hwZodoStatus_) {
    // These sizes must be recorded before a chip is used: remember() takes the bytes per core from
    // them, and clearCounters() its limit on entries.
    for (const auto& [revision, family] : hwZodoStatus_->supportedFapRevMajorEntries()) {
      const auto traits = traitsOf(revision);
      sourceMaxNumEntriesIs(revision, traits->sourceMaxNumEntries(crpsSource_));
      countersMemSizePerCoreIs(revision, traits->countersMemSizePerCore(crpsSource_));
    }
  }
  setupCounterMem();
  // Reached only if the mapping succeeded, since a failure in setupCounterMem() does not return
  // here.
  initializedIs(true);
}

void ShmemAccessor::refuseChange() { KIRO_FAIL("!\"Read only collection\""); }

// One size serves the segments of all chips: the largest over the revisions present. Mapping
// therefore needs no chip's own revision, and a segment may be longer than its chip uses.
U32 ShmemAccessor::counterMemAllocSize() const { return maxCountersMemSize(hwZodoStatus_, crpsSource_); }

void ShmemAccessor::setupCounterMem() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "ShmemAccessor::", "setupCounterMem", " crpsSource ", crpsSource_);
  KIRO_ASSERT(crpsSource() != Counters::notAllocated_);
  const Kiro::String directory = Kiro::make<Fendle::RootPath>("ZodoQueueCounters", false)->directory();
  const U32 size = counterMemAllocSize();
  // Chips are mapped by number from 0 to numFaps - 1, whether or not the status lists them yet.
  for (U32 chip = 0; chip < numFaps_; ++chip) {
    const MemKey key(FapId(chip), crpsSource_);
    attach(currentSet, key, directory, size);
    if (snapshot_) attach(snapshotSet, key, directory, size);
  }
  KIRO_ASSERT(counterEngineStatus());
  // The version that these mappings stand for, which doMaybeRemapCounterMem() compares with the
  // current one.
  version_ = counterEngineStatus_->version();
  // Set last: if an attach throws during a remap, this stays false, and later operations find the
  // memory unavailable instead of using a half-mapped set.
  counterMemInitialized_ = true;
}

void ShmemAccessor::attach(const SegmentSet& set, const MemKey& key, const Kiro::String& directory,
                           U32 size) {
  auto* segment = new Mem::Shared(directory, set.name(key), false, Mem::Shared::SHARED_DEFAULT_FLAGS, true);
  // A key that is taken is refused with an exception, and then no container owns the new segment.
  const std::unique_ptr<Mem::Shared> refused((this->*set.containerHas)(key) ? segment : nullptr);
  const auto container = (this->*set.containerIs)(key, segment);
  // Keeping the contents matters on a remap as well: the snapshot segment holds the baselines of
  // earlier clears, and wiping it would bring cleared counts back.
  void* address = segment->attach(size, Mem::keepContents, "");
  // Checked before the address is recorded, so a failed attach does not leave a null address in
  // the collection.
  KIRO_ASSERT_AS(address, set.attachedAssertion);
  // A single value is enough, as setupCounterMem() passes the same size for each segment.
  // remember() copies it into the chip's layout.
  segmentBytes_ = size;
  (this->*set.addressIs)(key, address);
}

void ShmemAccessor::cleanupCounterMem() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "ShmemAccessor::", "cleanupCounterMem", " crpsSource ", crpsSource_);
  // Covers an accessor whose source is not allocated, which would otherwise fail the assertion
  // below.
  if (!initialized_) return;
  if (!counterMemInitialized_) return KIRO_TRACE(traceHandle, 2, "Counter memory not initialized.");
  KIRO_ASSERT(crpsSource() != Counters::notAllocated_);
  // Cleared before the first segment goes, so that an operation entered midway, or after a
  // failure, does not take the remaining mappings for a full set.
  counterMemInitialized_ = false;
  for (U32 chip = 0; chip < numFaps_; ++chip) {
    const MemKey key(FapId(chip), crpsSource_);
    if (snapshot_) detach(snapshotSet, key);
    detach(currentSet, key);
  }
}

// The address goes before the container that owns the mapping, so the address collection does not
// keep a pointer into a segment that is no longer mapped.
void ShmemAccessor::detach(const SegmentSet& set, const MemKey& key) {
  (this->*set.addressDel)(key);
  (this->*set.containerDel)(key);
}

// Returns whether the memory can be used afterwards, not whether a remap took place.
bool ShmemAccessor::doMaybeRemapCounterMem() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "ShmemAccessor::", "doMaybeRemapCounterMem", " crpsSource ", crpsSource_);
  // Memory that has been cleaned up or was not set up stays that way; only a change of version
  // leads to a new mapping here.
  if (!counterMemInitialized_) return false;
  // The usual case: the mappings are current, and nothing is touched.
  if (counterEngineStatus_->version() == version_) return true;
  KIRO_TRACE(traceHandle, 2, "  Remapping Shared memory for crpsSource ", crpsSource_);
  cleanupCounterMem();
  // Setup works out the size anew and records the new version, so the next call returns at the
  // comparison above.
  setupCounterMem();
  return counterMemInitialized_;
}

bool ShmemAccessor::remap() {
  if (doMaybeRemapCounterMem()) return true;
  KIRO_TRACE(traceHandle, 8, "Failed to remap counter memory");
  return false;
}

CounterEntry ShmemAccessor::readTraced(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                       bool subtractSnapshot) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "readCounter", " fapId: ", fapId, " coreId: ", coreId,
             " counterIndex: ", counterIndex);
  // A null chip or unmapped memory gives an empty entry, which a caller cannot tell from a counter
  // that stands at zero.
  if (fapId.isNull() || !counterMemInitialized_) return {};
  return remapAndRead(fapId, coreId, counterIndex, subtractSnapshot);
}

CounterEntry ShmemAccessor::remapAndRead(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                         bool subtractSnapshot) {
  const Hold self(*this);
  if (!remap()) return {};
  return readUpToDate(fapId, coreId, counterIndex, subtractSnapshot, !traceHandle.mayBeEnabled(2));
}

CounterEntry ShmemAccessor::readEachCore(const ChipMemory& known, LocalCoreId coreId, U32 counterIndex,
                                         bool subtractSnapshot) {
  const Hold self(*this);
  // Must be a copy. A trace below may lead to a read of another chip, and remember() may then
  // clear or resize chips_, which would leave the reference dangling.
  const ChipMemory chip = known;
  // Held until the loop ends, so that a remap set off by a trace cannot unmap the words being
  // read.
  const HeldSegments segments = holdSegments(chip.fapId);
  // The range is half open: end is one past the last core to read.
  const auto [first, end] = selectCores(*hwZodoStatus_, chip.fapId, coreId);
  CounterEntry sum;
  for (U32 core = first; core < end; ++core) {
    const std::optional<U32> offset = find(chip, core, counterIndex);
    // The first core that cannot hold the entry ends the loop. What earlier cores added is still
    // returned.
    if (!offset) break;
    addEntry(sum, chip, *offset, subtractSnapshot);
    // These are the running totals so far, not this core's own counts.
    KIRO_TRACE(traceHandle, 4, "readCounter", " CoreId: ", core, " packets: ", sum.packets(),
               " bytes: ", sum.bytes());
  }
  return sum;
}

ShmemAccessor::HeldSegments ShmemAccessor::holdSegments(FapId fapId) const {
  const MemKey key(fapId, crpsSource_);
  return {currentShmem(key), snapshotShmem(key)};
}

FapRevMajor ShmemAccessor::revisionOf(FapId fapId) const {
  KIRO_ASSERT(hwZodoStatus());
  return fapRevMajorFromFapIdForCounters(hwZodoStatus_, fapId);
}

const ShmemAccessor::ChipMemory& ShmemAccessor::remember(FapId fapId) const {
  // Comes first because revisionOf() asserts that there is a status, which the next line
  // dereferences.
  const FapRevMajor revision = revisionOf(fapId);
  if (const U32 changes = hwZodoStatus_->changes(); changes != chipsAsOf_) {
    // A change in the status may alter any chip's revision and with it the layout, so all
    // remembered chips go, not just this one.
    chips_.clear();
    chipsAsOf_ = changes;
  }
  const auto traits = traitsOf(revision);
  const MemKey key(fapId, crpsSource_);
  // The vector is indexed by chip number: chip 5 in an empty vector grows it to 6 slots, with 0 to
  // 4 left empty. Growing may move the entries, so references from earlier calls do not survive
  // it.
  if (fapId.value() >= chips_.size()) chips_.resize(fapId.value() + 1);
  ChipMemory& chip = chips_[fapId.value()].emplace(ChipMemory{
      fapId, revision, traits->maxNumCores(), traits->crpsSource(crpsSource_).countersPerEntry(),
      countersMemSizePerCore(revision), segmentBytes_, static_cast<Mem::Word*>(currentShmemPtr(key)),
      static_cast<Mem::Word*>(snapshot_ ? snapshotShmemPtr(key) : nullptr)});
  // The zero checks protect the divisions below. A chip that fails them keeps the default fast
  // limits.
  if (chip.current && chip.bytesPerCore != 0 && chip.wordsPerEntry != 0) {
    // Counts only cores that lie wholly within the segment. With 4096 bytes mapped and 1024 per
    // core, 4 cores fit, so a chip with 2 cores gets 2 and one with 8 gets 4.
    chip.fastCores = std::min(chip.cores, chip.segmentBytes / chip.bytesPerCore);
    // The number of whole entries in a core's part: 1024 bytes hold 64 entries of 16 bytes.
    chip.fastEntries = U32(chip.bytesPerCore / chip.bytesOf(1));
  }
  return chip;
}

// A size of 0 would leave a core without any range of its own, so it is reported as a broken
// layout and not as an index out of range.
void ShmemAccessor::requireLayout(FapRevMajor revision, U32 perCore, const char* label) const {
  const U32 memSizePerCore = perCore;
  KIRO_VERIFY(memSizePerCore > 0, "crpsSource = ", crpsSource_, " fapRevMajor = ", revision, label,
              memSizePerCore);
}

// Checks the layout but not the index. An index past the core's end yields an offset like any
// other, which validate() then has to refuse.
U64 ShmemAccessor::offsetOf(const ChipMemory& chip, U32 core, U32 index) const {
  KIRO_TRACE(traceHandle, 2, "counterMemOffset", " fapId: ", chip.fapId, " coreId: ", core,
             " index: ", index);
  requireLayout(chip.revision, chip.bytesPerCore, " memSizePerCore= ");
  KIRO_TRACE(traceHandle, 2, "Core Offset: ", ChipMemory::coreOffset(core, chip.bytesPerCore),
             " Index Offset: ", chip.bytesOf(index));
  return chip.offset(core, index);
}

U64 ShmemAccessor::counterMemOffset(FapId fapId, LocalCoreId coreId, U32 index) const {
  const Hold self(*this);
  // A copy, as in readEachCore(): the sink of the first trace may read another chip, which remembers anew.
  const ChipMemory chip = memoryOf(fapId);
  return offsetOf(chip, coreId.value(), index);
}

bool ShmemAccessor::validate(const ChipMemory& chip, FapRevMajor revision, U32 core, U32 index,
                             U64 offset) const {
  // A chip that has no mapped segment, such as one numbered numFaps or above, is refused here with
  // a trace and not with an assertion.
  if (!chip.current) {
    KIRO_TRACE(traceHandle, 8, "validateMemCounterIndex",
               " currentShmemPtr for memKey: ", MemKey(chip.fapId, crpsSource_), " not initialized");
    return false;
  }
  // The size belongs to the revision passed in. find() passes the chip's own, while
  // validateMemCounterIndex() passes whatever its caller asks about.
  const U32 perCore = countersMemSizePerCore(revision);
  requireLayout(revision, perCore, " memSizePerCore = ");
  if (chip.holds(core, perCore, offset, 1)) return true;

  const U64 low = ChipMemory::coreOffset(core, perCore);
  const Kiro::String refusal = Kiro::concat("counterIndex ", index, "; counterOffset: ", offset,
                                            " does not lie in the range ", low, " to ", low + perCore);
  // The refusal goes to the log as well as to the trace, so it is recorded even when tracing is
  // off.
  Skimlog::put(refusal);
  KIRO_TRACE(traceHandle, 8, "validateMemCounterIndex", " ", refusal);
  return false;
}

std::optional<U32> ShmemAccessor::find(const ChipMemory& chip, U32 core, U32 index) const {
  // The 64-bit offset is checked before it is narrowed. In the other order, an offset beyond 32
  // bits could wrap around to one that lies within the core.
  if (!validate(chip, chip.revision, core, index, offsetOf(chip, core, index))) return {};
  return U32(offsetOf(chip, core, index));  // within the segment, whose size is a U32
}

bool ShmemAccessor::validateMemCounterIndex(FapId fapId, FapRevMajor fapRevMajor, LocalCoreId coreId,
                                            U32 counterIndex, const Kiro::Ptr<const CrpsCounters>&) const {
  const Hold self(*this);
  const U64 offset = counterMemOffset(fapId, coreId, counterIndex);
  return validate(memoryOf(fapId), fapRevMajor, coreId.value(), counterIndex, offset);
}

void ShmemAccessor::writeCounter(FapId fapId, LocalCoreId coreId, U32 counterIndex, CounterEntry entry,
                                 bool addSnapshot) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "writeCounter", " fapId: ", fapId, " coreId: ", coreId,
             " counterIndex: ", counterIndex, " entry: ", entry);
  if (fapId.isNull() || !ready()) return;
  const ChipMemory chip = memoryOf(fapId);  // a copy, as in readEachCore()
  const HeldSegments segments = holdSegments(fapId);
  const U32 core = coreId.value();
  const std::optional<U32> offset = find(chip, core, counterIndex);
  if (!offset) return;

  Mem::Word* current = wordsAt(chip.current, *offset);
  const Mem::Word* snapshot = snapshotAt(chip.snapshot, *offset);
  const auto write = [&](U32 word, U64 count, const char* currentLabel, const char* snapshotLabel) {
    // With addSnapshot the baseline goes on top, so that a read that subtracts it gives back the
    // count. With a snapshot of 100, writing 7 stores 107, which reads as 107 - 100 = 7.
    current[word].store(count + (addSnapshot ? snapshot[word].load() : 0));
    KIRO_TRACE(traceHandle, 4, "writeCounter", " CoreId: ", core, currentLabel, current[word].load(),
               snapshotLabel, snapshot[word].load());
  };
  write(ChipMemory::packetsWord(), entry.packets(), " current pkts: ", " snapshot pkts: ");
  // A source may keep only packets. Writing the bytes word there would land in the next entry.
  if (chip.wordsPerEntry > ChipMemory::bytesWord())
    write(ChipMemory::bytesWord(), entry.bytes(), " current bytes: ", " snapshot bytes: ");
}

void ShmemAccessor::clearCounters(FapId fapId, LocalCoreId coreId, U32 startIndex, U32 numIndices) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "clearCounters", " fapId: ", fapId, " coreId: ", coreId,
             " startIndex: ", startIndex, " numIndices: ", numIndices);
  if (!ready()) return;
  const ChipMemory chip = memoryOf(fapId);  // a copy, as in readEachCore()
  const HeldSegments segments = holdSegments(fapId);
  const U32 maxEntries = sourceMaxNumEntries(chip.revision);
  const auto reachesTheEnd = [&] {
    return Kiro::concat(" >= the number of entries ", maxEntries, " for source ", crpsSource_, " for fapId ",
                        fapId, " (fapRevMajor ", chip.revision);
  };
  // Must come before the subtraction below, which is unsigned and would wrap if startIndex were
  // the larger. The request is dropped for this chip only.
  if (startIndex >= maxEntries) {
    return KIRO_TRACE(traceHandle, 8, "clearCounters", " startIndex ", startIndex, reachesTheEnd(),
                      "). Ignoring clear for this fap.");
  }
  // Compared by subtraction because startIndex + numIndices could overflow. With 1000 entries, a
  // start of 900 and a huge count, 100 remain. An exact fit also passes through here unchanged, as
  // it does for clearAllCounters().
  if (numIndices >= maxEntries - startIndex) {
    KIRO_TRACE(traceHandle, 8, "clearCounters", " startIndex ", startIndex, " + numIndices ", numIndices,
               reachesTheEnd(), "). Limiting to boundary");
    numIndices = maxEntries - startIndex;
  }
  // Stricter than reading and writing, which turn a chip without a current segment away through
  // validate().
  KIRO_ASSERT_AS(chip.current, "currentShmemPtr( memKey )");

  const U64 length = chip.bytesOf(numIndices);
  const auto [first, end] = selectCores(*hwZodoStatus_, fapId, coreId);
  for (U32 core = first; core < end; ++core) {
    const U64 offset = offsetOf(chip, core, startIndex);
    // A core that cannot hold the whole range is skipped and the others are still cleared, whereas
    // a read stops at the first core that does not fit.
    if (!chip.holds(core, chip.bytesPerCore, offset, numIndices)) continue;
    // The destination comes first. A current count of 500 becomes the baseline, so a subtracting
    // read gives 0, and after 20 more packets it gives 20.
    Mem::copyWords(snapshotAt(chip.snapshot, offset), wordsAt(chip.current, offset),
                   size_t(length / wordBytes));
    KIRO_TRACE(traceHandle, 4, "clearCounters", " FapId: ", fapId, " CoreId: ", core,
               " Number of bytes copied from current to snapshot: ", length);
  }
}

void ShmemAccessor::clearAllCounters(const Fapmask& fapmask) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 1, "clearAllCounters", " fapmask: ", fapmask);
  forEachChip(fapmask, [this](FapId fapId) {
    // The number of entries is looked up per chip, because chips of different revisions in one
    // mask may differ in it.
    clearCounters(fapId, everyCore, 0, sourceMaxNumEntries(revisionOf(fapId)));
  });
}

U32 ShmemAccessor::outLifToShmemCounterIndex(U32 counterIndex, FapRevMajor fapRevMajor) const {
  const Hold self(*this);
  U32 outLif = counterIndex;
  KIRO_TRACE(traceHandle, 2, "outLifToShmemCounterIndex", " outLif: ", outLif, " fapRevMajor: ", fapRevMajor);
  const auto traits = traitsOf(fapRevMajor);
  KIRO_ASSERT(hwZodoStatus());
  // Only these two revisions need the translation, and only where the system as a whole behaves as
  // Arad. Elsewhere the out-LIF is used as given.
  if (hwZodoStatus_->systemFapType() == fapTypeArad_ &&
      (fapRevMajor == majorJericho_ || fapRevMajor == majorJerichoPlus_)) {
    // Bit 0 is dropped, bits 1 to 11 keep their place and the higher bits move up by one. Both
    // 0x3006 and 0x3007 become (0x003 + 0x3000) * 2 = 0x6006.
    outLif = localOutLif(outLif);
    KIRO_TRACE(traceHandle, 4, "outLifToShmemCounterIndex", " local outlif: ", outLif);
  }
  // Tested after the translation, since the traits judge the number that the chip itself uses.
  const bool countable = traits->outLifIsCountable(outLif);
  // Entries are numbered from the first countable out-LIF: if the base were 4096, out-LIF 4100
  // would have index 4. Callers here pass the invalid value on without testing for it and rely on
  // the range checks of the read, write or clear.
  const U32 index =
      countable ? outLif - traits->epniCounter0BaseOutLif() : traits->invalidOutLifForCounting();
  KIRO_TRACE(traceHandle, 4, "outLifToShmemCounterIndex", " outLif: ", outLif,
             countable ? " is countable; counterIndex in shmem file: "
                       : " is not countable; counterIndex in shmem file: ",
             index);
  return index;
}

CounterEntry ShmemAccessor::sumOutLif(U32 outLif, const Fapmask& fapmask, bool subtractSnapshot) {
  return sumOverChips(fapmask, [&](FapId fapId) {
    // The index is worked out per chip, since the same out-LIF can have different indexes on chips
    // of different revisions.
    return readCounter(fapId, everyCore, outLifToShmemCounterIndex(outLif, revisionOf(fapId)),
                       subtractSnapshot);
  });
}

CounterEntry ShmemAccessor::outLifCounter(U32 counterIndex, const Fapmask& fapmask) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 3, "outLifCounter", " outLif: ", counterIndex, " fapmask: ", fapmask);
  // Subtracts the snapshot, so the result counts from the last clear.
  return sumOutLif(counterIndex, fapmask, true);
}

CounterEntry ShmemAccessor::rawOutLifCounter(U32 counterIndex, const Fapmask& fapmask) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 3, "rawOutLifCounter", " outLif: ", counterIndex, " fapmask: ", fapmask);
  // Leaves the snapshot out, so earlier clears do not show in the result.
  return sumOutLif(counterIndex, fapmask, false);
}

void ShmemAccessor::outLifCounterIs(U32 counterIndex, const Fapmask& fapmask, CounterEntry counter) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 3, "outLifCounterIs", " outLif: ", counterIndex, " fapmask: ", fapmask,
             " entry: ", counter);
  forEachChip(fapmask, [&](FapId fapId) {
    const U32 index = outLifToShmemCounterIndex(counterIndex, revisionOf(fapId));
    const auto [first, end] = selectCores(*hwZodoStatus_, fapId, everyCore);
    // The snapshot is added because outLifCounter() subtracts it again. Without it, a counter that
    // had been cleared before would read back too low.
    for (U32 core = first; core < end; ++core) writeCounter(fapId, LocalCoreId(core), index, counter, true);
  });
}

void ShmemAccessor::clearOutLifCounter(U32 counterIndex, const Fapmask& fapmask) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 3, "clearOutLifCounter", " outLif: ", counterIndex, " fapmask: ", fapmask);
  forEachChip(fapmask, [&](FapId fapId) {
    // Clears a single entry, on whichever cores everyCore selects. Neighbouring out-LIFs keep
    // their baselines.
    clearCounters(fapId, everyCore, outLifToShmemCounterIndex(counterIndex, revisionOf(fapId)), 1);
  });
}

CounterEntry ShmemAccessor::vlanTcCounter(Bridging::VlanIdOrNone vlan, U8 tc, const Fapmask& fapmask) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "vlanTcCounter", " vlan: ", vlan, " tc: ", tc, " fapmask: ", fapmask);
  // A VLAN has eight consecutive entries, one per traffic class: VLAN 10 with class 3 is 10 * 8 +
  // 3 = 83. The class has to be below 8, because 8 would already name class 0 of VLAN 11.
  const U32 index = vlan.value() * trafficClassesPerVlan + tc;
  return sumOverChips(fapmask, [&](FapId fapId) { return readCounter(fapId, everyCore, index, true); });
}

Kiro::Ptr<ShmemAccessor> shmemAccessorFactory(const Kiro::Ptr<const CounterEngineStatus>& counterEngineStatus,
                                              const Status::PtrConst& hwZodoStatus,
                                              Counters::CrpsSource crpsSource, U32 numFaps, bool snapshot) {
  return Kiro::make<ShmemAccessor>(counterEngineStatus, hwZodoStatus, crpsSource, numFaps, snapshot);
}

KIRO_TYPE(ShmemAccessor) {
  type.factory(shmemAccessorFactory);
  KIRO_REFLECT(counterEngineStatus, hwZodoStatus, crpsSource, numFaps, snapshot, currentShmem,
               currentShmemPtr, currentShmemAddr, snapshotShmem, snapshotShmemPtr, snapshotShmemAddr, version,
               sourceMaxNumEntries, countersMemSizePerCore, counterMemInitialized, initialized);
  KIRO_REFLECT(counterMemAllocSize, counterMemOffset, setupCounterMem, cleanupCounterMem,
               doMaybeRemapCounterMem, validateMemCounterIndex, readCounter, writeCounter, clearCounters,
               clearAllCounters, outLifToShmemCounterIndex, outLifCounter, rawOutLifCounter, outLifCounterIs,
               clearOutLifCounter, vlanTcCounter, doCleanup, handleInitialized);
}

}  // namespace Hardware::Zodo
