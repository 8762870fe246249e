#include "brontel/constants/PortConstants.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(InPortProfile) {}

}  // namespace Hardware::Zodo
