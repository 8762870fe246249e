#include "brontel/constants/Jericho2MacsecConstants.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(MacsecConstants) {}

}  // namespace Hardware::Zodo
