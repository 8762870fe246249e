/*
 * Creates the operator's chip configuration and registers it, with that factory, for reflection.
 */
#include "platform/cliconfig/CliConfig.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<CliConfig> cliConfigFactory() { return Kiro::make<CliConfig>(); }

KIRO_TYPE(CliConfig) {
  type.factory(cliConfigFactory);
  KIRO_REFLECT(fabricCapacityLogEnabled, fabricCapacityThreshold);
}

}  // namespace Hardware::Zodo
