// What the flexible-counter framework must know of a platform's features. A platform's subclass fills it.
#pragma once

#include "platform/counters/FeatureId.h"
#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"

namespace Trimo::FlexCounter {

class FeatureInfo : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_COLLECTION(FlexCounters::FeatureId, bool, supportedFeature);
  KIRO_COLLECTION(FlexCounters::FeatureId, bool, defaultFeature);
  KIRO_COLLECTION(FlexCounters::FeatureId, bool, cliConfigurableFeature);

  virtual void handleInitialized() {}
};

}  // namespace Trimo::FlexCounter
