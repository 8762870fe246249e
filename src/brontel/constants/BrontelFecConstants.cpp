/*
 * Registers FecConstants with an empty type body, adding nothing to the header's constants.
 */
#include "brontel/constants/BrontelFecConstants.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(FecConstants) {}

}  // namespace Hardware::Zodo
