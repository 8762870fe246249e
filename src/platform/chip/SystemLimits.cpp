/*
 * Registers SystemLimits with reflection, as an entity constructed from its name.
 */
#include "platform/chip/SystemLimits.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(SystemLimits) {
  type.constructor<Kiro::Name>();
  KIRO_REFLECT(totalVoqs, queuesPerGenericCoppPort);
}

}  // namespace Hardware::Zodo
