/*
 * Registers the enumeration of outlif-allocating features with the reflection system.
 */
#include "platform/chip/OutlifAppId.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(OutlifAppId) {}

}  // namespace Hardware::Zodo
