/*
 * Builds the sets of chip kinds that a table write carries, and registers them with the core
 * selection.
 */
#include "platform/chip/ChipSelection.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

// The list is filled while mutable and handed out as const. A type given twice sets the same key
// again, and no types give an empty list.
Kiro::Ptr<const FapMaskTypeList> FapMaskTypeList::of(std::initializer_list<FapMaskType> types) {
  const Kiro::Ptr<FapMaskTypeList> list = fapMaskTypeListFactory();
  for (const FapMaskType type : types) list->maskTypeIs(type, true);
  return list;
}

Kiro::Ptr<FapMaskTypeList> fapMaskTypeListFactory() { return Kiro::make<FapMaskTypeList>(); }

KIRO_TYPE(CoreInfo) {}
KIRO_TYPE(FapMaskType) {}
KIRO_TYPE(FapMaskTypeList) {
  type.factory(fapMaskTypeListFactory);
  KIRO_REFLECT(maskType);
}

}  // namespace Hardware::Zodo
