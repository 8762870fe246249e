/*
 * Registers the routing state's value type for reflection.
 */
#include "platform/trimo/RoutingState.h"

#include "platform/kiro/Reflect.h"

namespace Trimo {

KIRO_TYPE(RoutingState) {}

}  // namespace Trimo
