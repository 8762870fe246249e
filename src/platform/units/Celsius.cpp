/*
 * Registers the temperature type for reflection, together with unknown().
 */
#include "platform/units/Celsius.h"

#include "platform/kiro/Reflect.h"

namespace Units {

KIRO_TYPE(Celsius) { KIRO_REFLECT(unknown); }

}  // namespace Units
