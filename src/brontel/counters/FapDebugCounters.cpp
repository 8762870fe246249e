/*
 * Makes the debug counter table and registers it, its entries and their keys for reflection.
 */
#include "brontel/counters/FapDebugCounters.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<FapDebugCountersTable> fapDebugCountersTableFactory(const Kiro::Name& name) {
  return Kiro::make<FapDebugCountersTable>(name);
}

KIRO_TYPE(DebugCounterEnum) {}
// An entry can also be built from its key alone.
KIRO_TYPE(DebugCounter) { type.constructor<DebugCounterKey>(); }
KIRO_TYPE(FapDebugCountersTable) {
  type.factory(fapDebugCountersTableFactory);
  KIRO_REFLECT_PLUMO_COLLECTION(debugCounter);
}
KIRO_TYPE(DebugCounterKey) { KIRO_REFLECT(hash); }

}  // namespace Hardware::Zodo
