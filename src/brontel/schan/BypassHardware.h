// Keeps the register shadow away from the chips: while it is enabled, batches complete at once.
#pragma once

#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

class BypassHardware : public Kiro::PtrInterface {
 public:
  KIRO_ATTRIBUTE(bool, enabled);
};

Kiro::Ptr<BypassHardware> bypassHardwareFactory();

}  // namespace Hardware::Zodo
