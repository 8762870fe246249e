// The traits factory, and what the base class answers for a family that has nothing of its own to say.
#include "brontel/counters/ZodoCrpsCounters.h"

#include "brontel/counters/model/FeatureTable.h"
#include "brontel/counters/model/PerRevision.h"
#include "platform/kiro/Assert.h"

namespace Hardware::Zodo {
namespace {

using enum FlexCounters::FeatureId;

CrpsCounters::PtrConst makeTraits(FapRevMajor fapRevMajor) {
  switch (fapRevMajor) {
    case majorArad_:
    case majorAradPlus_: return Kiro::make<AradCrpsCounters>();
    case majorJericho_: return Kiro::make<JerichoCrpsCounters>();
    case majorJerichoPlus_: return Kiro::make<JerichoPlusCrpsCounters>();
    case majorQumranAx_: return Kiro::make<QumranAxCrpsCounters>();
    case majorJericho2_: return Kiro::make<Jericho2CrpsCounters>();
    case majorJericho2c_:
    case majorJericho2cPlus_:
    case majorQumran2a_: return Kiro::make<Jericho2cCrpsCounters>();
    default: KIRO_VERIFY_FAIL("false", "Unsupported fapRevMajor ", fapRevMajor);
  }
}

}  // namespace

CrpsCounters::PtrConst CrpsCounters::crpsCountersFactory(FapRevMajor fapRevMajor) {
  return onePerRevision<const CrpsCounters>(fapRevMajor, makeTraits);
}

CrpsCounters::CrpsCounters() : CrpsCounters(baseRow, Kiro::make<FifoDmaCmicInfo>()) {}

CrpsCounters::CrpsCounters(const CrpsFamilyRow& row, Kiro::Ptr<const FifoDmaCmicInfo> cmicInfo)
    : row_(row), cmicInfo_(std::move(cmicInfo)) {}

CrpsCounters::IpCounters CrpsCounters::ipCounters() const { return {}; }

U32 CrpsCounters::smallestCrpsEngine(FeatureId) const { KIRO_FAIL("false"); }
U16 CrpsCounters::srcCfgValue(const CrpsSource&, LocalCoreId) const { return 0; }
U16 CrpsCounters::statIfCfgValue(const CrpsSource&) const {
  KIRO_FAIL("false && \"Not implemented in the base class\"");
}
U16 CrpsCounters::groupSizeCfg(CrpsGroupSizeLayout) const { return 0; }
U32 CrpsCounters::offsetBmapCfgValue(CrpsGroupSizeLayout) const { return 0; }
U8 CrpsCounters::doNotCountFilterCfgValue(CrpsGroupSizeLayout) const { return 0; }
U64 CrpsCounters::metaDataMask(FeatureId) const { return 0; }

auto CrpsCounters::featureCounterGroupLayout(FeatureId featureId, const FeatureAttributes&) const
    -> CrpsGroupSizeLayout {
  switch (featureId) {
    case QosIngress_: return groupLayoutGreenRed;
    case QosTrTcmIngress_: return groupLayoutThreeColor;
    case QueueIngress_: return groupLayoutEnqDrop;
    default:
      KIRO_VERIFY_AS(
          CrpsFeatures::find(featureId) && !CrpsFeatures::has(featureId, CrpsFeatures::familyLayout), "false",
          "Invalid feature ", featureId);
      return groupLayoutOneEntry;
  }
}

auto CrpsCounters::engineDbBankIndex(CrpsId) const -> EngineDbBankIndex { KIRO_FAIL("false"); }
U8 CrpsCounters::engineDbBankSourceCfg(EngineDbBankSource, CrpsId) const { return 0; }

auto CrpsCounters::counterStorageTypeForFeature(FeatureId featureId,
                                                const FeatureAttributes& featureAttr) const
    -> CounterStorageType {
  switch (featureAttr.countMode()) {
    case FlexCounters::featureDefault_:
      return featureId == SflowAccel_ ? pktOnlyDoubleEntry : memoryStorageTypeForFeature(featureId);
    case FlexCounters::packetsOnly_:
      KIRO_ASSERT(featureId != FlexCounters::FeatureId::MaxQueueSize_);
      return pktOnlyDoubleEntry;
    default: KIRO_VERIFY_FAIL("false", "Unsupported countMode: ", featureAttr.countMode());
  }
}

U32 CrpsCounters::countModeCfgForCounterStorageType(CounterStorageType type) const {
  switch (type) {
    case pktOnlyDoubleEntry:
      KIRO_ASSERT(fapRevMajor() != FapRevMajor::majorArad_ && fapRevMajor() != FapRevMajor::majorAradPlus_);
      return 1;
    case pktOnly: return 1;
    case pktAndByte: return 0;
    case qSize: return 3;
    default: KIRO_VERIFY_FAIL("false", "Unsupported counterStorageType: ", type);
  }
}

U32 CrpsCounters::countModeCfg(FeatureId featureId, const FeatureAttributes& featureAttr) const {
  return countModeCfgForCounterStorageType(counterStorageTypeForFeature(featureId, featureAttr));
}

U32 CrpsCounters::srcCountModeCfgForCounterStorageType(CounterStorageType) const {
  KIRO_VERIFY_FAIL("false", "srcCountMode not supported on ", fapRevMajor());
}

U32 CrpsCounters::srcCountModeCfg(FeatureId featureId, const FeatureAttributes& featureAttr) const {
  return srcCountModeCfgForCounterStorageType(counterStorageTypeForFeature(featureId, featureAttr));
}

U16 CrpsCounters::numSubEntriesPerFifoEntryForStorageType(CounterStorageType) const { return 1; }
bool CrpsCounters::scanClearOnReadEnable(FeatureId) const { return true; }

auto CrpsCounters::crpsOverflowBehavior(FeatureId featureId) const -> CrpsOverflowBehavior {
  return featureId == SflowAccel_ ? resetToZero : stuckAtAllOnes;
}

U32 CrpsCounters::clearOnOverflow(CrpsOverflowBehavior) const { KIRO_FAIL("false"); }
U32 CrpsCounters::overflowResetValue(CrpsOverflowBehavior) const { KIRO_FAIL("false"); }
U32 CrpsCounters::scanModeCfg(bool, bool) const { return 0; }

U32 CrpsCounters::expansionDataOffsetCfg(FeatureId, U32) const { return 0; }
bool CrpsCounters::expansionDataAdmissionCfg(FeatureId, U32) const { return true; }
auto CrpsCounters::expansionSelectionCfg(FeatureId) const -> ExpansionSelectionCfg { return {}; }
auto CrpsCounters::etppExpansionSelectionCfg(FeatureId) const -> EtppExpansionSelectionCfg { return {}; }
auto CrpsCounters::erppExpansionSelectionCfg(FeatureId) const -> ErppExpansionSelectionCfg { return {}; }
bool CrpsCounters::isDynamicExpansion(FeatureId) const { return false; }
U8 CrpsCounters::phyAddressExceedMaskCfg(FeatureId) const { return 0; }

bool CrpsCounters::isReservedCrps(CrpsId) const { return false; }
bool CrpsCounters::isMeteringSupported(CrpsId) const { return false; }
bool CrpsCounters::isEgqTmCrps(CrpsId) const { return false; }
bool CrpsCounters::isStaticCrpsSource(const CrpsSource&) const { return false; }
U32 CrpsCounters::numEntriesInCrps(CrpsId) const { return 0; }

auto CrpsCounters::crpsPrefetchHeadAddressInfo(U32 fifoId) const -> SchanAddressInfo {
  requireFifo(fifoId);
  return {};
}

U16 CrpsCounters::fapLocalFifoIdForCrps(LocalCoreId, CrpsId) const { return 0; }

U16 CrpsCounters::coreLocalFifoIdForCrps(CrpsId crpsId) const {
  KIRO_ASSERT((!(isCrpsPoolPerCore_)));
  constexpr LocalCoreId everyCore(LocalCoreId::max());
  return fapLocalFifoIdForCrps(everyCore, crpsId);
}

void CrpsCounters::requireCrps(CrpsId crpsId) const {
  KIRO_ASSERT_AS(crpsId.value() < numCrps(), "crpsId >= Counters::CrpsId::min() && crpsId < numCrps()");
}

void CrpsCounters::requireFifo(U32 fifoId) const { KIRO_ASSERT(fifoId < numFifo()); }

U64 CrpsCounters::prefetchPeriodNumClockCycles(const U64& prefetchPeriodUs, const U64& chipFreq) const {
  KIRO_VERIFY(chipFreq >= 100'000'000, "chipFreq is ", chipFreq, " but must be >= 100'000'000Hz");
  const U64 prefetchNumClockCycles = chipFreq / 1'000'000 * prefetchPeriodUs;
  KIRO_ASSERT(prefetchNumClockCycles > 0);
  return prefetchNumClockCycles;
}

U64 CrpsCounters::prefetchNumPeriods(const U64& masterPeriodUs, const U64& prefetchPeriodUs) const {
  KIRO_VERIFY(masterPeriodUs > 0, "the master period must not be 0");
  KIRO_VERIFY(prefetchPeriodUs % masterPeriodUs == 0, "the requested prefetch period of ", prefetchPeriodUs,
              " cannot be achieved exactly with a master period of ", masterPeriodUs);
  const U64 prefetchNumPeriods = prefetchPeriodUs / masterPeriodUs;
  KIRO_ASSERT(prefetchNumPeriods > 0);
  return prefetchNumPeriods;
}

}  // namespace Hardware::Zodo
