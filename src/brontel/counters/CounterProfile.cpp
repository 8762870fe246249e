/*
 * Registers the counter profile enums of the pipeline stages for reflection.
 */
#include "brontel/counters/CounterProfile.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(EtppCounterProfile) {}
KIRO_TYPE(IrppCounterProfile) {}
KIRO_TYPE(ErppCounterProfile) {}

}  // namespace Hardware::Zodo
