/*
 * Makes the configuration and status objects, and registers their types for reflection, each class
 * with its factory and its attributes.
 */
#include "platform/tapagg/TapAgg.h"

#include "platform/kiro/Reflect.h"

namespace TapAgg {

Kiro::Ptr<CliConfig> cliConfigFactory() { return Kiro::make<CliConfig>(); }
Kiro::Ptr<HwStatus> hwStatusFactory() { return Kiro::make<HwStatus>(); }

KIRO_TYPE(TapAggMode) {}

KIRO_TYPE(CliConfig) {
  type.factory(cliConfigFactory);
  KIRO_REFLECT(mode, sliceProfileConfig, truncationSize);
}

KIRO_TYPE(HwStatus) {
  type.factory(hwStatusFactory);
  KIRO_REFLECT(truncationSize);
}

}  // namespace TapAgg
