// From a feature to its sources, and from either to entries, engines, counters and bytes.
#include <algorithm>

#include "brontel/counters/model/CrpsAllocationInfo.h"
#include "brontel/counters/model/CrpsRecords.h"
#include "brontel/counters/model/CrpsSources.h"
#include "brontel/counters/model/CrpsTrace.h"
#include "brontel/counters/model/FeatureTable.h"
#include "platform/kiro/Immortal.h"

namespace Hardware::Zodo {
namespace {

using Counters::CrpsSource;
using enum FlexCounters::FeatureId;

// Banks 0 to 11 are large, with a size that depends on the chip revision; each bank after them
// holds 128 entries.
constexpr U32 numLargeTcamBanks = 12;
constexpr U32 numEntriesSmallTcamBank = 128;

// Lets Kiro::immortal build the allocation info by default construction, for
// sourceMaxNumEntries().
struct SharedAllocationInfo {
  const Kiro::Ptr<const CrpsCounters::CrpsAllocationInfo> info = CrpsCounters::crpsAllocationInfoFactory();
};

// A zero dividend gives 0, and a remainder costs one more unit: 2049 by 2048 gives 4096 / 2048 =
// 2.
U32 divideRoundingUp(U32 dividend, U32 divisor) {
  KIRO_ASSERT(divisor > 0);
  return (dividend + divisor - 1) / divisor;
}

// Checks the source id against those its type supports before it picks the storage type. A new id
// under iqm_, epni_ or irpp_ therefore has to be added to its assertion here, or the look-up
// fails.
CrpsCounters::CrpsSourceInfo infoOf(const CrpsSource& source) {
  using namespace CrpsSources;
  switch (source.sourceType()) {
    case Counters::iqm_:
      KIRO_ASSERT_AS(source == maxQueueSize || source == voq, "false && \"Unsupported iqm sourceId\"");
      break;
    case Counters::epni_:
      KIRO_ASSERT_AS(source == outLif || source == vsi, "false && \"Unsupported epni sourceId\"");
      break;
    case Counters::irpp_:
      KIRO_ASSERT_AS(source == pmf || source == pdp || source == qosMeter,
                     "false && \"Unsupported irpp sourceId\"");
      break;
    case Counters::egq_:
    case Counters::egqTm_:
    case Counters::other_:
      KIRO_ASSERT_AS(source.sourceId() == 0, "crpsSourceInfo.crpsSource() == source");
      break;
    default: KIRO_VERIFY_FAIL("false", "Unsupported crpsSourceType: ", source.sourceType());
  }
  if (source == maxQueueSize) return {source, CrpsCounters::qSize};
  return {source, source == sflowAccel ? CrpsCounters::pktOnlyDoubleEntry : CrpsCounters::pktAndByte};
}

}  // namespace

auto CrpsCounters::crpsSource(const CrpsSource& source) const -> CrpsSourceInfo { return infoOf(source); }

// Unlike egressQueueCrps(), these shorthands take nothing from the chip's row: each passes one
// fixed source to infoOf().
auto CrpsCounters::maxQueueSizeCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::maxQueueSize); }
auto CrpsCounters::ingressCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::voq); }
auto CrpsCounters::egressCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::egq); }
auto CrpsCounters::egressTmCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::egqTm); }
auto CrpsCounters::egressOutLifCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::outLif); }
auto CrpsCounters::egressVsiCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::vsi); }
auto CrpsCounters::ingressPmfCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::pmf); }
auto CrpsCounters::ingressPdpCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::pdp); }
auto CrpsCounters::ingressQosMeterCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::qosMeter); }
auto CrpsCounters::egressSflowAccelCrps() -> CrpsSourceInfo { return infoOf(CrpsSources::sflowAccel); }

// Uses the feature table alone, so the list holds the one source of the feature's row, whatever
// the chip. A feature without a row fails the assertion.
auto CrpsCounters::baseFeatureCrpsSourceList(FeatureId featureId) -> Kiro::Ptr<CrpsSourceList> {
  const CrpsFeatures::Row* feature = CrpsFeatures::find(featureId);
  KIRO_ASSERT_AS(feature, "0 && \"Invalid feature\"");
  auto list = crpsSourceListFactory();
  list->crpsSourceIs(feature->source);
  return list;
}

// Only QueueEgress_ can differ by chip, and only if the chip's row names a source for it. Callers
// that must respect that choice need this method and not baseFeatureCrpsSourceList().
auto CrpsCounters::featureCrpsSourceList(FeatureId featureId) const -> Kiro::Ptr<CrpsSourceList> {
  if (featureId != QueueEgress_ || !row_.egressQueueSource) return baseFeatureCrpsSourceList(featureId);
  auto list = crpsSourceListFactory();
  list->crpsSourceIs(*row_.egressQueueSource);
  return list;
}

// Has to follow the same override as featureCrpsSourceList(), or the storage type would be that of
// a source which the feature does not use on this chip.
auto CrpsCounters::egressQueueCrps() const -> CrpsSourceInfo {
  return row_.egressQueueSource ? infoOf(*row_.egressQueueSource) : egressQueueCrps_;
}

auto CrpsCounters::featureEngineDbBankSource(FeatureId featureId) -> EngineDbBankSource {
  return featureId == QosMeterIngress_ ? meterIngressSource : counterSource;
}

// SflowAccel_ is pktOnly here, while infoOf() gives its source pktOnlyDoubleEntry. The two are not
// interchangeable: countersPerEntryForMemoryStorageType() has no case for the second and fails on
// it.
auto CrpsCounters::memoryStorageTypeForFeature(FeatureId featureId) -> CounterStorageType {
  switch (featureId) {
    case MaxQueueSize_: return qSize;
    case SflowAccel_: return pktOnly;
    default: return pktAndByte;
  }
}

U32 CrpsCounters::countersPerEntryForMemoryStorageType(CounterStorageType type) {
  switch (type) {
    case pktAndByte: return 2;
    case pktOnly:
    case qSize: return 1;
    default: KIRO_VERIFY_FAIL("false", "Invalid counterStorageType ", type);
  }
}

U32 CrpsCounters::countersPerEntryForFeature(FeatureId featureId) {
  const U32 countersPerEntry = countersPerEntryForMemoryStorageType(memoryStorageTypeForFeature(featureId));
  KIRO_TRACE(crpsTraceHandle, 2, __func__, " featureId: ", featureId,
             " countersPerEntry: ", countersPerEntry);
  KIRO_VERIFY(countersPerEntry > 0, __func__, " invalid countersPerEntry: ", countersPerEntry);
  return countersPerEntry;
}

U8 CrpsCounters::numEntriesCrpsGroupSizeLayout(CrpsGroupSizeLayout layout) {
  switch (layout) {
    case groupLayoutOneEntry: return 1;
    case groupLayoutEnqDrop:
    case groupLayoutGreenRed: return 2;
    case groupLayoutThreeColor: return 3;
    case groupLayoutEnqDropDp:
    case groupLayoutTcLsbDrop: return 8;
    case groupLayoutPerPort: return 24;
    default: KIRO_FAIL("0 && \"Invalid crpsGroupSizeLayout\"");
  }
}

// The row's logicalEntries gives the logical count for this chip, and the storage type that
// follows from the attributes tells how many of them share a physical entry. With two to an entry,
// 5 logical entries need 3 physical ones, since 3 * 2 covers 5 and 2 * 2 does not.
U32 CrpsCounters::featureAttrNumEntries(FeatureId featureId, const FeatureAttributes& featureAttr) const {
  const CrpsFeatures::Row* feature = CrpsFeatures::find(featureId);
  KIRO_VERIFY_AS(feature, "false", "Invalid feature: ", featureId);
  const U32 numLogicalEntries = feature->logicalEntries(*this);
  // Counting packets alone is accepted for these two ACL features; with another feature the
  // attributes fail here, before they can affect the size.
  if (featureAttr.countMode() == FlexCounters::packetsOnly_) {
    KIRO_ASSERT(featureId == FlexCounters::FeatureId::AclIngress_ ||
                featureId == FlexCounters::FeatureId::AclEgressIpv6_);
  }
  const U32 numSubEntriesPerCrpsEntry =
      numSubEntriesPerCrpsEntryForStorageType(counterStorageTypeForFeature(featureId, featureAttr));
  const U32 numPhysicalEntries = divideRoundingUp(numLogicalEntries, numSubEntriesPerCrpsEntry);
  KIRO_ASSERT(numPhysicalEntries * numSubEntriesPerCrpsEntry >= numLogicalEntries);
  return numPhysicalEntries;
}

// Counts counters and not entries: 4096 entries of pktAndByte make 8192 counters.
U32 CrpsCounters::featureNumCountersPerCore(FeatureId featureId) const {
  return featureNumEntries(featureId) *
         countersPerEntryForMemoryStorageType(memoryStorageTypeForFeature(featureId));
}

// Scales by the largest core count: 8192 counters per core on two cores make 16384.
U32 CrpsCounters::featureNumCountersPerFap(FeatureId featureId) const {
  return maxNumCores() * featureNumCountersPerCore(featureId);
}

// Rounds up to whole engines: 5000 entries at 2048 per engine need 3. The capacity is that of a
// mini engine if the feature's source is egqTm, otherwise that of a regular one.
U8 CrpsCounters::numCrpsNeededPerCore(FeatureId featureId) const {
  const U32 entries = featureNumEntries(featureId);
  const auto sourceList = featureCrpsSourceList(featureId);
  const bool onMiniCrps = sourceList->crpsSourceHas(CrpsSources::egqTm);
  // One capacity is applied to the whole list, so a list that mixed egqTm with another source
  // could not be sized by the division below.
  if (onMiniCrps) KIRO_ASSERT(sourceList->crpsSources() == 1);
  const U32 entriesPerCrps = onMiniCrps ? numEntriesInMiniCrps() : numEntriesInRegularCrps();
  KIRO_ASSERT(entriesPerCrps > 0);
  return U8(divideRoundingUp(entries, entriesPerCrps));
}

// Takes the largest need of the supported features that use the source, not their sum: features of
// 1000 and 3000 entries give 3000. A source that no supported feature uses gives 0.
U32 CrpsCounters::sourceMaxNumEntries(const CrpsSource& source) const {
  bool found = false;
  U32 numEntries = 0;
  for (const auto& feature : Kiro::immortal<SharedAllocationInfo>().info->isSupportedCrpsFeatureEntries()) {
    // Asks for the chip's own list, so that an egress queue source set in the row is counted where
    // the feature really goes.
    if (!featureCrpsSourceList(feature.key)->crpsSourceHas(source)) continue;
    found = true;
    numEntries = std::max(numEntries, featureNumEntries(feature.key));
  }
  // Zero is a valid answer only when no feature matched. A matching feature without entries is an
  // error.
  if (found) {
    KIRO_VERIFY(numEntries > 0, "crpsSource = ", source, " fapRevMajor = ", fapRevMajor(),
                " numEntries = ", numEntries);
  }
  return numEntries;
}

// Gives 0 for a source without features, where maxEntry() fails instead.
U32 CrpsCounters::numCounters(const CrpsSource& source) const {
  const U32 numEntries = sourceMaxNumEntries(source);
  return numEntries * crpsSource(source).countersPerEntry();
}

// Entries are numbered from 0, so 4096 of them end at 4095. Without the assertion, an unused
// source would wrap round to the largest U32.
U32 CrpsCounters::maxEntry(const CrpsSource& source) const {
  const U32 numEntries = sourceMaxNumEntries(source);
  KIRO_ASSERT(numEntries > 0);
  return numEntries - 1;
}

U32 CrpsCounters::numEntriesLargeTcamBank(FapRevMajor fapRevMajor) {
  switch (fapRevMajor) {
    case majorArad_:
    case majorAradPlus_:
    case majorQumranAx_: return 1024;
    case majorJericho_:
    case majorJerichoPlus_:
    case majorJericho2_:
    case majorJericho2c_: return 2048;
    default: KIRO_VERIFY_FAIL("false", "Unhandled fapRevMajor ", fapRevMajor);
  }
}

// The bank is not compared with numTcamBanks(). numPdpEntries() relies on this when it asks about
// the bank just past the last.
U32 CrpsCounters::numEntriesTcamBank(U32 bank) const {
  return bank < numLargeTcamBanks ? numEntriesLargeTcamBank(fapRevMajor()) : numEntriesSmallTcamBank;
}

// Numbers the entries of all banks in one run, large banks first. With large banks of 2048, bank 3
// offset 5 is 3 * 2048 + 5 = 6149, and bank 13 offset 5 is 12 * 2048 + 1 * 128 + 5 = 24709.
U32 CrpsCounters::aclEntryOffset(U32 bank, U32 bankOffset) const {
  const U32 numEntries = numEntriesTcamBank(bank);
  KIRO_VERIFY(bankOffset < numEntries, "Bank offset ", bankOffset, " should be less than ", numEntries);
  const U32 largeBanks = std::min(bank, numLargeTcamBanks);
  return largeBanks * numEntriesTcamBank(0) + (bank - largeBanks) * numEntriesSmallTcamBank + bankOffset;
}

// Multiplies the size of bank 0, which is right only while the large banks are all alike; the loop
// asserts that. With banks of 1024 the result is 12288.
U32 CrpsCounters::numIngressAclEntries() const {
  const U32 numEntries = numEntriesTcamBank(0);
  for (U32 i = 1; i < numLargeTcamBanks; ++i) {
    KIRO_ASSERT_AS(numEntriesTcamBank(i) == numEntries, "numEntriesTcamBank( i ) == numEntries");
  }
  return numLargeTcamBanks * numEntries;
}
// The offset of the first entry past the last bank equals the number of entries in all the banks
// before it.
U32 CrpsCounters::numPdpEntries() const { return aclEntryOffset(numTcamBanks(), 0); }
// The same method, stopped at the first small bank: 24576 with large banks of 2048.
U32 CrpsCounters::numQosEntries() const { return aclEntryOffset(numLargeTcamBanks, 0); }

}  // namespace Hardware::Zodo
