/*
 * Registers the feature collections for reflection, on a type that is constructed from a name.
 */
#include "platform/trimo/FeatureInfo.h"

#include "platform/kiro/Reflect.h"

namespace Trimo::FlexCounter {

KIRO_TYPE(FeatureInfo) {
  type.constructor<Kiro::Name>();
  KIRO_REFLECT(supportedFeature, defaultFeature, cliConfigurableFeature, handleInitialized);
}

}  // namespace Trimo::FlexCounter
