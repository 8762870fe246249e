#include "brontel/counters/ZodoCounterFeatureInfo.h"

#include "brontel/counters/model/CrpsAllocationInfo.h"
#include "brontel/counters/model/FeatureTable.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

using CrpsFeatures::Revisions;
using FlexCounters::FeatureId;

// The revisions that cannot count a feature when it is asked to count in a certain way.
template <class Way>
struct Restriction {
  Way way;
  FeatureId featureId;
  Revisions unsupported;
};

constexpr Restriction<FlexCounters::FeatureCountMode> byUnits[] = {
    {FlexCounters::packetsOnly_, FeatureId::AclIngress_, CrpsFeatures::arads},
    {FlexCounters::packetsOnly_, FeatureId::AclEgressIpv6_, CrpsFeatures::arads},
};

constexpr Restriction<ZodoCounters::GroupSize> byGroupSize[] = {
    {ZodoCounters::GroupSize(1), FeatureId::Tarvo_, CrpsFeatures::beforeJericho2},
    {ZodoCounters::GroupSize(24), FeatureId::Tarvo_, CrpsFeatures::beforeJericho2},
};

void add(Revisions revisions, FeatureUnsupportedFapRevMap& entry) {
  for (; revisions; revisions &= revisions - 1)
    entry.fapRevMajorSetIs(FapRevMajor(std::countr_zero(revisions)));
}

}  // namespace

ZodoCounterFeatureInfo::ZodoCounterFeatureInfo(const Kiro::Name& name) : FeatureInfo(name) {
  ZodoCounterFeatureInfo::handleInitialized();
}

void ZodoCounterFeatureInfo::handleInitialized() {
  const Hold self(*this);
  const auto allocation = CrpsCounters::crpsAllocationInfoFactory();
  for (const auto& entry : allocation->isSupportedCrpsFeatureEntries()) {
    supportedFeatureIs(entry.key, true);
    featureUnsupportedFapRevMapIs(entry.key);
  }
  for (const auto& entry : allocation->isDefaultCrpsFeatureEntries()) defaultFeatureIs(entry.key, true);
  for (const auto& entry : allocation->isCliConfigurableFeatureEntries()) {
    cliConfigurableFeatureIs(entry.key, true);
  }

  for (U32 number = 0; number < CrpsFeatures::idLimit; ++number) {
    const CrpsFeatures::Row* feature = CrpsFeatures::find(FeatureId(number));
    if (!feature || !feature->unsupported || !feature->available()) continue;
    const auto currentFeatureUnsupportedFapRevMap = featureUnsupportedFapRevMap(feature->id);
    KIRO_VERIFY(currentFeatureUnsupportedFapRevMap, "featureId: ", feature->id);
    add(feature->unsupported, *currentFeatureUnsupportedFapRevMap);
  }
  for (const auto& [units, featureId, unsupported] : byUnits) {
    add(unsupported, *unitsInfoIs(units)->featureUnsupportedFapRevMapIs(featureId));
  }
  for (const auto& [groupSize, featureId, unsupported] : byGroupSize) {
    add(unsupported, *groupSizeFeatureInfoIs(groupSize)->featureUnsupportedFapRevMapIs(featureId));
  }
}

Kiro::Ptr<ZodoCounterFeatureInfo> zodoCounterFeatureInfoFactory(const Kiro::Name& name) {
  return Kiro::make<ZodoCounterFeatureInfo>(name);
}

KIRO_TYPE(UnitsInfo) {
  type.constructor<FlexCounters::FeatureCountMode>();
  KIRO_REFLECT(units, featureUnsupportedFapRevMap);
}
KIRO_TYPE(FeatureUnsupportedFapRevMap) {
  type.constructor<FeatureId>();
  KIRO_REFLECT(featureId, fapRevMajorSet);
}
KIRO_TYPE(ZodoCounterFeatureInfo) {
  type.factory(zodoCounterFeatureInfoFactory);
  KIRO_REFLECT(featureUnsupportedFapRevMap, unitsInfo, groupSizeFeatureInfo);
}
KIRO_TYPE(GroupSizeFeatureInfo) {
  type.constructor<ZodoCounters::GroupSize>();
  KIRO_REFLECT(groupSize, featureUnsupportedFapRevMap);
}

}  // namespace Hardware::Zodo
