/*
 * Registers the packet and byte counter value for reflection.
 */
#include "brontel/counters/CounterEntry.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(CounterEntry) {}

}  // namespace Hardware::Zodo
