/*
 * Registers RegId for reflection without listing any attributes here.
 */
#include "brontel/shadow/RegId.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

KIRO_TYPE(RegId) {}

}  // namespace Hardware::Zodo::SchanAccelShadow
