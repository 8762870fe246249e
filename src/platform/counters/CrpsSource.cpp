/*
 * Registers counter sources with reflection, to be built from a type and an id.
 */
#include "platform/counters/CrpsSource.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::Counters {

KIRO_TYPE(CrpsSourceType) {}
KIRO_TYPE(CrpsSource) {
  type.constructor<CrpsSourceType, U16>();
  KIRO_REFLECT(sourceType, sourceId, validateSource);
}

}  // namespace Hardware::Zodo::Counters
