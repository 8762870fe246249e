/*
 * Registers EeiConstants with an empty type body, adding nothing to the header's constants.
 */
#include "brontel/constants/BrontelEeiConstants.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(EeiConstants) {}

}  // namespace Hardware::Zodo
