/*
 * Routes mounts, reads and clears of ACL counters to one of two backends: a pair of tables for
 * each chip, or a store for each source. Mounting fills the collections and marks the feature as
 * mounted. Reads and clears then go through mounted(), which keeps what the collections say of a
 * feature in features_, while tablesOf() keeps each chip's tables in tables_. Both caches hold
 * bare pointers and are emptied by notify() when a collection changes, so nothing taken from them
 * may be used across such a change.
 */
#include "brontel/counters/AclCounterAccessor.h"

#include <algorithm>
#include <cstdlib>

#include "brontel/constants/Toggles.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

constinit Kiro::TraceHandle traceHandle("AclCounterAccessor");

constexpr char prefix[] = "AclCounterAccessor::";

// The object under a key, without the cost of counting a pointer to it.
template <class Key, class Object>
Object* objectAt(const Kiro::Collection<Key, Kiro::Ptr<Object>>& objects, const Key& key) {
  // The result is a bare pointer, good only while the collection keeps the entry. A missing key
  // gives null.
  const Kiro::Ptr<Object>* object = objects.find(key);
  return object ? object->get() : nullptr;
}

}  // namespace

// The snapshot is writable because clearTables() copies into it; the current counts are only read
// here.
struct AclCounterAccessor::Tables {
  const AclCountersMem& current;
  AclCountersMem& snapshot;
};

// The index counts entries, not counters. With 1024 counters in a core and 2 for each entry there
// are 512 entries, so 511 passes and 512 is refused. With no entries each index is refused.
bool AclCounterAccessor::Feature::admits(U32 index, const char* operation) const {
  if (index < entries) return true;
  KIRO_TRACE(traceHandle, 8, prefix, operation, " index ", index, " >= the number of entries ", entries);
  return false;
}

// May return null, so callers test the result before they use it.
ShmemAccessor* AclCounterAccessor::Feature::storeOfSource() const {
  KIRO_ASSERT_AS(source != Counters::notAllocated_, "featureCrpsSource != Counters::notAllocated_");
  return store;
}

AclCounterAccessor::AclCounterAccessor(Kiro::String snapshotName,
                                       const Kiro::Ptr<const CounterEngineStatus>& counterEngineStatus,
                                       const Kiro::Ptr<Status>& zodoStatus)
    : snapshotName_(std::move(snapshotName)),
      counterEngineStatus_(counterEngineStatus),
      zodoStatus_(zodoStatus) {
  // Needs zodoStatus_ to be set already, since the limits for each core are worked out from it.
  handleInitialized();
}

// Stores sizes for the features of the list only. remember() later divides the counters per core
// by the counters per entry to get the number of entries.
void AclCounterAccessor::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, prefix, "handleInitialized");
  const auto features = directTcamMappedFeatureIdList();
  featureIdListPtrIs(features);
  for (const auto& feature : features->featureIdEntries()) {
    countersPerEntryIs(feature.key, CrpsCounters::countersPerEntryForFeature(feature.key));
    countersPerCoreIs(feature.key, CrpsCounters::maxCountersPerCoreForFeature(zodoStatus_, feature.key));
  }
}

// The table path uses neither the source nor the snapshot flag; they matter only to a store.
void AclCounterAccessor::doMountFeatureMem(const Kiro::Ptr<Corvane::EntityManager>& entityManager,
                                           const SourceAndFapType& srcAndFapType, FeatureId featureId,
                                           U32 maxNumFaps, bool snapshot) {
  const Hold self(*this);
  const Kiro::Ptr<Corvane::EntityManager> manager = entityManager;  // a watcher of a mount may let go of it
  if (toggleZodoAclCountersPlumoEnabled()) return mountTables(manager, featureId, maxNumFaps);
  mountStore(srcAndFapType.crpsSource(), featureId, maxNumFaps, snapshot);
}

// The toggle keeps its first value, so a feature is unmounted from the same backend that it was
// mounted in.
void AclCounterAccessor::doUnmountFeatureMem(FeatureId featureId) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, prefix, "doUnmountFeatureMem", " featureId ", featureId);
  toggleZodoAclCountersPlumoEnabled() ? unmountTables(featureId) : unmountStore(featureId);
}

KIRO_FLATTEN CounterEntry AclCounterAccessor::readCounter(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                                          FeatureId featureId, bool subtractSnapshot) {
  const bool usesTables = toggleZodoAclCountersPlumoEnabled();
  // The accessor's own trace lines on the read path are all at level 8, so this one test tells
  // whether the read needs the Hold that readTraced() takes. A line added there at another level
  // would escape it.
  if (traceHandle.enabled(8)) [[unlikely]]
    return readTraced(usesTables, fapId, coreId, counterIndex, featureId, subtractSnapshot);
  return readMounted(fapId, coreId, counterIndex, featureId, subtractSnapshot, usesTables);
}

CounterEntry AclCounterAccessor::readTraced(bool usesTables, FapId fapId, LocalCoreId coreId,
                                            U32 counterIndex, FeatureId featureId, bool subtractSnapshot) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, prefix, "readCounter", " featureId:", featureId);
  return readMounted(fapId, coreId, counterIndex, featureId, subtractSnapshot, usesTables);
}

CounterEntry AclCounterAccessor::readMounted(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                             FeatureId featureId, bool subtractSnapshot, bool usesTables) {
  // Points into features_, so it holds only until a collection changes or another feature takes
  // the slot.
  const Feature* feature = mounted(featureId, "readCounter");
  if (!feature) return {};
  if (usesTables) return readTables(fapId, coreId, counterIndex, *feature, subtractSnapshot);
  // The store's read holds the store wherever it calls out, and nothing of the accessor's is used after it.
  ShmemAccessor* store = feature->storeOfSource();
  return store ? store->readCounter(fapId, coreId, counterIndex, subtractSnapshot) : CounterEntry();
}

// Holds nothing: each line that it writes ends it, and the store's clear holds the store.
void AclCounterAccessor::clearCounters(FapId fapId, LocalCoreId coreId, FeatureId featureId, U32 startIndex,
                                       U32 numIndices) {
  const bool usesTables = toggleZodoAclCountersPlumoEnabled();
  const Feature* feature = mounted(featureId, "clearCounters");
  if (!feature) return;
  if (usesTables) return clearTables(fapId, coreId, *feature, startIndex, numIndices);
  // Without a store for the source there is nothing to clear, and the call does nothing.
  if (ShmemAccessor* store = feature->storeOfSource())
    store->clearCounters(fapId, coreId, startIndex, numIndices);
}

// The slot is the id modulo 64, so ids 3 and 67 would share slot 3. That is why the id is compared
// as well: a mismatch goes to remember(), which overwrites the slot. A feature that is not mounted
// is never cached and takes the slow path each time.
const AclCounterAccessor::Feature* AclCounterAccessor::mounted(FeatureId featureId, const char* operation) {
  const std::optional<Feature>& known = features_[featureId % features_.size()];
  return known && known->id == featureId ? &*known : remember(featureId, operation);
}

const AclCounterAccessor::Feature* AclCounterAccessor::remember(FeatureId featureId, const char* operation) {
  if (!counterMemInitializedHas(featureId)) {
    KIRO_TRACE(traceHandle, 8, prefix, operation, " Counter memory not initialized.");
    return nullptr;
  }
  const Counters::CrpsSource source = crpsSource(featureId);
  const U32 perEntry = countersPerEntry(featureId);
  const U32 perCore = countersPerCore(featureId);
  // A feature with 0 counters per entry gets 0 entries instead of a division by zero, and admits()
  // then refuses its indices. The store's pointer is not counted: shmemAccessor_ owns the store,
  // and removing it there empties this cache.
  return &features_[featureId % features_.size()].emplace(
      Feature{featureId, perEntry, perCore, perEntry ? perCore / perEntry : 0,
              CrpsCounters::memoryStorageTypeForFeature(featureId) == CrpsCounters::pktAndByte, source,
              shmemAccessor(source).get()});
}

void AclCounterAccessor::mountTables(const Kiro::Ptr<Corvane::EntityManager>& entityManager,
                                     FeatureId featureId, U32 maxNumFaps) {
  // Only the first feature finds the set empty and mounts the tables. Later ones are just added to
  // the set, and their maxNumFaps goes unused.
  if (counterMemInitialized_.empty()) {
    for (U32 chip = 0; chip < maxNumFaps; ++chip) {
      // In simulation there is no counter engine to size the current table.
      const bool simulated = std::getenv("SIMULATION_VMID") != nullptr;
      const FapId fapId(chip);
      const auto mount = [&](CrpsCounters::CountersTableType type, KiroWelk::KiroWelkType kind) {
        return mountHelper(entityManager, zodoStatus_, featureIdListPtr_, fapId, type, kind);
      };
      currentMemIs(fapId, mount(CrpsCounters::current, simulated ? KiroWelk::writer_ : KiroWelk::reader_));
      // Mounted as a writer even outside simulation, since clears write to the snapshot.
      snapshotMemIs(fapId, mount(CrpsCounters::snapshot, KiroWelk::writer_));
    }
  }
  // Comes after the tables, because membership in this set is what lets mounted() accept the
  // feature.
  counterMemInitializedIs(featureId);
}

void AclCounterAccessor::unmountTables(FeatureId featureId) {
  if (!counterMemInitializedHas(featureId)) {
    return KIRO_TRACE(traceHandle, 8, prefix, "doUnmountFeatureMem",
                      " counter memory not initialized for featureId", featureId);
  }
  // Removed before the test for emptiness, so that the last feature does not count itself as a
  // remaining user.
  counterMemInitializedDel(featureId);
  if (!counterMemInitialized_.empty()) return;
  const FapId end(zodoStatus_->numFaps());
  for (U32 chip = 0; chip < end.value(); ++chip) {
    // Each table leaves its collection before it is detached, so tablesOf() can no longer find it;
    // the pointers in this list keep it alive until then. A chip without a table gives null and is
    // skipped.
    for (const AclCountersMem::Ptr& table : {currentMemDel(FapId(chip)), snapshotMemDel(FapId(chip))}) {
      if (table) unmountHelper(table);
    }
  }
}

// Both tables of the chip must be mounted. If chip 3 is the first one asked for, tables_ grows to
// 4 slots, and slots 0 to 2 keep a null current, which marks them as not yet looked up. Callers
// turn away a null id first, since the chip number sizes the vector.
AclCounterAccessor::Tables AclCounterAccessor::tablesOf(FapId fapId) const {
  const U32 chip = fapId.value();
  if (chip < tables_.size() && tables_[chip].current)
    return {*tables_[chip].current, *tables_[chip].snapshot};
  const AclCountersMem* currMem = objectAt(currentMem_, fapId);
  AclCountersMem* snapMem = objectAt(snapshotMem_, fapId);
  KIRO_ASSERT(currMem);
  KIRO_ASSERT(snapMem);
  if (chip >= tables_.size()) tables_.resize(chip + 1);
  tables_[chip] = {currMem, snapMem};
  return {*currMem, *snapMem};
}

// Adds up one entry over the chosen cores. With 1000 counters per core and 2 per entry, entry 5 of
// core 1 is at offset 1010: its packets are there and its bytes at 1011.
KIRO_FLATTEN CounterEntry AclCounterAccessor::readTables(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                                         const Feature& feature,
                                                         bool subtractSnapshot) const {
  KIRO_TRACE(traceHandle, 8, prefix, "readCounter", " Reading counters from Welk for featureId ", feature.id);
  if (fapId.isNull()) {
    KIRO_TRACE(traceHandle, 8, prefix, "readCounter", " fapId is Null.");
    return {};
  }
  const Tables tables = tablesOf(fapId);
  const auto [first, end] = selectCores(*zodoStatus_, fapId, coreId);
  if (!feature.admits(counterIndex, "readCounter")) return {};

  // Each table's size is read once; a second look at the same table could move the first one's view.
  const std::span<const Mem::Word> current = tables.current.counts();
  // Without subtraction the span is empty, so that count() serves both kinds of read.
  const std::span<const Mem::Word> snapshot = !subtractSnapshot ? current.first(0)
                                              : &tables.snapshot == &tables.current
                                                  ? current
                                                  : tables.snapshot.counts();
  const auto count = [&](U64 offset) {
    return AclCountersMem::countIn(current, offset) - AclCountersMem::countIn(snapshot, offset);
  };
  U64 packets = 0;
  U64 bytes = 0;
  for (U32 core = first; core < end; ++core) {
    const U64 offset = feature.offset(core, counterIndex);
    packets += count(offset);
    // The byte count directly follows the packet count. A feature that counts packets only leaves
    // the bytes at 0.
    if (feature.countsBytes) bytes += count(offset + 1);
  }
  return {packets, bytes};
}

void AclCounterAccessor::clearTables(FapId fapId, LocalCoreId coreId, const Feature& feature, U32 startIndex,
                                     U32 numIndices) {
  if (fapId.isNull()) return KIRO_TRACE(traceHandle, 8, prefix, "clearCounters", " fapId is Null.");
  const auto [first, end] = selectCores(*zodoStatus_, fapId, coreId);
  const Tables tables = tablesOf(fapId);
  // Must precede the subtraction below, which would wrap if startIndex were beyond the entries.
  if (!feature.admits(startIndex, "clearCounters")) return;

  // Limits the range to the entries there are: with 512 entries, a start of 500 and 100 indices,
  // the end is 512. Comparing with the remainder keeps a huge numIndices from overflowing the sum.
  const U32 endIndex = startIndex + std::min(numIndices, feature.entries - startIndex);
  for (U32 core = first; core < end; ++core) {
    // Each core's counters form a block of their own, so each core needs its own copy.
    tables.snapshot.copyCounts(tables.current, feature.offset(core, startIndex),
                               feature.offset(core, endIndex));
  }
}

void AclCounterAccessor::mountStore(Counters::CrpsSource featureCrpsSource, FeatureId featureId,
                                    U32 maxNumFaps, bool snapshot) {
  if (counterMemInitializedHas(featureId)) {
    const Counters::CrpsSource old = crpsSource(featureId);
    if (old == featureCrpsSource) {
      return KIRO_TRACE(traceHandle, 7, U32(featureId), " already allocated to crpsSource ", old);
    }
    KIRO_TRACE(traceHandle, 7, "Cleaning up old crpsSource ", old);
    // Has to run before the new source is recorded, because unmountStore() looks up the old one in
    // crpsSource_ to decide whether its store can go.
    doUnmountFeatureMem(featureId);
  }
  KIRO_ASSERT(featureCrpsSource != Counters::notAllocated_);
  crpsSourceIs(featureId, featureCrpsSource);
  // A source has one store. A later feature of the same source reuses it, and its maxNumFaps and
  // snapshot are then ignored.
  if (!shmemAccessorHas(featureCrpsSource)) {
    shmemAccessorIs(featureCrpsSource, shmemAccessorFactory(counterEngineStatus_, zodoStatus_,
                                                            featureCrpsSource, maxNumFaps, snapshot));
  }
  counterMemInitializedIs(featureId);
}

void AclCounterAccessor::unmountStore(FeatureId featureId) {
  // Read by value before the entry is deleted, as the search for other users still needs it.
  const Counters::CrpsSource source = crpsSource(featureId);
  if (!counterMemInitializedHas(featureId)) {
    KIRO_TRACE(traceHandle, 8, prefix, "doUnmountFeatureMem", " featureId ", featureId, " crpsSource ",
               source, " ", source.sourceType());
    KIRO_ASSERT_AS(source == Counters::notAllocated_, "crpsSource( featureId ) == Counters::notAllocated_");
    return;
  }
  counterMemInitializedDel(featureId);
  crpsSourceDel(featureId);
  // The feature's own entry is already gone, so a match means another user. With two features on
  // one source, the first unmount stops here and the second releases the store.
  for (const auto& other : crpsSource_) {
    if (other.value == source) return;
  }
  KIRO_TRACE(traceHandle, 8, "Cleaning up counters mem as no other feature is using this crpsSource ",
             source);
  if (const Kiro::Ptr<ShmemAccessor> store = shmemAccessor(source)) store->cleanupCounterMem();
  shmemAccessorDel(source);
}

Kiro::Ptr<AclCounterAccessor> aclCounterAccessorFactory(
    const Kiro::String& snapshotName, const Kiro::Ptr<const CounterEngineStatus>& counterEngineStatus,
    const Kiro::Ptr<Status>& zodoStatus) {
  return Kiro::make<AclCounterAccessor>(snapshotName, counterEngineStatus, zodoStatus);
}

// The caches features_ and tables_ are left out, being derived from the collections listed here.
KIRO_TYPE(AclCounterAccessor) {
  type.factory(aclCounterAccessorFactory);
  KIRO_REFLECT(snapshotName, counterEngineStatus, zodoStatus, featureIdListPtr, currentMem, snapshotMem,
               counterMemInitialized, crpsSource, shmemAccessor, countersPerEntry, countersPerCore,
               initialized);
  KIRO_REFLECT(readCounter, clearCounters, doMountFeatureMem, doUnmountFeatureMem, handleInitialized);
}

}  // namespace Hardware::Zodo
