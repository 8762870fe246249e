/*
 * Supplies the Jericho family's codes, engine sizes and FIFO mapping, with small adjustments for
 * Jericho Plus and Qumran AX. Source and layout codes come from two tables, so the methods that
 * read them stay consistent when a row changes. Engines come in two sizes, regular and mini,
 * divided at the egress traffic manager's engine id.
 */
#include <algorithm>

#include "brontel/constants/BrontelEedbConstants.h"
#include "brontel/counters/model/CrpsFamilies.h"
#include "brontel/counters/model/CrpsRecords.h"
#include "brontel/counters/model/CrpsSources.h"
#include "platform/kiro/Assert.h"

namespace Hardware::Zodo {
namespace {

using namespace CrpsSources;
using enum FlexCounters::FeatureId;

// The code depends on the core: core 0 uses firstCore and any other core uses otherCore.
struct InputCodes {
  Counters::CrpsSource input;
  U16 firstCore;
  U16 otherCore;
};

// The row for notAllocated_ gives an unassigned input the code 22 on either core; without it
// srcCfgValue would fail.
constexpr InputCodes inputCodes[] = {
    {maxQueueSize, 0, 2}, {voq, 1, 3},     {pmf, 4, 6},
    {pdp, 5, 7},          {egq, 8, 10},    {outLif, 12, 14},
    {vsi, 13, 15},        {egqTm, 20, 21}, {Counters::notAllocated_, 22, 22},
};

// The three values of a layout belong together. In every row the octal digits of offsetBmap stay
// below groupSize: three colors use 0 to 2, and the group of eight uses 0 to 7.
struct LayoutCodes {
  U16 groupSize;
  U32 offsetBmap;  // an OffsetBmapValue; in octal each digit is a field, the last one greenAdmit
  U8 doNotCountFilter;
};

LayoutCodes codesOf(CrpsCounters::CrpsGroupSizeLayout layout) {
  switch (layout) {
    case CrpsCounters::groupLayoutOneEntry: return {1, 0'00'00'00'00, 8};
    case CrpsCounters::groupLayoutEnqDrop: return {2, 0'10'10'10'10, 8};
    case CrpsCounters::groupLayoutGreenRed: return {2, 0'11'00'00'00, 2};
    case CrpsCounters::groupLayoutThreeColor: return {3, 0'22'11'11'00, 8};
    case CrpsCounters::groupLayoutEnqDropDp: return {8, 0'76'54'32'10, 8};
    default: KIRO_FAIL("0 && \"invalid counter group layout\"");
  }
}

// Both storage type methods below go through this test, so the count mode and the number of
// sub-entries agree: a double entry gives 0 and 2, the other accepted types 1 and 1.
bool isDoubleEntry(CrpsCounters::CounterStorageType type) {
  KIRO_VERIFY_AS(type <= CrpsCounters::qSize, "false", "Unsupported counterStorageType: ", type);
  return type == CrpsCounters::pktOnlyDoubleEntry;
}

}  // namespace

// The egress queues may start from a mini engine; other features need at least a regular one.
U32 JerichoCrpsCounters::smallestCrpsEngine(FeatureId featureId) const {
  return featureId == QueueEgress_ ? numEntriesInMiniCrps() : numEntriesInRegularCrps();
}

U16 JerichoCrpsCounters::srcCfgValue(const CrpsSource& source, LocalCoreId coreId) const {
  KIRO_ASSERT_AS(coreId.value() < maxNumCores(), "coreId < maxNumCores()");
  for (const InputCodes& codes : inputCodes) {
    if (codes.input == inputOf(source)) return coreId.value() == 0 ? codes.firstCore : codes.otherCore;
  }
  KIRO_VERIFY_FAIL("false", "Invalid source for Jericho: ", source);
}

U16 JerichoCrpsCounters::groupSizeCfg(CrpsGroupSizeLayout layout) const { return codesOf(layout).groupSize; }
U32 JerichoCrpsCounters::offsetBmapCfgValue(CrpsGroupSizeLayout layout) const {
  return codesOf(layout).offsetBmap;
}
U8 JerichoCrpsCounters::doNotCountFilterCfgValue(CrpsGroupSizeLayout layout) const {
  return codesOf(layout).doNotCountFilter;
}

// These egress features have a fixed layout whatever their attributes say; the attributes matter
// only in the base class.
auto JerichoCrpsCounters::featureCounterGroupLayout(FeatureId featureId,
                                                    const FeatureAttributes& featureAttr) const
    -> CrpsGroupSizeLayout {
  switch (featureId) {
    case QueueEgress_: return groupLayoutEnqDrop;
    case AclEgress_:
    case AclEgressMac_:
    case EcnEgress_: return groupLayoutOneEntry;
    default: return CrpsCounters::featureCounterGroupLayout(featureId, featureAttr);
  }
}

U32 JerichoCrpsCounters::srcCountModeCfgForCounterStorageType(CounterStorageType type) const {
  return isDoubleEntry(type) ? 0 : 1;
}

U16 JerichoCrpsCounters::numSubEntriesPerFifoEntryForStorageType(CounterStorageType type) const {
  return isDoubleEntry(type) ? 2 : 1;
}

// The last id that belongs to the range, not one past it, hence the subtraction.
U32 JerichoCrpsCounters::eedbTunnelOutLifEnd() const {
  return eedbTunnelOutLifStart() + numCountableEedbBanksForTunnel() * numOutlifsPerBank() - 1;
}

bool JerichoCrpsCounters::isStaticCrpsSource(const CrpsSource& source) const {
  return source == voq || source == egqTm;
}

auto JerichoCrpsCounters::crpsPrefetchHeadAddressInfo(U32 fifoId) const -> SchanAddressInfo {
  requireFifo(fifoId);
  return {fifoId, 0, 0, 0};
}

// The core plays no part. Engines are dealt out in runs of numFifo() ids, and the last FIFO takes
// the surplus: with 4 FIFOs, engine 5 goes to FIFO 1, while engine 17 would give 4 and is held at
// 3.
U16 JerichoCrpsCounters::fapLocalFifoIdForCrps(LocalCoreId, CrpsId crpsId) const {
  requireCrps(crpsId);
  return U16(std::min(crpsId.value() / numFifo(), numFifo() - 1));
}

// Does not check the id's range: anything from egressTmCrpsId() upwards counts as mini.
U32 JerichoCrpsCounters::numEntriesInCrps(CrpsId crpsId) const {
  return crpsId < egressTmCrpsId() ? numEntriesInRegularCrps() : numEntriesInMiniCrps();
}

// Outgoing routed interfaces kept in the EEDB push the base up by their 8192 ids, from 12288 to
// 20480.
U32 JerichoPlusCrpsCounters::epniCounter1BaseOutLif() const {
  constexpr U32 firstOutLif = 12288, outLifsOfOutRifs = 8192;
  return firstOutLif + (EedbConstants::outrifInEedb(FapRevision::fapRevJerichoPlus()) ? outLifsOfOutRifs : 0);
}

// The ingress queues take a fourth engine however few they are.
U32 QumranAxCrpsCounters::featureAttrNumEntries(FeatureId featureId,
                                                const FeatureAttributes& featureAttr) const {
  // One entry more than three regular engines hold is enough to force the fourth; larger counts
  // are left alone.
  const U32 entries = JerichoPlusCrpsCounters::featureAttrNumEntries(featureId, featureAttr);
  return featureId == QueueIngress_
             ? std::max(entries, 3 * QumranAxCrpsCounters::numEntriesInRegularCrps() + 1)
             : entries;
}

}  // namespace Hardware::Zodo
