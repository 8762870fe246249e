// A set of counter features, walked in the order in which they were added.
#pragma once

#include "platform/counters/FeatureId.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo::Counters {

class FeatureIdList : public Kiro::PtrInterface {
 public:
  KIRO_SET(FlexCounters::FeatureId, featureId);
};

Kiro::Ptr<FeatureIdList> featureIdListFactory();

}  // namespace Hardware::Zodo::Counters
