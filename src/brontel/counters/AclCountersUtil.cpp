/*
 * Lists the features whose counters map directly to TCAM entries, and mounts and releases the
 * shared tables that hold them. mountHelper() mounts a table by name, fetches it as a typed entity
 * and, for a writer, resizes it to what tableSize() finds. unmountHelper() cleans up and detaches
 * through the same control object.
 */
#include "brontel/counters/AclCountersUtil.h"

#include <algorithm>

#include "platform/kiro/Assert.h"

namespace Hardware::Zodo {
namespace {

// Takes the largest need, not the sum, because the features share one table: needs of 4096 and
// 8192 give 8192. An empty list gives 0.
U32 tableSize(const Status::PtrConst& status, const Counters::FeatureIdList& features) {
  U32 largest = 0;
  for (const auto& feature : features.featureIdEntries()) {
    largest =
        std::max(largest, maxForFapRevMajors(status, fapTypeUnknown_, [&](FapRevMajor revision) {
                   return CrpsCounters::crpsCountersFactory(revision)->featureNumCountersPerFap(feature.key);
                 }));
  }
  return largest;
}

}  // namespace

Kiro::Ptr<Counters::FeatureIdList> directTcamMappedFeatureIdList() {
  using namespace FlexCounters;
  Kiro::Ptr<Counters::FeatureIdList> list = Counters::featureIdListFactory();
  for (const FeatureId feature :
       {AclIngress_, PbrIngress_, AclEgress_, AclEgressIpv6_, Tarvo_, DirectTcamIngress_, PdpIngress_}) {
    list->featureIdIs(feature);
  }
  return list;
}

AclCountersMem::Ptr mountHelper(const Kiro::Ptr<Corvane::EntityManager>& entityManager,
                                const Status::PtrConst& status,
                                const Kiro::Ptr<const Counters::FeatureIdList>& featureIdList, FapId fapId,
                                CrpsCounters::CountersTableType tableType, KiroWelk::KiroWelkType mountKind) {
  const auto manager = KiroSharedMem::getEntityManager(entityManager);
  const Kiro::String name =
      CrpsCounters::counterTableNameFromTableName(tableType, fapId, "directTcamMappedCounters");
  // Must come before getEntity(), which fetches the table under the same name.
  manager->doMount(name, "Hardware::Zodo::AclCountersMem", KiroWelk::MountInfo(false, mountKind));
  AclCountersMem::Ptr aclCountersMem = manager->getEntity<AclCountersMem>(name);
  KIRO_ASSERT(aclCountersMem);
  if (mountKind == KiroWelk::writer_)
    aclCountersMem->aclCounterControl()->resize(tableSize(status, *featureIdList));
  return aclCountersMem;
}

void unmountHelper(const AclCountersMem::Ptr& aclCountersMem) {
  KIRO_ASSERT(aclCountersMem);
  aclCountersMem->aclCounterControl()->cleanupAndDetach();
}

}  // namespace Hardware::Zodo
