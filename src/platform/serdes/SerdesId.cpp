#include "platform/serdes/SerdesId.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(SerdesId) {}

}  // namespace Hardware::Zodo
