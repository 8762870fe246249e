/*
 * Registers the feature attributes and exposes their default count mode.
 */
#include "platform/counters/FeatureAttributes.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::Counters {

KIRO_TYPE(FeatureAttributes) { KIRO_REFLECT(countModeFeatureDefault); }

}  // namespace Hardware::Zodo::Counters
