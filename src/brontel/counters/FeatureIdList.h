// A set of counter features, walked in the order in which they were added.
#pragma once

#include "platform/counters/FeatureId.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo::Counters {

class FeatureIdList : public Kiro::PtrInterface {
 public:
  KIRO_KEYED(FlexCounters::FeatureId, bool, featureId, Kiro::Collection<FlexCounters::FeatureId, bool>);
  void featureIdIs(FlexCounters::FeatureId feature) {
    if (featureId_.set(feature, true)) notify(featureIdAttr, feature);
  }
};

Kiro::Ptr<FeatureIdList> featureIdListFactory();

}  // namespace Hardware::Zodo::Counters
