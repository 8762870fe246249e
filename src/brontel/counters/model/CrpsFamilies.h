// The traits of each chip family. A family's numbers are a row in CrpsFamilies.cpp; its class overrides
// only the rules that differ. CrpsCounters::crpsCountersFactory() picks the class of a revision.
#pragma once

#include "brontel/counters/model/CrpsCounters.h"

namespace Hardware::Zodo {

// Arad and AradPlus: one core, and four engines with a FIFO each.
class AradCrpsCounters : public CrpsCounters {
 public:
  AradCrpsCounters();

  U32 smallestCrpsEngine(FeatureId) const override { return numEntriesInRegularCrps(); }
  U16 srcCfgValue(const CrpsSource& source, LocalCoreId coreId) const override;
  U16 groupSizeCfg(CrpsGroupSizeLayout layout) const override;
  U32 offsetBmapCfgValue(CrpsGroupSizeLayout layout) const override;
  U8 doNotCountFilterCfgValue(CrpsGroupSizeLayout layout) const override;
  CrpsGroupSizeLayout featureCounterGroupLayout(FeatureId featureId,
                                                const FeatureAttributes& featureAttr) const override;
  CrpsId egressQueueCrpsId() const override { return egressCrpsId(); }
  bool isStaticCrpsSource(const CrpsSource& source) const override;
  SchanAddressInfo crpsPrefetchHeadAddressInfo(U32 fifoId) const override;
  U16 fapLocalFifoIdForCrps(LocalCoreId localCoreId, CrpsId crpsId) const override;
  U32 numEntriesInCrps(CrpsId) const override { return numEntriesInRegularCrps(); }
};

// One pool of engines for all cores, ending in the mini engines of the egress traffic manager.
class JerichoCrpsCounters : public CrpsCounters {
 public:
  JerichoCrpsCounters();

  KIRO_CONSTANTS((U32, numCountableEedbBanksForTunnel, 2));
  U32 numOutlifsPerBank() const { return 2 * eedbBankSize(); }

  U32 smallestCrpsEngine(FeatureId featureId) const override;
  U16 srcCfgValue(const CrpsSource& source, LocalCoreId coreId) const override;
  U16 groupSizeCfg(CrpsGroupSizeLayout layout) const override;
  U32 offsetBmapCfgValue(CrpsGroupSizeLayout layout) const override;
  U8 doNotCountFilterCfgValue(CrpsGroupSizeLayout layout) const override;
  CrpsGroupSizeLayout featureCounterGroupLayout(FeatureId featureId,
                                                const FeatureAttributes& featureAttr) const override;
  U32 srcCountModeCfgForCounterStorageType(CounterStorageType type) const override;
  U16 numSubEntriesPerFifoEntryForStorageType(CounterStorageType type) const override;
  CrpsId egressQueueCrpsId() const override { return egressTmCrpsId(); }
  U32 eedbTunnelOutLifEnd() const override;
  bool isEgqTmCrps(CrpsId crpsId) const override { return crpsId >= egressTmCrpsId(); }
  bool isStaticCrpsSource(const CrpsSource& source) const override;
  SchanAddressInfo crpsPrefetchHeadAddressInfo(U32 fifoId) const override;
  U16 fapLocalFifoIdForCrps(LocalCoreId localCoreId, CrpsId crpsId) const override;
  U32 numEntriesInCrps(CrpsId crpsId) const override;

 protected:
  explicit JerichoCrpsCounters(const CrpsFamilyRow& row);
};

class JerichoPlusCrpsCounters : public JerichoCrpsCounters {
 public:
  JerichoPlusCrpsCounters();

  U32 epniCounter1BaseOutLif() const override;

 protected:
  explicit JerichoPlusCrpsCounters(const CrpsFamilyRow& row) : JerichoCrpsCounters(row) {}
};

class QumranAxCrpsCounters : public JerichoPlusCrpsCounters {
 public:
  QumranAxCrpsCounters();

  U32 featureAttrNumEntries(FeatureId featureId, const FeatureAttributes& featureAttr) const override;
};

// A pool of engines for each core, in three sizes. Some can meter, and all expand metadata.
class Jericho2CrpsCounters : public CrpsCounters {
 public:
  Jericho2CrpsCounters();

  // The statistics interfaces of the sources in the ingress and the egress pipeline.
  KIRO_CONSTANTS((U8, aclIngressIrppInterface, 6), (U8, irppBInterface, 3),
                 (U8, egressTunnelEtppInterface, 4), (U8, etppBInterface, 5));

  U32 smallestCrpsEngine(FeatureId featureId) const override;
  bool isCrpsPoolPerCore() const override { return true; }
  U16 srcCfgValue(const CrpsSource& source, LocalCoreId coreId) const override;
  U16 statIfCfgValue(const CrpsSource& source) const override;
  U16 groupSizeCfg(CrpsGroupSizeLayout layout) const override;
  U64 metaDataMask(FeatureId featureId) const override;
  CrpsGroupSizeLayout featureCounterGroupLayout(FeatureId featureId,
                                                const FeatureAttributes& featureAttr) const override;
  EngineDbBankIndex engineDbBankIndex(CrpsId crpsId) const override;
  U8 engineDbBankSourceCfg(EngineDbBankSource source, CrpsId crpsId) const override;
  U32 countModeCfgForCounterStorageType(CounterStorageType type) const override;
  bool scanClearOnReadEnable(FeatureId featureId) const override {
    return featureId != FeatureId::SflowAccel_;
  }
  U32 clearOnOverflow(CrpsOverflowBehavior behavior) const override;
  U32 overflowResetValue(CrpsOverflowBehavior behavior) const override;
  U32 scanModeCfg(bool sequential, bool algorithmic) const override { return sequential + 2 * algorithmic; }
  U32 expansionDataOffsetCfg(FeatureId featureId, U32 metadata) const override;
  bool expansionDataAdmissionCfg(FeatureId featureId, U32 metadata) const override;
  ExpansionSelectionCfg expansionSelectionCfg(FeatureId featureId) const override;
  EtppExpansionSelectionCfg etppExpansionSelectionCfg(FeatureId featureId) const override;
  bool isDynamicExpansion(FeatureId featureId) const override;
  U8 phyAddressExceedMaskCfg(FeatureId featureId) const override {
    return featureId == FeatureId::SflowAccel_ ? 0 : 16;
  }
  CrpsId egressQueueCrpsId() const override { return egressTmCrpsId(); }
  bool isReservedCrps(CrpsId crpsId) const override;
  bool isMeteringSupported(CrpsId crpsId) const override;
  bool isStaticCrpsSource(const CrpsSource& source) const override;
  U32 featureAttrNumEntries(FeatureId featureId, const FeatureAttributes& featureAttr) const override;
  SchanAddressInfo crpsPrefetchHeadAddressInfo(U32 fifoId) const override;
  U16 fapLocalFifoIdForCrps(LocalCoreId localCoreId, CrpsId crpsId) const override;
  U16 coreLocalFifoIdForCrps(CrpsId crpsId) const override;
  U32 fifoIdToChannel(U32 fifoId) const override;
  U32 numEntriesInCrps(CrpsId crpsId) const override;
  U32 numIngressPerIntfProtocolEntries() const override { return 768; }

 protected:
  explicit Jericho2CrpsCounters(const CrpsFamilyRow& row);
};

// Jericho2c and the revisions after it.
class Jericho2cCrpsCounters : public Jericho2CrpsCounters {
 public:
  Jericho2cCrpsCounters();

  bool isReservedCrps(CrpsId crpsId) const override;
};

}  // namespace Hardware::Zodo
