/*
 * Sorts the features into the sets of CrpsAllocationInfo and answers questions about single
 * features, both from the flags in the feature table. The constructor runs handleInitialized,
 * which marks static and default features first and then walks the table's rows to derive the
 * other sets. isAllocatableFeature combines such an object with the chip type, while the
 * predicates after it read the flags directly and need no object.
 */
#include "brontel/counters/model/CrpsAllocationInfo.h"

#include <cstdlib>

#include "brontel/constants/Toggles.h"
#include "brontel/counters/model/CrpsTrace.h"
#include "brontel/counters/model/FeatureTable.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

using namespace CrpsFeatures;

auto CrpsCounters::crpsAllocationInfoFactory() -> Kiro::Ptr<CrpsAllocationInfo> {
  return Kiro::make<CrpsAllocationInfo>();
}

void CrpsCounters::CrpsAllocationInfo::handleInitialized() {
  const Hold self(*this);
  // These marks must be complete before the rows are walked, because the second loop reads them to
  // tell dynamic from static and non-default from default.
  for (U32 number = 0; number < idLimit; ++number) {
    const auto id = FeatureId(number);
    if (has(id, atStart)) isStaticCrpsFeatureIs(id, true);
    if (has(id, byDefault)) isDefaultCrpsFeatureIs(id, true);
  }
  for (const Row& feature : rows()) {
    if (!feature.available()) continue;
    if (feature.availableTrace) KIRO_TRACE(crpsTraceHandle, 8, feature.availableTrace);
    isSupportedCrpsFeatureIs(feature.id, true);
    // A static feature gets no further mark, not even the metering one, so its start-up priority
    // stays at 2.
    if (isStaticCrpsFeature(feature.id)) continue;
    isDynamicCrpsFeatureIs(feature.id, true);
    if (!isDefaultCrpsFeature(feature.id)) isNonDefaultCrpsFeatureIs(feature.id, true);
    if (!(feature.flags & noCli)) isCliConfigurableFeatureIs(feature.id, true);
    if (feature.flags & metering) isMeteringCrpsFeatureIs(feature.id, true);
  }
  // Fails if a static feature is not available: it was marked in the first loop but is missing
  // from the supported ones. With 3 static and 5 dynamic features, 8 must be supported.
  KIRO_ASSERT(isStaticCrpsFeatures() + isDynamicCrpsFeatures() == isSupportedCrpsFeatures());
  // Fails if a default feature is also static or is not available, since it then never became
  // dynamic.
  KIRO_ASSERT(isDefaultCrpsFeatures() + isNonDefaultCrpsFeatures() == isDynamicCrpsFeatures());
}

U32 CrpsCounters::CrpsAllocationInfo::startupPriority(FeatureId featureId, bool isFeatureRequested) const {
  constexpr U32 requestedPriority = 0, staticPriority = 2, unrequestedPriority = 4;
  U32 priority = isFeatureRequested ? requestedPriority : unrequestedPriority;
  if (isStaticCrpsFeature(featureId)) {
    KIRO_ASSERT(isFeatureRequested);
    priority = staticPriority;
  }
  // Metering adds 1, and the steps of 2 keep the classes apart: a requested metering feature has
  // 1, still below a static one's 2, and an unrequested metering feature has 5.
  return priority + isMeteringCrpsFeature(featureId);
}

bool CrpsCounters::isAllocatableFeature(FeatureId featureId, FapType fapType,
                                        const Kiro::Ptr<const CrpsAllocationInfo>& info) {
  // It never fails: no information supports no feature.
  if (!info || !info->isSupportedCrpsFeature(featureId)) return false;
  bool isAllocatable = true;
  if (fapType == fapTypeJericho2_) {
    // Only the variable's presence counts, not its value. The test for support comes earlier, so
    // this cannot admit an unsupported feature.
    if (std::getenv("JERICHO2_ALL_CRPS_FEATURES_ALLOCATABLE")) return true;
    isAllocatable = has(featureId, onJericho2);
  } else if (featureId == FeatureId::MaxQueueSize_) {
    isAllocatable = fapType != fapTypeArad_;
  } else if (featureId == FeatureId::SflowAccel_ || featureId == FeatureId::QosMeterIngress_) {
    isAllocatable = fapType != fapTypeArad_ && fapType != fapTypeJericho_;
  }
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " fapType ", fapType, " featureId ", featureId, " isAllocatable ",
             isAllocatable);
  return isAllocatable;
}

bool CrpsCounters::isIngressCounterFeature(FeatureId featureId) { return has(featureId, ingress); }
bool CrpsCounters::isEgressCounterFeature(FeatureId featureId) { return has(featureId, egress); }
bool CrpsCounters::isSharedCrpsMemRangeFeature(FeatureId featureId) { return has(featureId, sharedRange); }

bool CrpsCounters::isBidirectionalCounterFeature(FeatureId featureId) {
  return isIngressCounterFeature(featureId) && isEgressCounterFeature(featureId);
}

bool CrpsCounters::isFlexCounterTableFeature(FeatureId featureId) {
  // For a feature with the plumoTable flag the toggle alone decides, and its flexTable flag is not
  // looked at.
  return has(featureId, plumoTable) ? toggleZodoAclCountersPlumoEnabled() : has(featureId, flexTable);
}

KIRO_TYPE(CrpsCounters::CrpsAllocationInfo) {
  type.factory(CrpsCounters::crpsAllocationInfoFactory);
  KIRO_REFLECT(isSupportedCrpsFeature, isStaticCrpsFeature, isDynamicCrpsFeature, isMeteringCrpsFeature,
               isDefaultCrpsFeature, isNonDefaultCrpsFeature, isCliConfigurableFeature, startupPriority,
               handleInitialized, initialized);
}

}  // namespace Hardware::Zodo
