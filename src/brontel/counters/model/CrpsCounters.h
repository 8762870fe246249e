// The traits of a chip family's counter processors (CRPS engines): how they are built, fed, programmed
// and sized. The base class answers defaults; CrpsFamilies.h has the families.
//
//   const CrpsCounters::PtrConst traits = CrpsCounters::crpsCountersFactory(majorJericho2_);
//   const U32 engines = traits->numCrpsNeededPerCore(FlexCounters::AclIngress_);
//
// A question about a source, feature, engine or revision that the family lacks is the caller's mistake
// and stops the process. Most nested types are defined in this folder's other headers;
// ZodoCrpsCounters.h includes them all.
#pragma once

#include "brontel/counters/FifoDmaConstants.h"
#include "brontel/counters/model/CrpsFamilyRow.h"
#include "platform/chip/Ids.h"
#include "platform/counters/CrpsSource.h"
#include "platform/counters/FeatureAttributes.h"

namespace Hardware::Zodo {

// These two classes appear below only behind a Ptr, so a declaration is enough and their headers
// need not be included.
class FapRevMajorList;
class Status;

// An answer comes in layers. A family may override the virtual method; otherwise the method reads
// the family's row, and where an optional field of the row is empty it gives a stored value. The
// non-virtual methods compute from the virtual ones, so a change to numFifo() in a family also
// moves hostmemSizePerFap() and hostmemOffset(). Code in this class should therefore call the
// getters and not read row_ where an override matters.
class CrpsCounters : public Kiro::PtrInterface {
 public:
  using PtrConst = Kiro::Ptr<const CrpsCounters>;
  using CrpsId = Counters::CrpsId;
  using CrpsSource = Counters::CrpsSource;
  using FeatureAttributes = Counters::FeatureAttributes;
  using FeatureId = FlexCounters::FeatureId;

  // maxEgressEntryType below names the last enumerator, so a type added at the end must be entered
  // there too.
  KIRO_NESTED_ENUM(EgressEntryType, egressCountQueue, egressAclMlag, egressMtu, egressAclAggregate,
                   egressMcastRoutedTtl1, egressAclReserved, egressAclPerRule, egressDefaultDrop, egressEcn,
                   egressCountQueueReservedPorts);
  // Where each kind of egress ACL entry pointer starts.
  KIRO_NESTED_ENUM(EgActAcePtr, mlagBase = 0, mtu = 88, egAclAggregate = 89, egMcastRoutedTtl1 = 90,
                   reservedBase = 91, egAclPerRuleBase = 128, defaultDrop = 4095);
  // The layout says what tells the entries of one group apart. numEntriesCrpsGroupSizeLayout gives
  // the group's size, and groupSizeCfg gives the code for the engine, which need not equal that
  // size.
  KIRO_NESTED_ENUM(CrpsGroupSizeLayout, groupLayoutOneEntry, groupLayoutEnqDrop, groupLayoutGreenRed,
                   groupLayoutThreeColor, groupLayoutIpv4v6Mpls, groupLayoutEnqDropDp, groupLayoutTcLsbDrop,
                   groupLayoutPerPort);
  // Only pktOnlyDoubleEntry puts two sub-entries into one engine entry; see
  // numSubEntriesPerCrpsEntryForStorageType.
  KIRO_NESTED_ENUM(CounterStorageType, pktOnly, pktOnlyDoubleEntry, pktAndByte, qSize);
  // numCounterTypes, numAdmissionResults and numDestClasses below repeat the number of enumerators
  // of this type and the next two. Whoever adds an enumerator must change the constant as well.
  KIRO_NESTED_ENUM(CounterType, pktCounter, byteCounter);
  KIRO_NESTED_ENUM(AdmissionResult, enq, drop);
  KIRO_NESTED_ENUM(DestinationClass, unicast, multicast);
  KIRO_NESTED_ENUM(CountersTableType, current, snapshot);
  // crpsOverflowBehavior chooses one for a feature, and clearOnOverflow and overflowResetValue
  // translate it into two settings that belong together.
  KIRO_NESTED_ENUM(CrpsOverflowBehavior, resetToZero, resetToOne, stuckAtAllOnes);
  // featureEngineDbBankSource chooses one for a feature without regard to the family. The code for
  // it depends on family and engine and comes from engineDbBankSourceCfg.
  KIRO_NESTED_ENUM(EngineDbBankSource, counterSource, meterIngressSource, meterEgressSource);

  // A source, and the form in which its counters are stored.
  class CrpsSourceInfo : public Kiro::Value<CrpsSourceInfo> {
   public:
    KIRO_VALUE(CrpsSourceInfo, (CrpsSource, crpsSource), (CounterStorageType, counterStorageType));

    U32 countersPerEntry() const { return countersPerEntryForMemoryStorageType(counterStorageType_); }
    // One counter in an entry gives 2, two counters give 4.
    U8 counterResolution() const { return U8(2 * countersPerEntry()); }
  };

  // CrpsRecords.h
  class CrpsSourceList;
  class FapAndCrpsSource;
  class SchanAddressInfo;
  class EngineDbBankIndex;

  // CrpsMetadata.h
  class IrppMetadata;
  class ErppMetadata;
  class EtppMetadata;
  class OffsetBmapValue;
  class ExpansionSelectionCfg;
  class EtppExpansionSelectionCfg;
  class ErppExpansionSelectionCfg;
  class IpCounters;

  // QueueCounters.h
  class IngressQueueCounters;
  class IngressMaxQueueSizeCounters;
  class EgressTmQueueCounters;
  class EgressTmMtuCounters;

  // EgressEntryKinds.h
  class EgAclCounterBase;
  class EgressEntryInfo;
  class EgressQueueCountersBase;
  class EgressQueueCounters;
  class EgressQueueReservedPortsCounters;
  class EgressQueueAllCounters;
  class EgressAclMlagCounters;
  class EgressMtuCounters;
  class EgressAclAggregateCounters;
  class EgressMcastRoutedTtl1Counters;
  class EgressAclDefaultDropCounters;
  class EgressAclReservedRegion;
  class EgressAclPerRuleCounters;
  class EgressEcnCounters;

  // EgressEntryRangeMap.h
  class EgressEntryRange;
  class EgressEntryRangeMap;

  // CrpsAllocationInfo.h
  class CrpsAllocationInfo;

  // Makes an object of the base class itself. A family passes its own row to the protected
  // constructor instead.
  CrpsCounters();

  // The one object of that revision, made on first use.
  static PtrConst crpsCountersFactory(FapRevMajor fapRevMajor);
  static Kiro::Ptr<CrpsSourceList> crpsSourceListFactory();
  static Kiro::Ptr<CrpsAllocationInfo> crpsAllocationInfoFactory();
  // The layout depends on the revision alone, which is why the egressEntry methods below are
  // static and take the revision too.
  static Kiro::Ptr<EgressEntryRangeMap> egressEntryRangeMapFactory(FapRevMajor fapRevMajor);

  // clang-format off
  KIRO_CONSTANTS(
      (fifoDmaName), (U64, blockId, 35), (U32, counterWidthInBytes, 8),
      (U32, numCounterTypes, 2), (U32, numAdmissionResults, 2), (U32, numDestClasses, 2),
      (U32, trafficClasses, 8), (U32, trafficClassesInEgqTm, 4), (U32, dropPrecedences, 4),
      (U32, maxUsedFapPorts, 252), (U32, maxEgressEntryType, egressCountQueueReservedPorts),

      (U32, egAclMlagBaseAcePtr, mlagBase), (U32, egReservedBaseAcePtr, reservedBase),
      (U32, egAclPerRuleBaseAcePtr, egAclPerRuleBase), (U32, egDropAcePtr, defaultDrop),
      (U32, egAcePtrCounters, 4096), (U32, egqPpCounterProfileValue, 4), (U32, egqQpCounterProfileValue, 5),

      (U32, erppCounterPtrNull, 0), (U32, irppCounterBaseDefault, 0), (U32, irppPmfIPv4CounterBase, 0),
      (U32, irppVsiIPv4CounterBase, 0), (U32, irppCounterBaseMax, 0x1fffff),

      (U32, counterLifInvalid, 0), (U32, counterLifNotInRange, 1), (U32, counterLifInRange0, 2),
      (U32, counterLifInRange1, 3),
      (U32, ihpCounterSourceLifOutermost, 0), (U32, ihpCounterSourceLif0, 1), (U32, ihpCounterSourceLif1, 2),
      (U32, ihpCounterSourceLif2, 3), (U32, ihpCounterSourceNull, 4),
      (U32, epniCounterSourceNull, 0), (U32, epniCounterSourceLif0, 1), (U32, epniCounterSourceLif1, 2),
      (U32, epniCounterSourceLif2, 3), (U32, epniCounterSourceLifOutermost, 4),

      (U32, numVlanEntries, 4096), (U32, numVlanTcEntries, 32768),
      (U32, numSviIngressEntries, 8192), (U32, numSviEgressEntries, 4096),
      (U32, numVsiProtocolEntries, 12288), (U32, numMplsLfibEntries, 32768), (U32, numMcastEntries, 32768),
      (U32, numQosMeterIngressEntries, 32768), (U32, numSampledFlowTrackingEntries, 16384),
      (U32, numSflowAccelEntries, 8192),
      (U32, numDecapGroupEntries, 16384), (U32, decapGroupInLifTableBank, 3), (U32, maxDecapGroupSoid, 65535),
      (U32, numVtepDecapEntries, 4096),

      (CrpsId, egressCrpsId, 1),
      (U32, irppCounterModeNoAction, 3), (U32, irppCounterModePmf, 3), (U32, irppCounterModeLif, 2),
      (U32, irppCounterModeVsi, 1), (U32, irppCounterModeTm, 0),

      (U32, hostmemEntries, 16384), (U32, maxHostmemEntry, hostmemEntries() - 1), (U8, wordSize, 4));
  // clang-format on

  static Kiro::String fifoDmaName() { return "FifoDmaCounters"; }
  static Kiro::String shmemPrefix() { return "ZodoQueueCounters"; }
  // With the printf arguments current, 3 and abc this gives current-fap03-abc. A chip number below
  // 10 is padded to two digits, so a reader must build the name with the same format.
  static Kiro::String tableFormatStr() { return "%s-fap%02d-%s"; }
  // With 3, abc and 1 this gives fap03-abc1. Nothing separates the last two parts, so a text that
  // ends in a digit would make the name ambiguous.
  static Kiro::String shmemSuffixFormatStr() { return "fap%02d-%s%d"; }
  static Kiro::String indexShmemSuffixFormatStr() { return "fap%02d-fifo%02d"; }
  static Kiro::String currentTablePrefix() { return "current"; }
  static Kiro::String snapshotTablePrefix() { return "snapshot"; }
  // It ends in its own hyphen, unlike the two table prefixes, whose hyphen comes from
  // tableFormatStr. Put before an index suffix it gives a name such as indexMap-fap03-fifo07.
  static Kiro::String indexShmemPrefix() { return "indexMap-"; }

  // The sources, some under two names.
  static CrpsSourceInfo maxQueueSizeCrps();
  static CrpsSourceInfo ingressCrps();
  static CrpsSourceInfo egressCrps();
  // The same source as egressCrps(), so memory or engines must not be planned for both.
  static CrpsSourceInfo egressPmfCrps() { return egressCrps(); }
  static CrpsSourceInfo egressTmCrps();
  static CrpsSourceInfo egressOutLifCrps();
  static CrpsSourceInfo egressVsiCrps();
  // irpp0, irpp1 and irpp2 are further names of the PMF, PDP and QoS meter sources, in that order.
  // Code that goes through the sources must use one name of each pair, or it handles a source
  // twice.
  static CrpsSourceInfo irpp0Crps() { return ingressPmfCrps(); }
  static CrpsSourceInfo ingressPmfCrps();
  static CrpsSourceInfo irpp1Crps() { return ingressPdpCrps(); }
  static CrpsSourceInfo ingressPdpCrps();
  static CrpsSourceInfo irpp2Crps() { return ingressQosMeterCrps(); }
  static CrpsSourceInfo ingressQosMeterCrps();
  static CrpsSourceInfo egressSflowAccelCrps();

  IpCounters ipCounters() const;
  // The reference is to the member itself: copy the pointer if it must survive a call of
  // cmicInfoIs or the end of this object.
  const Kiro::Ptr<const FifoDmaCmicInfo>& cmicInfo() const { return cmicInfo_; }
  // Not const, so it cannot be called through the pointer that crpsCountersFactory returns.
  void cmicInfoIs(Kiro::Ptr<const FifoDmaCmicInfo> value) { cmicInfo_ = std::move(value); }

  // What each block adds to a packet's length, in bytes.
  virtual S32 ingressCounterCompensation() const { return row_.ingressCounterCompensation; }
  virtual S32 egressCounterCompensation() const { return row_.egressCounterCompensation; }
  virtual S32 egressCpuCounterCompensation() const { return row_.egressCpuCounterCompensation; }
  virtual S32 egressSoftwareCounterCompensation() const { return row_.egressSoftwareCounterCompensation; }
  virtual U32 iqmPktSizeCompensationBitmapCfg() const { return row_.iqmPktSizeCompensationBitmapCfg; }

  // This and the next two come from the row and may differ by family, while the entry pointers,
  // such as egReservedBaseAcePtr with 91, are constants for all families. An index and a pointer
  // are not interchangeable.
  virtual U32 egAclReservedBaseIndex() const { return row_.egAclReservedBaseIndex; }
  virtual U32 egAclPerRuleBaseIndex() const { return row_.egAclPerRuleBaseIndex; }
  virtual U32 egAclDefaultDropIndex() const { return row_.egAclDefaultDropIndex; }
  virtual bool specialEgAclCountersShareableWithAcl() const {
    return row_.specialEgAclCountersShareableWithAcl;
  }
  virtual bool ecnCountersShareableWithAcl() const { return row_.ecnCountersShareableWithAcl; }
  virtual U32 egqDefaultCounterProfileValue() const { return row_.egqDefaultCounterProfileValue; }
  virtual U32 numTcamBanks() const { return row_.numTcamBanks; }
  virtual U32 numTovrelCounterEntries() const { return row_.numTovrelCounterEntries; }

  // The row's number wins if there is one. Otherwise the stored value shows, which is 0 until the
  // setter is called, so 0 may just mean that nobody has set it.
  virtual U32 irppNumStatInterfaces() const {
    return row_.irppNumStatInterfaces.value_or(irppNumStatInterfaces_);
  }
  // The IPv4 base is the constant irppPmfIPv4CounterBase, which is 0, so only the IPv6 and MPLS
  // bases have to be stored. The VSI bases below follow the same scheme.
  virtual U32 irppPmfIPv6CounterBase() const {
    return row_.irppPmfIPv6CounterBase.value_or(irppPmfIPv6CounterBase_);
  }
  virtual U32 irppPmfMplsCounterBase() const {
    return row_.irppPmfMplsCounterBase.value_or(irppPmfMplsCounterBase_);
  }
  virtual U32 irppVsiIPv6CounterBase() const {
    return row_.irppVsiIPv6CounterBase.value_or(irppVsiIPv6CounterBase_);
  }
  virtual U32 irppVsiMplsCounterBase() const {
    return row_.irppVsiMplsCounterBase.value_or(irppVsiMplsCounterBase_);
  }
  // 0x1fe0 covers bits 5 to 12, the bits in which IpCountersCrpsIndex keeps inPpPort. Check one
  // when changing the other.
  virtual U32 crpsIrppPointerMaskPerIntfProtocol() const { return 0x1fe0; }
  virtual U32 crpsIrppDefaultPointerMask() const { return row_.crpsIrppDefaultPointerMask; }
  virtual U8 qosMeterIrppInterface() const { return row_.qosMeterIrppInterface; }
  virtual U32 meterMemAddressResolutionRange() const { return row_.meterMemAddressResolutionRange; }
  virtual U32 meterMemObjectStatPointerBaseResolution() const {
    return row_.meterMemObjectStatPointerBaseResolution;
  }
  virtual U32 meterMemPtrMapTableResolution() const { return row_.meterMemPtrMapTableResolution; }
  virtual U8 meterMemBankIndexFieldSize() const { return row_.meterMemBankIndexFieldSize; }

  virtual U32 eedbBankSize() const { return row_.eedbBankSize; }
  virtual U32 numL3SubIntfEgressIPv4v6Entries() const { return row_.numL3SubIntfEgressIPv4v6Entries; }
  virtual U32 eedbArpFirstBankOutLifStart() const {
    return row_.eedbArpFirstBankOutLifStart.value_or(eedbArpFirstBankOutLifStart_);
  }
  // The last out-LIF of the range, which spans two banks. With a start of 8192 and banks of 4096
  // entries it is 8192 + 8192 - 1 = 16383. It follows the start, so it has no setter.
  virtual U32 eedbArpFirstBankOutLifEnd() const {
    return eedbArpFirstBankOutLifStart() + 2 * eedbBankSize() - 1;
  }
  virtual U32 numL2SubIntfIngressEntries() const { return 16384; }
  virtual U32 numL2SubIntfEgressEntries() const { return 8192; }
  virtual U32 l2SubIntfInLifTableBank() const { return 2; }
  virtual U32 l2SubIntfOutLifBank() const { return 1; }
  virtual U32 l2SubIntfOutLifStart() const { return 8192; }
  // Inclusive: 8192 + 8192 - 1 = 16383. A family that overrides the start or the number of entries
  // gets the matching end without overriding this.
  virtual U32 l2SubIntfOutLifEnd() const { return l2SubIntfOutLifStart() + numL2SubIntfEgressEntries() - 1; }
  virtual U32 inLifTableBankSize() const { return row_.inLifTableBankSize; }
  virtual U32 epniCounterPointerSizeInBits() const {
    return row_.epniCounterPointerSizeInBits.value_or(epniCounterPointerSizeInBits_);
  }
  // The start of the out-LIFs that outLifIsCountable accepts, and also of the tunnel range in
  // eedbTunnelOutLifStart. A change here moves both.
  virtual U32 epniCounter0BaseOutLif() const {
    return row_.epniCounter0BaseOutLif.value_or(epniCounter0BaseOutLif_);
  }
  virtual U32 epniCounter1BaseOutLif() const { return 0; }
  virtual U8 epniCounterModeLif() const { return row_.epniCounterModeLif; }
  virtual U8 epniCounterModeVsi() const { return row_.epniCounterModeVsi; }

  virtual U8 numCrps() const { return row_.numCrps; }
  virtual U32 numEntriesInRegularCrps() const { return row_.numEntriesInRegularCrps; }
  virtual U32 numEntriesInMiniCrps() const { return row_.numEntriesInMiniCrps; }
  virtual U32 crpsNarrowEntryBitLength() const { return row_.crpsNarrowEntryBitLength; }
  virtual U8 maxNumCores() const { return row_.maxNumCores; }
  virtual U32 smallestCrpsEngine(FeatureId featureId) const;
  // A family sets the protected flag for this; it need not override the method.
  virtual bool isCrpsPoolPerCore() const { return isCrpsPoolPerCore_; }

  // The codes that an engine is programmed with. Asking for one that the family lacks stops the process.
  virtual U16 srcCfgValue(const CrpsSource& source, LocalCoreId coreId) const;
  virtual U16 statIfCfgValue(const CrpsSource& source) const;
  virtual U16 iqmDiscardReasonCfg() const { return row_.iqmDiscardReasonCfg; }
  virtual U16 groupSizeCfg(CrpsGroupSizeLayout layout) const;
  virtual U32 offsetBmapCfgValue(CrpsGroupSizeLayout layout) const;
  virtual U8 doNotCountFilterCfgValue(CrpsGroupSizeLayout layout) const;
  virtual U64 metaDataMask(FeatureId featureId) const;
  // An override that treats only some features should pass the rest on to this one, as
  // AradCrpsCounters does.
  virtual CrpsGroupSizeLayout featureCounterGroupLayout(FeatureId featureId,
                                                        const FeatureAttributes& featureAttr) const;
  virtual EngineDbBankIndex engineDbBankIndex(CrpsId crpsId) const;
  virtual U8 engineDbBankSourceCfg(EngineDbBankSource source, CrpsId crpsId) const;
  virtual CounterStorageType counterStorageTypeForFeature(FeatureId featureId,
                                                          const FeatureAttributes& featureAttr) const;
  // Takes the storage type directly, where countModeCfg starts from a feature and its attributes.
  // The two srcCountModeCfg methods form the same kind of pair.
  virtual U32 countModeCfgForCounterStorageType(CounterStorageType type) const;
  virtual U32 countModeCfg(FeatureId featureId, const FeatureAttributes& featureAttr) const;
  virtual U32 srcCountModeCfgForCounterStorageType(CounterStorageType type) const;
  virtual U32 srcCountModeCfg(FeatureId featureId, const FeatureAttributes& featureAttr) const;
  virtual U16 numSubEntriesPerFifoEntryForStorageType(CounterStorageType type) const;
  virtual bool scanClearOnReadEnable(FeatureId featureId) const;
  virtual CrpsOverflowBehavior crpsOverflowBehavior(FeatureId featureId) const;
  virtual U32 clearOnOverflow(CrpsOverflowBehavior behavior) const;
  virtual U32 overflowResetValue(CrpsOverflowBehavior behavior) const;
  virtual U32 scanModeCfg(bool sequential, bool algorithmic) const;

  // Expansion: how a packet's metadata picks an entry within its group.
  virtual U32 expansionMapNumEntries() const { return row_.expansionMapNumEntries; }
  virtual U32 expansionDataOffsetCfg(FeatureId featureId, U32 metadata) const;
  virtual bool expansionDataAdmissionCfg(FeatureId featureId, U32 metadata) const;
  virtual ExpansionSelectionCfg expansionSelectionCfg(FeatureId featureId) const;
  virtual EtppExpansionSelectionCfg etppExpansionSelectionCfg(FeatureId featureId) const;
  virtual ErppExpansionSelectionCfg erppExpansionSelectionCfg(FeatureId featureId) const;
  virtual bool isDynamicExpansion(FeatureId featureId) const;
  virtual U8 phyAddressExceedMaskCfg(FeatureId featureId) const;

  // Which engines and sources serve what.
  virtual CrpsId ingressCrpsId() const { return row_.ingressCrpsId; }
  // The row's engine wins if there is one; otherwise the one given to egressTmCrpsIdIs shows.
  virtual CrpsId egressTmCrpsId() const { return row_.egressTmCrpsId.value_or(egressTmCrpsId_); }
  // No row field stands behind this engine, so in the base class the value from
  // egressQueueCrpsIdIs always shows.
  virtual CrpsId egressQueueCrpsId() const { return egressQueueCrpsId_; }
  virtual U32 eedbTunnelOutLifStart() const { return epniCounter0BaseOutLif(); }
  // The highest value that a counter pointer of the family's size can hold, so the tunnel range
  // grows with epniCounterPointerSizeInBits().
  virtual U32 eedbTunnelOutLifEnd() const { return epniCounterOutLifRange0High(); }
  virtual CrpsSourceInfo egressQueueCrps() const;
  // Can differ by family, unlike baseFeatureCrpsSourceList, which is static and knows only the
  // feature.
  virtual Kiro::Ptr<CrpsSourceList> featureCrpsSourceList(FeatureId featureId) const;
  virtual bool isReservedCrps(CrpsId crpsId) const;
  virtual bool isMeteringSupported(CrpsId crpsId) const;
  virtual bool isEgqTmCrps(CrpsId crpsId) const;
  // isDynamicCrpsSource is the negation of this and is not virtual, so a family overrides only
  // this one. Arad, for example, names voq and egq.
  virtual bool isStaticCrpsSource(const CrpsSource& source) const;
  // In physical entries, of which one may hold two of the feature's.
  virtual U32 featureAttrNumEntries(FeatureId featureId, const FeatureAttributes& featureAttr) const;
  // The entries of the largest supported feature on the source; 0 if it feeds none.
  virtual U32 sourceMaxNumEntries(const CrpsSource& source) const;

  // The way from the engines to host memory.
  virtual U32 cmicId() const { return row_.cmicId; }
  virtual SchanAddressInfo crpsPrefetchHeadAddressInfo(U32 fifoId) const;
  // Numbers the FIFOs through the whole chip, which is the number that hostmemOffset needs;
  // coreLocalFifoIdForCrps takes no core. On Arad it equals the engine's number.
  virtual U16 fapLocalFifoIdForCrps(LocalCoreId localCoreId, CrpsId crpsId) const;
  virtual U16 coreLocalFifoIdForCrps(CrpsId crpsId) const;
  virtual U32 hostmemEntryWidthWords() const { return row_.hostmemEntryWidthWords; }
  virtual U16 numFifo() const { return row_.numFifo; }
  // The channel has the FIFO's own number unless a family overrides this.
  virtual U32 fifoIdToChannel(U32 fifoId) const { return fifoId; }
  virtual U8 firstFifoCrpsSourceId() const { return row_.firstFifoCrpsSourceId; }
  // Ask by engine where the size matters, because regular and mini engines have separate sizes in
  // the row.
  virtual U32 numEntriesInCrps(CrpsId crpsId) const;
  // One regular engine's worth, so it follows the engine size of the family.
  virtual U32 numIngressPerIntfProtocolEntries() const { return numEntriesInRegularCrps(); }
  virtual U32 packetNearOverflow() const { return row_.packetNearOverflow; }
  virtual U32 fifoHostmemThreshold() const { return row_.fifoHostmemThreshold; }
  virtual U32 fifoHostmemTimeoutUs() const { return row_.fifoHostmemTimeoutUs; }
  virtual U32 magicWord0() const { return row_.magicWord0; }
  virtual U32 magicWord1() const { return row_.magicWord1; }
  virtual U32 magicWord2() const { return row_.magicWord2; }
  virtual U32 magicWord3() const { return row_.magicWord3; }
  // In microseconds, like the next two. Against the master period of 100 this is 30 periods, and
  // the sequential one is 1. Keep both whole multiples of the master period when changing any of
  // them.
  virtual U64 defaultAlgoPrefetchPeriodUs() const { return 3000; }
  virtual U64 defaultSeqPrefetchPeriodUs() const { return 100; }
  virtual U64 defaultMasterPrefetchPeriodUs() const { return 100; }

  // The first revision of the class, which may not be the one that the factory was asked for.
  virtual FapRevMajor fapRevMajor() const { return row_.fapRevMajor; }

  // A stored value shows only where the family has no number of its own. The setter of a constant takes
  // only the base class's value, whatever the family.
  virtual void iqmPktSizeCompensationBitmapCfgIs(U32 value) {
    // The comparison is with baseRow and not with row_. Writing back what the getter returned is
    // therefore refused where the family's number differs from the base's.
    Kiro::requireConstant(baseRow.iqmPktSizeCompensationBitmapCfg, value);
  }
  virtual void irppNumStatInterfacesIs(U32 value) { irppNumStatInterfaces_ = value; }
  virtual void irppPmfIPv6CounterBaseIs(U32 value) { irppPmfIPv6CounterBase_ = value; }
  virtual void irppPmfMplsCounterBaseIs(U32 value) { irppPmfMplsCounterBase_ = value; }
  virtual void irppVsiIPv6CounterBaseIs(U32 value) { irppVsiIPv6CounterBase_ = value; }
  virtual void irppVsiMplsCounterBaseIs(U32 value) { irppVsiMplsCounterBase_ = value; }
  virtual void qosMeterIrppInterfaceIs(U8 value) {
    Kiro::requireConstant(baseRow.qosMeterIrppInterface, value);
  }
  virtual void meterMemAddressResolutionRangeIs(U32 value) {
    Kiro::requireConstant(baseRow.meterMemAddressResolutionRange, value);
  }
  virtual void meterMemObjectStatPointerBaseResolutionIs(U32 value) {
    Kiro::requireConstant(baseRow.meterMemObjectStatPointerBaseResolution, value);
  }
  virtual void meterMemPtrMapTableResolutionIs(U32 value) {
    Kiro::requireConstant(baseRow.meterMemPtrMapTableResolution, value);
  }
  virtual void meterMemBankIndexFieldSizeIs(U8 value) {
    Kiro::requireConstant(baseRow.meterMemBankIndexFieldSize, value);
  }
  // Where the stored start shows, this also moves eedbArpFirstBankOutLifEnd(), which is computed
  // from it.
  virtual void eedbArpFirstBankOutLifStartIs(U32 value) { eedbArpFirstBankOutLifStart_ = value; }
  // Where the stored size shows, this also changes epniCounterBase() and the end of the tunnel
  // range.
  virtual void epniCounterPointerSizeInBitsIs(U32 value) { epniCounterPointerSizeInBits_ = value; }
  // Where the stored base shows, this shifts the whole window of countable out-LIFs, along with
  // invalidOutLifForCounting().
  virtual void epniCounter0BaseOutLifIs(U32 value) { epniCounter0BaseOutLif_ = value; }
  virtual void crpsNarrowEntryBitLengthIs(U32 value) {
    Kiro::requireConstant(baseRow.crpsNarrowEntryBitLength, value);
  }
  virtual void egressTmCrpsIdIs(CrpsId value) { egressTmCrpsId_ = value; }
  virtual void egressQueueCrpsIdIs(CrpsId value) { egressQueueCrpsId_ = value; }
  virtual void egressQueueCrpsIs(const CrpsSourceInfo& value) { egressQueueCrps_ = value; }
  virtual void cmicIdIs(U32 value) { Kiro::requireConstant(baseRow.cmicId, value); }
  virtual void numFifoIs(U16 value) { Kiro::requireConstant(baseRow.numFifo, value); }
  // The value is ignored, because the number is derived from numEntriesInRegularCrps().
  virtual void numIngressPerIntfProtocolEntriesIs(U32) {}
  virtual void fifoHostmemThresholdIs(U32 value) {
    Kiro::requireConstant(baseRow.fifoHostmemThreshold, value);
  }
  virtual void fifoHostmemTimeoutUsIs(U32 value) {
    Kiro::requireConstant(baseRow.fifoHostmemTimeoutUs, value);
  }

  // In-LIFs and out-LIFs.
  U32 inLifTableBankStart(U32 bank) const { return inLifTableBankSize() * bank; }
  // Inclusive: with banks of 16384 entries, bank 2 runs from 32768 to 49151. The bank number is
  // not checked.
  U32 inLifTableBankEnd(U32 bank) const { return inLifTableBankStart(bank) + inLifTableBankSize() - 1; }
  // Two to the power of the pointer size, less 1: for 17 bits it is 131071.
  U32 epniCounterOutLifRange0High() const { return epniCounterBase(1); }
  // The distance from the out-LIF up to two to the power of the pointer size. For 17 bits and
  // out-LIF 8192 it is 131072 - 8192 = 122880. Adding the out-LIF back gives 131072, which is 0 in
  // 17 bits, so with such a base that out-LIF lands on entry 0. The remainder is taken before the
  // shift and keeps the shift below the width of the number.
  U32 epniCounterBase(U32 outLif) const { return (1U << epniCounterPointerSizeInBits() % 32) - outLif; }
  // One entry for each LIF, so a regular engine covers as many LIFs as it has entries.
  U32 numOutLifsPerEngine() const { return numEntriesInRegularCrps(); }
  U32 numInLifsPerEngine() const { return numOutLifsPerEngine(); }
  // The first out-LIF past the countable ones. With a base of 8192 and an engine of 16384 entries
  // it is 24576.
  U32 invalidOutLifForCounting() const { return epniCounter0BaseOutLif() + numOutLifsPerEngine(); }
  bool outLifIsCountable(U32 outLif) const {
    // The base is included and the upper limit is not: with the numbers above, 8192 and 24575 are
    // countable, and 24576 is not.
    return epniCounter0BaseOutLif() <= outLif && outLif < invalidOutLifForCounting();
  }

  // Host memory holds one region for each FIFO, chip after chip. Sizes and offsets are in bytes.
  U32 hostmemEntryWidthBytes() const { return wordSize() * hostmemEntryWidthWords(); }
  // With entries of 4 words this is 16384 * 16 = 262144 bytes.
  U32 hostmemSizePerFifo() const { return hostmemEntries() * hostmemEntryWidthBytes(); }
  U32 hostmemSizePerFap() const { return hostmemSizePerFifo() * numFifo(); }
  // With 16 FIFOs on a chip, FIFO 3 of chip 1 has region 1 * 16 + 3 = 19, which starts at 19 *
  // 262144 bytes if a region is that large. fifoId must be below numFifo(), or the result lies in
  // the next chip's regions. The arithmetic is in 32 bits, so all regions together must stay below
  // 4 GiB.
  U32 hostmemOffset(U32 localFapId, U32 fifoId) const {
    return (localFapId * numFifo() + fifoId) * hostmemSizePerFifo();
  }
  U64 prefetchPeriodNumClockCycles(const U64& prefetchPeriodUs, const U64& chipFreq) const;
  U64 prefetchNumPeriods(const U64& masterPeriodUs, const U64& prefetchPeriodUs) const;

  // Sources and storage.
  CrpsSourceInfo crpsSource(const CrpsSource& source) const;
  bool isDynamicCrpsSource(const CrpsSource& source) const { return !isStaticCrpsSource(source); }
  static Kiro::Ptr<CrpsSourceList> baseFeatureCrpsSourceList(FeatureId featureId);
  static EngineDbBankSource featureEngineDbBankSource(FeatureId featureId);
  static CounterStorageType memoryStorageTypeForFeature(FeatureId featureId);
  // Static, because CrpsSourceInfo::countersPerEntry calls it without an object of the traits.
  static U32 countersPerEntryForMemoryStorageType(CounterStorageType type);
  static U32 countersPerEntryForFeature(FeatureId featureId);
  // With a double entry, 100 entries of a feature fit into 50 of an engine.
  U32 numSubEntriesPerCrpsEntryForStorageType(CounterStorageType type) const {
    return type == pktOnlyDoubleEntry ? 2 : 1;
  }
  // The number of entries in a group, for sizing. The code to write into an engine is
  // groupSizeCfg.
  static U8 numEntriesCrpsGroupSizeLayout(CrpsGroupSizeLayout layout);

  // Sizes of features and of sources. An entry has one or two counters, and a counter 8 bytes.
  U32 featureNumEntries(FeatureId featureId) const { return featureAttrNumEntries(featureId, {}); }
  U32 featureNumCountersPerCore(FeatureId featureId) const;
  U32 featureNumCountersPerFap(FeatureId featureId) const;
  U8 numCrpsNeededPerCore(FeatureId featureId) const;
  U32 numCounters(const CrpsSource& source) const;
  // A source with 1000 counters takes 8000 bytes on each core.
  U32 countersMemSizePerCore(const CrpsSource& source) const {
    return counterWidthInBytes() * numCounters(source);
  }
  // Sized for the largest number of cores in the family, so the result does not depend on how many
  // cores a chip has. With 2 cores and 8000 bytes on each it is 16000.
  U32 countersMemSize(const CrpsSource& source) const {
    return maxNumCores() * countersMemSizePerCore(source);
  }
  U32 maxEntry(const CrpsSource& source) const;

  // The ingress TCAM, whose every entry has a counter entry.
  static U32 numEntriesLargeTcamBank(FapRevMajor fapRevMajor);
  U32 numEntriesTcamBank(U32 bank) const;
  // Use this to turn a place within a bank into an entry. Multiplying the bank by one size is not
  // enough, since numEntriesTcamBank depends on the bank.
  U32 aclEntryOffset(U32 bank, U32 bankOffset) const;
  U32 numIngressAclEntries() const;
  U32 numPdpEntries() const;
  U32 numQosEntries() const;

  // The egress entries, as EgressEntryRangeMap lays them out.
  static U32 egressEntryGroupSize(FapRevMajor fapRevMajor);
  static EgressEntryRange egressEntryRange(EgressEntryType id, FapRevMajor fapRevMajor);
  static U32 egressEntryRangeBase(EgressEntryType id, FapRevMajor fapRevMajor);
  // The way back from egressEntryRange: it starts from an entry and gives the type. Both must be
  // asked with the same revision.
  static EgressEntryType egressEntryFinder(U32 entryAddr, FapRevMajor fapRevMajor);
  static U32 maxNifPortsPerCore(FapRevMajor fapRevMajor);
  static U32 egressMlagEntryIndex(U32 fapPortId, FapRevMajor fapRevMajor);
  U32 numEgressEntries() const;
  U32 numEgressTmEntries() const;
  U32 egqAceCounterProfileOffset() const;
  U32 egqPpCounterProfileOffset() const;
  U32 egqQpCounterProfileOffset() const;

  // The system as a whole. One of mixed revisions is served by the traits of its oldest family.
  static FapRevMajor commonFapRevMajor(const Kiro::Ptr<const FapRevMajorList>& fapRevMajorList);
  static FapRevMajor systemSupportedFapRevMajor(const Kiro::Ptr<const Status>& status);
  static U32 maxCountersPerCoreForFeature(const Kiro::Ptr<const Status>& status, FeatureId featureId);
  static S32 systemEgressCounterCompensation(const Kiro::Ptr<const Status>& status);
  // The compensation may be negative, while the result is an unsigned value for a hardware field
  // of sizeInBits bits.
  static U32 counterCompensationHwValue(S32 compensation, U32 sizeInBits);
  U32 ingressCounterCompensationHwValue(const Kiro::Ptr<const Status>& status, U32 sizeInBits) const;

  // Classes of features. An unknown feature is in none.
  static bool isAllocatableFeature(FeatureId featureId, FapType fapType,
                                   const Kiro::Ptr<const CrpsAllocationInfo>& info);
  static bool isIngressCounterFeature(FeatureId featureId);
  static bool isEgressCounterFeature(FeatureId featureId);
  // True only for a feature that is in both of the classes above, so such a feature also answers
  // true to each of them.
  static bool isBidirectionalCounterFeature(FeatureId featureId);
  // The answer for some features follows a toggle, so it is not a fixed property of the feature.
  static bool isFlexCounterTableFeature(FeatureId featureId);
  static bool isSharedCrpsMemRangeFeature(FeatureId featureId);

  // Features that share a source. Sharing is not transitive: ask about every feature that is on it.
  static bool isConflictingCrpsFeature(const CrpsSource& crpsSourceInUse, const CrpsSource& newCrpsSource,
                                       FeatureId featureIdInUse, const FeatureAttributes& featureAttrInUse,
                                       FeatureId newFeatureId, const FeatureAttributes& newFeatureAttr);
  FeatureAttributes::CountMode supersetCountModeForFeature(
      FeatureId featureId, FeatureAttributes::CountMode featureCountMode,
      FeatureAttributes::CountMode baseFeatureCountMode) const;
  FeatureAttributes supersetAttributeForFeature(FeatureId featureId, const FeatureAttributes& featureAttr,
                                                const FeatureAttributes& baseFeatureAttr) const;

  // The names on which the writer and the readers of counter memory agree.
  static Kiro::String slotFifoDmaName(const Kiro::String& slotName);
  static Kiro::String currentShmemPrefix();
  static Kiro::String snapshotShmemPrefix();
  static Kiro::String counterShmemName(const FapAndCrpsSource& key);
  static Kiro::String snapshotShmemName(const FapAndCrpsSource& key);
  // The index map belongs to a FIFO and not to a source, unlike the two names above.
  static Kiro::String indexMapShmemName(FapId fapId, U16 fifo);
  static Kiro::String counterTableName(CountersTableType type, FapId fapId, FeatureId featureId);
  // Takes the table's own name as text, where counterTableName starts from the feature.
  static Kiro::String counterTableNameFromTableName(CountersTableType type, FapId fapId,
                                                    const Kiro::String& tableName);

 protected:
  // Holds the default of every field of a row. It is static, so it outlives any object that refers
  // to it, and the setters of constants compare against it.
  static constexpr CrpsFamilyRow baseRow{};

  // The row must outlive the object.
  CrpsCounters(const CrpsFamilyRow& row, Kiro::Ptr<const FifoDmaCmicInfo> cmicInfo);

  // Stop the process at an engine or a FIFO that the family lacks.
  void requireCrps(CrpsId crpsId) const;
  // Call it before the number is used, as Arad does before it builds the address of a prefetch
  // head.
  void requireFifo(U32 fifoId) const;

  // A protected field, not one of the row: a family changes it in its constructor.
  bool isCrpsPoolPerCore_ = false;

 private:
  // A reference and not a copy, so the row must stay alive as long as the object. It also means
  // that one object of the traits cannot be assigned to another.
  const CrpsFamilyRow& row_;
  // This and the stored numbers below start at 0 and are read only through value_or, when the row
  // has no number.
  U32 irppNumStatInterfaces_ = 0;
  U32 irppPmfIPv6CounterBase_ = 0;
  U32 irppPmfMplsCounterBase_ = 0;
  U32 irppVsiIPv6CounterBase_ = 0;
  U32 irppVsiMplsCounterBase_ = 0;
  U32 eedbArpFirstBankOutLifStart_ = 0;
  U32 epniCounterPointerSizeInBits_ = 0;
  U32 epniCounter0BaseOutLif_ = 0;
  CrpsId egressTmCrpsId_;
  // Has no counterpart in the row, unlike egressTmCrpsId_ above, which is only a fallback.
  CrpsId egressQueueCrpsId_;
  CrpsSourceInfo egressQueueCrps_;
  Kiro::Ptr<const FifoDmaCmicInfo> cmicInfo_;
};

}  // namespace Hardware::Zodo
