/*
 * Gives the answers in which the Arad family differs from the base class CrpsCounters: the codes
 * that an engine is programmed with, the group layout of some egress features, the static sources
 * and the numbering of FIFOs. The methods keep no state. A question that Arad has no answer for
 * stops the process, so no made-up code reaches an engine.
 */
#include "brontel/counters/model/CrpsFamilies.h"
#include "brontel/counters/model/CrpsRecords.h"
#include "brontel/counters/model/CrpsSources.h"
#include "platform/kiro/Assert.h"

namespace Hardware::Zodo {
namespace {

using namespace CrpsSources;
using enum FlexCounters::FeatureId;

constexpr const char* notOnArad = "0 && \"This does not exist on Arad\"";

constexpr std::pair<Counters::CrpsSource, U16> inputCodes[] = {
    {pmf, 0}, {pdp, 2},           {egq, 4},  {outLif, 6},
    {vsi, 8}, {maxQueueSize, 10}, {voq, 11}, {Counters::notAllocated_, 18},
};

}  // namespace

U16 AradCrpsCounters::srcCfgValue(const CrpsSource& source, LocalCoreId coreId) const {
  KIRO_ASSERT_AS(coreId.value() == 0, "coreId == 0");
  for (const auto& [input, code] : inputCodes) {
    // vsi gives 8. A source whose input is not in the table falls through to the failure below.
    if (input == inputOf(source)) return code;
  }
  KIRO_VERIFY_FAIL("false", "Invalid source for Arad: ", source);
}

// The code is neither the enumerator's number nor a count of entries: groupLayoutThreeColor has
// code 4. Do not cast the layout.
U16 AradCrpsCounters::groupSizeCfg(CrpsGroupSizeLayout layout) const {
  switch (layout) {
    case groupLayoutOneEntry: return 0;
    case groupLayoutEnqDrop: return 1;
    case groupLayoutGreenRed: return 2;
    case groupLayoutThreeColor: return 4;
    default: KIRO_FAIL("0 && \"invalid counter group layout\"");
  }
}

U32 AradCrpsCounters::offsetBmapCfgValue(CrpsGroupSizeLayout) const { KIRO_FAIL(notOnArad); }
U8 AradCrpsCounters::doNotCountFilterCfgValue(CrpsGroupSizeLayout) const { KIRO_FAIL(notOnArad); }

auto AradCrpsCounters::featureCounterGroupLayout(FeatureId featureId,
                                                 const FeatureAttributes& featureAttr) const
    -> CrpsGroupSizeLayout {
  switch (featureId) {
    case AclEgress_:
    case AclEgressMac_:
    case EcnEgress_:
    case QueueEgress_: return groupLayoutEnqDrop;
    // The four egress features above ignore featureAttr; for the others the base class may use it.
    default: return CrpsCounters::featureCounterGroupLayout(featureId, featureAttr);
  }
}

bool AradCrpsCounters::isStaticCrpsSource(const CrpsSource& source) const {
  return source == voq || source == egq;
}

auto AradCrpsCounters::crpsPrefetchHeadAddressInfo(U32 fifoId) const -> SchanAddressInfo {
  requireFifo(fifoId);
  return {0, 0, 0, fifoId};
}

U16 AradCrpsCounters::fapLocalFifoIdForCrps(LocalCoreId, CrpsId crpsId) const {
  requireCrps(crpsId);
  // Engine 3 feeds FIFO 3. The core plays no part.
  return crpsId.value();
}

}  // namespace Hardware::Zodo
