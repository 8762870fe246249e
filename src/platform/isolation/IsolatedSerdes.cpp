/*
 * Supplies the factories for the three levels of the isolation tree and registers them with
 * reflection. Chips and slices get their names at creation, and the level above files them under
 * those names.
 */
#include "platform/isolation/IsolatedSerdes.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<ChipIsolatedSerdes> chipIsolatedSerdesFactory(const Kiro::Name& name) {
  return Kiro::make<ChipIsolatedSerdes>(name);
}
Kiro::Ptr<SliceIsolatedSerdes> sliceIsolatedSerdesFactory(const Kiro::Name& name) {
  return Kiro::make<SliceIsolatedSerdes>(name);
}
Kiro::Ptr<SystemIsolatedSerdes> systemIsolatedSerdesFactory() { return Kiro::make<SystemIsolatedSerdes>(); }

KIRO_TYPE(ChipIsolatedSerdes) {
  type.factory(chipIsolatedSerdesFactory);
  KIRO_REFLECT(isolatedSerdes);
}
KIRO_TYPE(SliceIsolatedSerdes) {
  type.factory(sliceIsolatedSerdesFactory);
  KIRO_REFLECT(chipIsolatedSerdes);
}
KIRO_TYPE(SystemIsolatedSerdes) {
  type.factory(systemIsolatedSerdesFactory);
  // Slices are held here as pointers to const, so isolation is changed through the slice's owner,
  // not through the system.
  KIRO_REFLECT(sliceIsolatedSerdes);
}

}  // namespace Hardware::Zodo
