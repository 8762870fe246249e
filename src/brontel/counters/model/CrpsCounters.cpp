// Access by name to the traits. The operations themselves are in files named for what they answer.
#include "brontel/counters/ZodoCrpsCounters.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

// The bodies are empty because the enumerations have no methods to reflect. Methods reflected
// further down take or return several of these types: this one is an argument of egressEntryRange
// and the result of egressEntryFinder.
KIRO_TYPE(CrpsCounters::EgressEntryType) {}
KIRO_TYPE(CrpsCounters::EgActAcePtr) {}
// Links two steps for a caller by name: featureCounterGroupLayout returns a layout, and
// groupSizeCfg, offsetBmapCfgValue and doNotCountFilterCfgValue turn it into codes.
KIRO_TYPE(CrpsCounters::CrpsGroupSizeLayout) {}
// Returned by counterStorageTypeForFeature and memoryStorageTypeForFeature, and taken by the
// methods whose names end in ForStorageType or ForCounterStorageType.
KIRO_TYPE(CrpsCounters::CounterStorageType) {}
KIRO_TYPE(CrpsCounters::CounterType) {}
KIRO_TYPE(CrpsCounters::AdmissionResult) {}
KIRO_TYPE(CrpsCounters::DestinationClass) {}
// Tells counterTableName and counterTableNameFromTableName which of a feature's two tables is
// meant.
KIRO_TYPE(CrpsCounters::CountersTableType) {}
// crpsOverflowBehavior returns it for a feature. clearOnOverflow and overflowResetValue take it,
// so both settings should be asked for with the same value.
KIRO_TYPE(CrpsCounters::CrpsOverflowBehavior) {}
// featureEngineDbBankSource returns it for a feature, and engineDbBankSourceCfg turns it into a
// code for one engine.
KIRO_TYPE(CrpsCounters::EngineDbBankSource) {}

// The lists are kept by hand. A method added to the class must be added here as well before it can
// be reached through them, and a renamed one must be renamed here too.
KIRO_TYPE(CrpsCounters) {
  // Makes a separate object of the base class, which is not const, so its setters can be used.
  type.constructor();
  // Returns the shared object of a revision. It is const, so a caller by name cannot change the
  // traits that others are reading.
  type.factory(Self::crpsCountersFactory);
  // Parts of names, the sources and two attributes. Both names of a source are listed, such as
  // irpp0Crps and ingressPmfCrps, so a walk over this list meets some sources twice.
  KIRO_REFLECT(shmemPrefix, tableFormatStr, shmemSuffixFormatStr, indexShmemSuffixFormatStr,
               currentTablePrefix, snapshotTablePrefix, indexShmemPrefix, maxQueueSizeCrps, ingressCrps,
               egressCrps, egressPmfCrps, egressTmCrps, egressOutLifCrps, egressVsiCrps, irpp0Crps,
               ingressPmfCrps, irpp1Crps, ingressPdpCrps, irpp2Crps, ingressQosMeterCrps,
               egressSflowAccelCrps, ipCounters, cmicInfo);
  // All of these are virtual, so the family of the object decides the answer. A new virtual getter
  // belongs in this list.
  KIRO_REFLECT(
      ingressCounterCompensation, egressCounterCompensation, egressCpuCounterCompensation,
      egressSoftwareCounterCompensation, iqmPktSizeCompensationBitmapCfg, egAclReservedBaseIndex,
      egAclPerRuleBaseIndex, egAclDefaultDropIndex, specialEgAclCountersShareableWithAcl,
      ecnCountersShareableWithAcl, egqDefaultCounterProfileValue, numTcamBanks, numTovrelCounterEntries,
      irppNumStatInterfaces, irppPmfIPv6CounterBase, irppPmfMplsCounterBase, irppVsiIPv6CounterBase,
      irppVsiMplsCounterBase, crpsIrppPointerMaskPerIntfProtocol, crpsIrppDefaultPointerMask,
      qosMeterIrppInterface, meterMemAddressResolutionRange, meterMemObjectStatPointerBaseResolution,
      meterMemPtrMapTableResolution, meterMemBankIndexFieldSize, eedbBankSize,
      numL3SubIntfEgressIPv4v6Entries, eedbArpFirstBankOutLifStart, eedbArpFirstBankOutLifEnd,
      numL2SubIntfIngressEntries, numL2SubIntfEgressEntries, l2SubIntfInLifTableBank, l2SubIntfOutLifBank,
      l2SubIntfOutLifStart, l2SubIntfOutLifEnd, inLifTableBankSize, epniCounterPointerSizeInBits,
      epniCounter0BaseOutLif, epniCounter1BaseOutLif, epniCounterModeLif, epniCounterModeVsi, numCrps,
      numEntriesInRegularCrps, numEntriesInMiniCrps, crpsNarrowEntryBitLength, maxNumCores,
      smallestCrpsEngine, isCrpsPoolPerCore, srcCfgValue, statIfCfgValue, iqmDiscardReasonCfg, groupSizeCfg,
      offsetBmapCfgValue, doNotCountFilterCfgValue, metaDataMask, featureCounterGroupLayout,
      engineDbBankIndex, engineDbBankSourceCfg, counterStorageTypeForFeature,
      countModeCfgForCounterStorageType, countModeCfg, srcCountModeCfgForCounterStorageType, srcCountModeCfg,
      numSubEntriesPerFifoEntryForStorageType, scanClearOnReadEnable, crpsOverflowBehavior, clearOnOverflow,
      overflowResetValue, scanModeCfg, expansionMapNumEntries, expansionDataOffsetCfg,
      expansionDataAdmissionCfg, expansionSelectionCfg, etppExpansionSelectionCfg, erppExpansionSelectionCfg,
      isDynamicExpansion, phyAddressExceedMaskCfg, ingressCrpsId, egressTmCrpsId, egressQueueCrpsId,
      eedbTunnelOutLifStart, eedbTunnelOutLifEnd, egressQueueCrps, featureCrpsSourceList, isReservedCrps,
      isMeteringSupported, isEgqTmCrps, isStaticCrpsSource, featureAttrNumEntries, sourceMaxNumEntries,
      cmicId, crpsPrefetchHeadAddressInfo, fapLocalFifoIdForCrps, coreLocalFifoIdForCrps,
      hostmemEntryWidthWords, numFifo, fifoIdToChannel, firstFifoCrpsSourceId, numEntriesInCrps,
      numIngressPerIntfProtocolEntries, packetNearOverflow, fifoHostmemThreshold, fifoHostmemTimeoutUs,
      magicWord0, magicWord1, magicWord2, magicWord3, defaultAlgoPrefetchPeriodUs, defaultSeqPrefetchPeriodUs,
      defaultMasterPrefetchPeriodUs, fapRevMajor);
  // None of these is virtual. Some are static and take what they depend on as an argument, as
  // egressEntryRange takes the revision, so they need no object. Others, such as hostmemOffset,
  // compute from the virtual methods and so follow the family all the same.
  KIRO_REFLECT(crpsCountersFactory, crpsSourceListFactory, crpsAllocationInfoFactory,
               egressEntryRangeMapFactory, inLifTableBankStart, inLifTableBankEnd,
               epniCounterOutLifRange0High, epniCounterBase, numOutLifsPerEngine, numInLifsPerEngine,
               invalidOutLifForCounting, outLifIsCountable, hostmemEntryWidthBytes, hostmemSizePerFifo,
               hostmemSizePerFap, hostmemOffset, prefetchPeriodNumClockCycles, prefetchNumPeriods, crpsSource,
               isDynamicCrpsSource, baseFeatureCrpsSourceList, featureEngineDbBankSource,
               memoryStorageTypeForFeature, countersPerEntryForMemoryStorageType, countersPerEntryForFeature,
               numSubEntriesPerCrpsEntryForStorageType, numEntriesCrpsGroupSizeLayout, featureNumEntries,
               featureNumCountersPerCore, featureNumCountersPerFap, numCrpsNeededPerCore, numCounters,
               countersMemSizePerCore, countersMemSize, maxEntry, numEntriesLargeTcamBank, numEntriesTcamBank,
               aclEntryOffset, numIngressAclEntries, numPdpEntries, numQosEntries, egressEntryGroupSize,
               egressEntryRange, egressEntryRangeBase, egressEntryFinder, maxNifPortsPerCore,
               egressMlagEntryIndex, numEgressEntries, numEgressTmEntries, egqAceCounterProfileOffset,
               egqPpCounterProfileOffset, egqQpCounterProfileOffset, commonFapRevMajor,
               systemSupportedFapRevMajor, maxCountersPerCoreForFeature, systemEgressCounterCompensation,
               counterCompensationHwValue, ingressCounterCompensationHwValue, isAllocatableFeature,
               isIngressCounterFeature, isEgressCounterFeature, isBidirectionalCounterFeature,
               isFlexCounterTableFeature, isSharedCrpsMemRangeFeature, isConflictingCrpsFeature,
               supersetCountModeForFeature, supersetAttributeForFeature, slotFifoDmaName, currentShmemPrefix,
               snapshotShmemPrefix, counterShmemName, snapshotShmemName, indexMapShmemName, counterTableName,
               counterTableNameFromTableName);
}

}  // namespace Hardware::Zodo
