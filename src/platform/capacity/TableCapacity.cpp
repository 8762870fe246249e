/*
 * Registers the capacity table with its key and usage types, and exposes a constructor without
 * arguments.
 */
#include "platform/capacity/TableCapacity.h"

#include "platform/kiro/Reflect.h"

namespace TrimoCapacity {

KIRO_TYPE(TableKey) {}
KIRO_TYPE(TableUsage) {}
KIRO_TYPE(TableCapacity) {
  type.constructor();
  KIRO_REFLECT(entry, hardwareTable);
}

}  // namespace TrimoCapacity
