/*
 * Registers the flexible-counter enumerations for features, units and protocols.
 */
#include "platform/counters/FeatureId.h"

#include "platform/kiro/Reflect.h"

namespace FlexCounters {

KIRO_TYPE(FeatureId) {}
KIRO_TYPE(FeatureCountMode) {}
KIRO_TYPE(IpCounterType) {}

}  // namespace FlexCounters
