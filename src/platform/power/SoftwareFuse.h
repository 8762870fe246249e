// The chassis slots whose power is to be switched off.
#pragma once

#include "platform/kiro/Attributes.h"

namespace Power {

class SoftwareFuse : public Kiro::PtrInterface {
 public:
  // From a slot's name to the reason. Any entry is a request, also one with an empty reason.
  KIRO_COLLECTION(Kiro::String, Kiro::String, powerOffRequested);
};

Kiro::Ptr<SoftwareFuse> softwareFuseFactory();

}  // namespace Power
