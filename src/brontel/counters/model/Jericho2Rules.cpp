/*
 * Supplies the limits, codes and engine choices that the Jericho2 family uses in place of the
 * defaults in CrpsCounters. Engine ids are ordered by size, so most decisions about an engine come
 * down to comparing its id with a few boundary constants. A feature id leads to a group layout, to
 * the metadata bits that are selected, and from those bits to an entry within the group and a
 * verdict on whether to count at all. These answers have to agree with each other, so a change to
 * how one feature is laid out usually touches several methods. Requests the family cannot meet
 * mostly end in a failed check instead of a default code.
 */
#include <algorithm>

#include "brontel/constants/Toggles.h"
#include "brontel/counters/model/CrpsFamilies.h"
#include "brontel/counters/model/CrpsMetadata.h"
#include "brontel/counters/model/CrpsRecords.h"
#include "brontel/counters/model/CrpsSources.h"
#include "brontel/counters/model/FeatureTable.h"
#include "platform/kiro/Assert.h"

namespace Hardware::Zodo {
namespace {

using namespace CrpsSources;
using enum FlexCounters::FeatureId;

// A core's engines are small, then medium, then large. The large ones and two small ones can meter.
constexpr U32 smallEngineEntries = 4096, mediumEngineEntries = 8192, largeEngineEntries = 16384;
// Ids 0 to 7 are small, 8 to 15 medium and 16 upwards large. The range tests below depend on that
// order.
constexpr Counters::CrpsId ingressMeterEngine(0), egressMeterEngine(1), lastSmallInDb(2),
    firstMediumEngine(8), firstLargeEngine(16), lastJericho2Engine(21);

// The id of an unconnected source, and the statistics interface that stands for it.
constexpr U16 noSourceId = 0xffff, noInterface = 15;

// In the metadata of the per-protocol features: 0 for a protocol that is not counted, then one for each
// entry.
constexpr BitRange protocol{0, 1};

// IntfProtocolPmfIngress_ is left out on purpose of the expansion methods: it has the same group
// layout as these three, but its metadata is not read as a protocol and its offset is 0.
bool countsPerProtocol(FlexCounters::FeatureId featureId) {
  return featureId == IntfProtocolIngress_ || featureId == VsiProtocolEgress_ ||
         featureId == VsiProtocolIngress_;
}

// Relies on stuckAtAllOnes being the highest valid value; a behavior numbered above it would be
// refused here.
void requireKnown(CrpsCounters::CrpsOverflowBehavior behavior) {
  KIRO_VERIFY_AS(behavior <= CrpsCounters::stuckAtAllOnes, "false", "Unhandled overflow behavior ", behavior);
}

}  // namespace

// A feature that meters is sized for a large engine, although engines 0 and 1 can meter too.
U32 Jericho2CrpsCounters::smallestCrpsEngine(FeatureId featureId) const {
  return featureEngineDbBankSource(featureId) == counterSource ? smallEngineEntries : largeEngineEntries;
}

// The core is checked for range but does not change the code, unlike on Jericho. Types with
// several interfaces add the interface number to a base: an egq_ source with id 1 gives 17 + 1 =
// 18.
U16 Jericho2CrpsCounters::srcCfgValue(const CrpsSource& source, LocalCoreId coreId) const {
  KIRO_ASSERT_AS(coreId.value() < maxNumCores(), "coreId < maxNumCores()");
  if (source == maxQueueSize) return 0;
  if (source == voq) return 1;
  switch (source.sourceType()) {
    case Counters::irpp_: return U16(2 + statIfCfgValue(source));
    case Counters::egqTm_: return 16;
    case Counters::egq_: return U16(17 + statIfCfgValue(source));
    case Counters::epni_: return U16(19 + statIfCfgValue(source));
    case Counters::other_: return 25;
    default: KIRO_VERIFY_FAIL("false", "Invalid source for Jericho2: ", source);
  }
}

// The named sources must be matched before the switch, because there an irpp_ or epni_ source with
// a real id fails the check. What remains of those two types has to be unconnected and maps to
// interface 15.
U16 Jericho2CrpsCounters::statIfCfgValue(const CrpsSource& source) const {
  if (source == outLif) return egressTunnelEtppInterface();
  if (source == vsi) return etppBInterface();
  if (source == pmf) return aclIngressIrppInterface();
  if (source == pdp) return irppBInterface();
  if (source == qosMeter) return qosMeterIrppInterface();
  const U16 id = source.sourceId();
  switch (source.sourceType()) {
    case Counters::iqm_:
    case Counters::egq_:
    case Counters::egqTm_: return id;
    case Counters::epni_:
      KIRO_VERIFY_AS(id == noSourceId, "false", "Invalid EPNI sourceId ", id);
      return noInterface;
    case Counters::irpp_:
      KIRO_VERIFY_AS(id == noSourceId, "false", "Invalid IRPP sourceId ", id);
      return noInterface;
    default: KIRO_VERIFY_FAIL("false", "Invalid source ", source);
  }
}

// The per-protocol layout takes its size from the number of ingress packet types, so the two
// cannot drift apart.
U16 Jericho2CrpsCounters::groupSizeCfg(CrpsGroupSizeLayout layout) const {
  KIRO_ASSERT_AS(layout <= groupLayoutPerPort, "0 && \"invalid counter group layout\"");
  return layout == groupLayoutIpv4v6Mpls ? IpCounters::ingressNumPacketTypes()
                                         : numEntriesCrpsGroupSizeLayout(layout);
}

U64 Jericho2CrpsCounters::metaDataMask(FeatureId featureId) const {
  IrppMetadata mask;
  if (featureId == Tarvo_) mask.fapPortIs(~0U);
  return mask.value();
}

// The flag test has to come after the special cases, or a flagged feature with its own layout
// would be cut to one entry. Tarvo_ gets the per-port layout when its attributes ask for exactly
// that group size; with another size it falls through to the later rules.
auto Jericho2CrpsCounters::featureCounterGroupLayout(FeatureId featureId,
                                                     const FeatureAttributes& featureAttr) const
    -> CrpsGroupSizeLayout {
  if (countsPerProtocol(featureId) || featureId == IntfProtocolPmfIngress_) return groupLayoutIpv4v6Mpls;
  if (featureId == QueueEgress_) return groupLayoutTcLsbDrop;
  if (featureId == Tarvo_ && featureAttr.groupSize() == numEntriesCrpsGroupSizeLayout(groupLayoutPerPort)) {
    return groupLayoutPerPort;
  }
  if (CrpsFeatures::has(featureId, CrpsFeatures::familyLayout)) return groupLayoutOneEntry;
  return CrpsCounters::featureCounterGroupLayout(featureId, featureAttr);
}

// Covers engines 0 to 2 and the large ones; ids 3 to 15 fail the check. Engine 17, for example,
// has index 17 - 16 = 1 and second index 1 + 6 = 7.
auto Jericho2CrpsCounters::engineDbBankIndex(CrpsId crpsId) const -> EngineDbBankIndex {
  if (crpsId <= lastSmallInDb) return {0, false, crpsId.value(), 0};
  KIRO_VERIFY_AS(crpsId >= firstLargeEngine, "false", "no EngineDbBankIndex for crpsId ", crpsId);
  constexpr U8 largeBank = 2, secondIndexOffset = 6;
  const U8 index = U8(crpsId.value() - firstLargeEngine.value());
  return {largeBank, true, index, U8(index + secondIndexOffset)};
}

// On a small engine the direction is fixed by the id, so code 1 means ingress on engine 0 and
// egress on engine 1. A large engine takes either direction and needs separate codes, 1 and 2.
U8 Jericho2CrpsCounters::engineDbBankSourceCfg(EngineDbBankSource source, CrpsId crpsId) const {
  const bool large = crpsId >= firstLargeEngine;
  switch (source) {
    case counterSource: return 0;
    case meterIngressSource:
      KIRO_VERIFY_AS(large || crpsId == ingressMeterEngine, "false",
                     "meterIngress is not supported on crpsId ", crpsId);
      return 1;
    case meterEgressSource:
      KIRO_VERIFY_AS(large || crpsId == egressMeterEngine, "false", "meterEgress is not supported on crpsId ",
                     crpsId);
      return large ? 2 : 1;
    default: KIRO_VERIFY_FAIL("false", "invalid engineDbBankSource value", source);
  }
}

U32 Jericho2CrpsCounters::countModeCfgForCounterStorageType(CounterStorageType type) const {
  switch (type) {
    case pktOnlyDoubleEntry: return 14;
    case pktAndByte: return 9;
    case qSize: return 16;
    default: KIRO_VERIFY_FAIL("false", "Unsupported counterStorageType: ", type);
  }
}

U32 Jericho2CrpsCounters::clearOnOverflow(CrpsOverflowBehavior behavior) const {
  requireKnown(behavior);
  return behavior == stuckAtAllOnes;
}

// Read together with clearOnOverflow: stuckAtAllOnes gives 1 there and 3 here, resetToOne gives 0
// and 1, and other accepted behaviors give 0 and 0.
U32 Jericho2CrpsCounters::overflowResetValue(CrpsOverflowBehavior behavior) const {
  requireKnown(behavior);
  return behavior == stuckAtAllOnes ? 3 : behavior == resetToOne;
}

// Maps one value of the expansion metadata to the entry within the group that it counts on, so the
// result has to fit the feature's group layout.
U32 Jericho2CrpsCounters::expansionDataOffsetCfg(FeatureId featureId, U32 metadata) const {
  KIRO_ASSERT(metadata < expansionMapNumEntries());
  // Protocols 1, 2 and 3 take offsets 0, 1 and 2. Raising 0 to 1 first keeps the unsigned
  // subtraction from wrapping; that value also yields offset 0, but expansionDataAdmissionCfg
  // keeps it from being counted.
  if (countsPerProtocol(featureId)) return std::max(protocol.of(metadata), 1U) - 1;
  constexpr BitRange dropPrecedence{0, 1}, voqDrop{3, 3}, egqDrop{1, 1}, egqTcLsb{4, 5};
  constexpr U32 yellow = 2, red = 3;
  const U32 color = dropPrecedence.of(metadata);
  switch (featureId) {
    // Two entries: yellow shares offset 0 with whatever is not red. QosTrTcmIngress_ separates
    // them, with red at 2, yellow at 1 and the rest at 0.
    case QosIngress_: return color == red;
    case QosTrTcmIngress_: return color == red ? 2 : color == yellow;
    case QueueIngress_: return voqDrop.of(metadata);
    // The drop bit is lowest, so the two entries of a traffic class are adjacent: class bits 2
    // with drop 1 give 2 * 2 + 1 = 5.
    case QueueEgress_: return egqTcLsb.of(metadata) << 1 | egqDrop.of(metadata);
    case AclEgress_:
    case VtepEncap_:
    case VtepDecap_: return 0;
    // Other features count on the first entry of their group, provided the table allows them on
    // this family.
    default: KIRO_ASSERT_AS(CrpsFeatures::has(featureId, CrpsFeatures::onJericho2), "false"); return 0;
  }
}

// Must stay in step with expansionDataOffsetCfg, which gives protocol 0 the same offset as
// protocol 1. Admitting 0 would add uncounted protocols to the first entry.
bool Jericho2CrpsCounters::expansionDataAdmissionCfg(FeatureId featureId, U32 metadata) const {
  KIRO_ASSERT(metadata < expansionMapNumEntries());
  return !countsPerProtocol(featureId) || protocol.of(metadata) != 0;
}

// Picks the metadata fields that tell the entries of a group apart, the same for all four
// selections. VsiProtocolEgress_ selects nothing here because its protocol comes from the egress
// metadata in etppExpansionSelectionCfg.
auto Jericho2CrpsCounters::expansionSelectionCfg(FeatureId featureId) const -> ExpansionSelectionCfg {
  IrppMetadata selected;
  switch (featureId) {
    case IntfProtocolIngress_:
    case VsiProtocolIngress_: selected.protocolTypeIs(~0U); break;
    case QosIngress_:
    case QosTrTcmIngress_: selected.finalDpIs(~0U); break;
    case Tarvo_: selected.valueIs(metaDataMask(featureId)); break;
    default: break;
  }
  return {selected, selected, selected, selected};
}

auto Jericho2CrpsCounters::etppExpansionSelectionCfg(FeatureId featureId) const -> EtppExpansionSelectionCfg {
  EtppMetadata selected;
  if (featureId == VsiProtocolEgress_) selected.protocolTypeIs(~0U);
  return {selected, selected, selected, selected};
}

bool Jericho2CrpsCounters::isDynamicExpansion(FeatureId featureId) const {
  return featureId == Tarvo_ && toggleTarvoPerIntfCountEnabled();
}

bool Jericho2CrpsCounters::isReservedCrps(CrpsId crpsId) const {
  return crpsId == CrpsId(0) || crpsId == CrpsId(15) || crpsId == CrpsId(19);
}

// Adds the ids above 21 to the three that Jericho2 reserves.
bool Jericho2cCrpsCounters::isReservedCrps(CrpsId crpsId) const {
  return Jericho2CrpsCounters::isReservedCrps(crpsId) || crpsId > lastJericho2Engine;
}

// Says nothing of direction: engine 0 takes ingress meters and engine 1 egress meters, which
// engineDbBankSourceCfg enforces.
bool Jericho2CrpsCounters::isMeteringSupported(CrpsId crpsId) const {
  KIRO_ASSERT_AS(crpsId.value() < numCrps(), "crpsId < numCrps()");
  return crpsId == ingressMeterEngine || crpsId == egressMeterEngine || crpsId >= firstLargeEngine;
}

bool Jericho2CrpsCounters::isStaticCrpsSource(const CrpsSource& source) const {
  return source == voq || source == egqTm || source == pmf;
}

// However few the queues, their sizes outgrow a small engine and their counts a medium one.
U32 Jericho2CrpsCounters::featureAttrNumEntries(FeatureId featureId,
                                                const FeatureAttributes& featureAttr) const {
  // The minimum is one entry more than the engine to be ruled out holds. Ingress queues thus ask
  // for at least 8193 entries, which a medium engine of 8192 cannot satisfy; a larger count passes
  // unchanged.
  const U32 entries = CrpsCounters::featureAttrNumEntries(featureId, featureAttr);
  switch (featureId) {
    case MaxQueueSize_: return std::max(entries, smallEngineEntries + 1);
    case QueueIngress_: return std::max(entries, mediumEngineEntries + 1);
    default: return entries;
  }
}

// Splits a chip-wide FIFO number into core and FIFO within the core, the reverse of
// fapLocalFifoIdForCrps. With 4 FIFOs on 2 cores, FIFO 3 becomes core 1, FIFO 1. The division must
// be even, or FIFOs would land on the wrong core.
auto Jericho2CrpsCounters::crpsPrefetchHeadAddressInfo(U32 fifoId) const -> SchanAddressInfo {
  requireFifo(fifoId);
  KIRO_ASSERT(numFifo() % maxNumCores() == 0);
  const U32 numFifoPerCore = numFifo() / maxNumCores();
  return {0, fifoId / numFifoPerCore, 0, fifoId % numFifoPerCore};
}

U16 Jericho2CrpsCounters::fapLocalFifoIdForCrps(LocalCoreId localCoreId, CrpsId crpsId) const {
  requireCrps(crpsId);
  KIRO_ASSERT_AS(localCoreId.value() < maxNumCores(), "localCoreId < maxNumCores()");
  KIRO_ASSERT(numFifo() % maxNumCores() == 0);
  return U16(numFifo() / maxNumCores() * localCoreId.value() + coreLocalFifoIdForCrps(crpsId));
}

// Small and medium engines share FIFO 0 of their core; the large ones use FIFO 1.
U16 Jericho2CrpsCounters::coreLocalFifoIdForCrps(CrpsId crpsId) const { return crpsId >= firstLargeEngine; }

U32 Jericho2CrpsCounters::fifoIdToChannel(U32 fifoId) const {
  constexpr U32 firstChannel = 3;
  KIRO_ASSERT_AS(fifoId < numFifo(), "(_fifoId<(numFifo()))");
  return firstChannel + fifoId;
}

U32 Jericho2CrpsCounters::numEntriesInCrps(CrpsId crpsId) const {
  KIRO_ASSERT_AS(crpsId.value() < numCrps(), "crpsId < numCrps()");
  if (crpsId >= firstLargeEngine) return largeEngineEntries;
  return crpsId >= firstMediumEngine ? mediumEngineEntries : smallEngineEntries;
}

}  // namespace Hardware::Zodo
