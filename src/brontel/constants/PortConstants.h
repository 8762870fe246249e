// The profiles of an ingress port.
#pragma once

#include "platform/kiro/Enum.h"

namespace Hardware::Zodo {

KIRO_ENUM(InPortProfile, defaultProfile = 1, emptyProfile = 0);

}  // namespace Hardware::Zodo
