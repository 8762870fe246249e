// Tells the flexible-counter framework which features the chips can count, and which revisions cannot.
//
//   const auto info = zodoCounterFeatureInfoFactory("featureInfo");
//   info->featureUnsupportedFapRevMap(FlexCounters::EcnEgress_)->fapRevMajorSetHas(majorArad_);
//
// It is complete once constructed. Every supported feature has an entry, if only an empty one.
#pragma once

#include "brontel/counters/FeatureIdList.h"
#include "platform/chip/FapRevision.h"
#include "platform/counters/CounterIds.h"
#include "platform/trimo/FeatureInfo.h"

namespace Hardware::Zodo {

// The revisions that cannot count one feature.
class FeatureUnsupportedFapRevMap : public Kiro::PtrInterface {
 public:
  explicit FeatureUnsupportedFapRevMap(FlexCounters::FeatureId featureId) : featureId_(featureId) {}

  KIRO_READ_ONLY(FlexCounters::FeatureId, featureId);
  KIRO_SET(FapRevMajor, fapRevMajorSet);
};

// The revisions that cannot count a feature in these units.
class UnitsInfo : public Kiro::PtrInterface {
 public:
  explicit UnitsInfo(FlexCounters::FeatureCountMode units) : units_(units) {}

  KIRO_READ_ONLY(FlexCounters::FeatureCountMode, units);
  KIRO_INSTANCES(FlexCounters::FeatureId, FeatureUnsupportedFapRevMap, featureUnsupportedFapRevMap, featureId,
                 featureId);
};

// The revisions that cannot count a feature in groups of this size.
class GroupSizeFeatureInfo : public Kiro::PtrInterface {
 public:
  explicit GroupSizeFeatureInfo(ZodoCounters::GroupSize groupSize) : groupSize_(groupSize) {}

  KIRO_READ_ONLY(ZodoCounters::GroupSize, groupSize);
  KIRO_INSTANCES(FlexCounters::FeatureId, FeatureUnsupportedFapRevMap, featureUnsupportedFapRevMap, featureId,
                 featureId);
};

class ZodoCounterFeatureInfo : public Trimo::FlexCounter::FeatureInfo {
 public:
  explicit ZodoCounterFeatureInfo(const Kiro::Name& name);

  KIRO_INSTANCES(FlexCounters::FeatureId, FeatureUnsupportedFapRevMap, featureUnsupportedFapRevMap, featureId,
                 featureId);
  KIRO_INSTANCES(FlexCounters::FeatureCountMode, UnitsInfo, unitsInfo, units, units);
  KIRO_INSTANCES(ZodoCounters::GroupSize, GroupSizeFeatureInfo, groupSizeFeatureInfo, groupSize, groupSize);

  void handleInitialized() override;
};

Kiro::Ptr<ZodoCounterFeatureInfo> zodoCounterFeatureInfoFactory(const Kiro::Name& name);

}  // namespace Hardware::Zodo
