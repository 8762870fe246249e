// Reads and clears the counters of ACL-type features, which another process keeps in shared memory.
//
//   const auto accessor = aclCounterAccessorFactory("", engineStatus, status);
//   accessor->doMountFeatureMem(entityManager, source, FlexCounters::AclIngress_, numFaps, true);
//   const CounterEntry hits = accessor->readCounter(FapId(0), everyCore, rule, FlexCounters::AclIngress_,
//   true);
//
// A clear copies the current counts into a snapshot, which all accessors share and later reads subtract.
// The toggle ZodoAclCountersPlumo decides for the whole process where the counts are: in two tables
// for each chip (on), or in a counter store for each source (off). A feature that is not mounted, and
// an entry that does not exist, read as zeros.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "brontel/counters/AclCountersUtil.h"
#include "brontel/counters/ShmemAccessor.h"

namespace Hardware::Zodo {

class AclCounterAccessor : public Kiro::PtrInterface {
 public:
  using FeatureId = FlexCounters::FeatureId;

  AclCounterAccessor(Kiro::String snapshotName,
                     const Kiro::Ptr<const CounterEngineStatus>& counterEngineStatus,
                     const Kiro::Ptr<Status>& zodoStatus);

  KIRO_READ_ONLY(Kiro::String, snapshotName);
  KIRO_READ_ONLY(Kiro::Ptr<const CounterEngineStatus>, counterEngineStatus);
  KIRO_READ_ONLY(Kiro::Ptr<Status>, zodoStatus);
  KIRO_ATTRIBUTE(Kiro::Ptr<Counters::FeatureIdList>, featureIdListPtr);
  KIRO_COLLECTION(FapId, AclCountersMem::Ptr, currentMem);
  KIRO_COLLECTION(FapId, AclCountersMem::Ptr, snapshotMem);
  // The features that are mounted.
  KIRO_SET(FeatureId, counterMemInitialized);
  KIRO_COLLECTION(FeatureId, Counters::CrpsSource, crpsSource);
  KIRO_COLLECTION(Counters::CrpsSource, Kiro::Ptr<ShmemAccessor>, shmemAccessor);
  KIRO_COLLECTION(FeatureId, U32, countersPerEntry);
  KIRO_COLLECTION(FeatureId, U32, countersPerCore);
  KIRO_ATTRIBUTE(bool, initialized);

  CounterEntry readCounter(FapId fapId, LocalCoreId coreId, U32 counterIndex, FeatureId featureId,
                           bool subtractSnapshot);
  void clearCounters(FapId fapId, LocalCoreId coreId, FeatureId featureId, U32 startIndex, U32 numIndices);
  // Features share their tables, or their source's store: the first to be mounted says how many chips
  // there are, and the last to be unmounted releases the memory.
  void doMountFeatureMem(const Kiro::Ptr<Corvane::EntityManager>& entityManager,
                         const SourceAndFapType& srcAndFapType, FeatureId featureId, U32 maxNumFaps,
                         bool snapshot);
  void doUnmountFeatureMem(FeatureId featureId);
  void handleInitialized();

 private:
  struct Tables;

  // What the collections say of one mounted feature, gathered so that a read need not ask each of them.
  struct Feature {
    U64 offset(U32 core, U32 index) const { return U64(core) * perCore + U64(index) * perEntry; }
    bool admits(U32 index, const char* operation) const;
    ShmemAccessor* storeOfSource() const;

    FeatureId id;
    U32 perEntry;
    U32 perCore;
    U32 entries;  // in each core
    bool countsBytes;
    Counters::CrpsSource source;
    ShmemAccessor* store;
  };

  // readCounter() where it traces, and so may lose its last reference: it holds the accessor first. A quiet
  // read calls out to no one but the store, whose read holds the store.
  [[gnu::cold, gnu::noinline]] CounterEntry readTraced(bool usesTables, FapId fapId, LocalCoreId coreId,
                                                       U32 counterIndex, FeatureId featureId,
                                                       bool subtractSnapshot);
  CounterEntry readMounted(FapId fapId, LocalCoreId coreId, U32 counterIndex, FeatureId featureId,
                           bool subtractSnapshot, bool usesTables);
  // Null, after a trace, unless the feature is mounted.
  const Feature* mounted(FeatureId featureId, const char* operation);
  [[gnu::cold, gnu::noinline]] const Feature* remember(FeatureId featureId, const char* operation);

  void mountTables(const Kiro::Ptr<Corvane::EntityManager>& entityManager, FeatureId featureId,
                   U32 maxNumFaps);
  void unmountTables(FeatureId featureId);
  Tables tablesOf(FapId fapId) const;
  // Only for readCounter(), which holds the accessor wherever a line may be written.
  KIRO_INLINE_ON_CLANG CounterEntry readTables(FapId fapId, LocalCoreId coreId, U32 counterIndex,
                                               const Feature& feature, bool subtractSnapshot) const;
  void clearTables(FapId fapId, LocalCoreId coreId, const Feature& feature, U32 startIndex, U32 numIndices);

  void mountStore(Counters::CrpsSource featureCrpsSource, FeatureId featureId, U32 maxNumFaps, bool snapshot);
  void unmountStore(FeatureId featureId);

  // Every change of a collection passes through here, and may outdate what features_ remembers.
  template <class Attribute, class Key>
  void notify(Attribute attribute, const Key& key) {
    features_ = {};
    tables_.clear();
    PtrInterface::notify(attribute, key);
  }

  // A chip's two tables, found in the collections once rather than on every read.
  struct ChipTables {
    const AclCountersMem* current = nullptr;
    AclCountersMem* snapshot = nullptr;
  };

  std::array<std::optional<Feature>, 64> features_;  // by the low bits of the feature's number
  mutable std::vector<ChipTables> tables_;           // by chip number
};

Kiro::Ptr<AclCounterAccessor> aclCounterAccessorFactory(
    const Kiro::String& snapshotName, const Kiro::Ptr<const CounterEngineStatus>& counterEngineStatus,
    const Kiro::Ptr<Status>& zodoStatus);

}  // namespace Hardware::Zodo
