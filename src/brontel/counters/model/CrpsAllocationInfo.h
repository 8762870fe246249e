// Which features the counter processors support, and how each comes by its engines.
//
//   const auto info = CrpsCounters::crpsAllocationInfoFactory();
//   if (info->isDefaultCrpsFeature(featureId)) ...
//
// It is complete once constructed. A supported feature is static or dynamic, and a dynamic one is default
// or non-default. Some features follow a toggle, so all objects of one process agree.
#pragma once

#include "brontel/counters/model/CrpsCounters.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

class CrpsCounters::CrpsAllocationInfo : public Kiro::PtrInterface {
 public:
  CrpsAllocationInfo() { handleInitialized(); }

  KIRO_COLLECTION(FeatureId, bool, isSupportedCrpsFeature);
  KIRO_COLLECTION(FeatureId, bool, isStaticCrpsFeature);
  KIRO_COLLECTION(FeatureId, bool, isDynamicCrpsFeature);
  KIRO_COLLECTION(FeatureId, bool, isMeteringCrpsFeature);
  KIRO_COLLECTION(FeatureId, bool, isDefaultCrpsFeature);
  KIRO_COLLECTION(FeatureId, bool, isNonDefaultCrpsFeature);
  KIRO_COLLECTION(FeatureId, bool, isCliConfigurableFeature);

  // The feature's rank at start-up, from 0 to 5. A static feature must be requested.
  U32 startupPriority(FeatureId featureId, bool isFeatureRequested) const;
  void handleInitialized();

  // For agents; the library leaves it false.
  KIRO_ATTRIBUTE(bool, initialized);
};

}  // namespace Hardware::Zodo
