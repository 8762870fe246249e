// How a feature is asked to count. The default attributes ask for nothing special.
#pragma once

#include "platform/counters/FeatureId.h"
#include "platform/kiro/Value.h"

namespace Hardware::Zodo::Counters {

class FeatureAttributes : public Kiro::Value<FeatureAttributes> {
 public:
  using CountMode = FlexCounters::FeatureCountMode;
  static constexpr CountMode countModeFeatureDefault() { return CountMode::featureDefault_; }

  // Each flag lets the feature that it names count on the source of the ingress ACLs.
  KIRO_VALUE(FeatureAttributes, (CountMode, countMode), (bool, pbrShared), (bool, tapAggShared),
             (U32, groupSize, 1));
};

}  // namespace Hardware::Zodo::Counters
