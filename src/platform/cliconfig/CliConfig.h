// What the operator has configured for the system's chips.
#pragma once

#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

class CliConfig : public Kiro::PtrInterface {
 public:
  KIRO_ATTRIBUTE(bool, fabricCapacityLogEnabled);
  // In percent of the capacity of a chip's operational front-panel interfaces.
  KIRO_ATTRIBUTE(U8, fabricCapacityThreshold, 100);
};

Kiro::Ptr<CliConfig> cliConfigFactory();

}  // namespace Hardware::Zodo
