#include "brontel/constants/TapAggConstants.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(TapAggDropVoqInfo) {}

}  // namespace Hardware::Zodo
