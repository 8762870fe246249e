/*
 * Makes the feature set and registers it for reflection, with its factory and its one collection.
 */
#include "brontel/counters/FeatureIdList.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::Counters {

Kiro::Ptr<FeatureIdList> featureIdListFactory() { return Kiro::make<FeatureIdList>(); }

KIRO_TYPE(FeatureIdList) {
  type.factory(featureIdListFactory);
  KIRO_REFLECT(featureId);
}

}  // namespace Hardware::Zodo::Counters
