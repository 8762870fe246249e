#include "brontel/constants/JerichoBufferTypes.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(JerichoDbuffParams) {}
KIRO_TYPE(JerichoOcbParams) {}

}  // namespace Hardware::Zodo
