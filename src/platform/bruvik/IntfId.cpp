/*
 * Registers IntfId for reflection, adding nothing to its value declaration.
 */
#include "platform/bruvik/IntfId.h"

#include "platform/kiro/Reflect.h"

namespace Bruvik {

KIRO_TYPE(IntfId) {}

}  // namespace Bruvik
