/*
 * Creates an empty set of major revisions and registers it with its one collection.
 */
#include "platform/chip/FapRevMajorList.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<FapRevMajorList> fapRevMajorListFactory() { return Kiro::make<FapRevMajorList>(); }

KIRO_TYPE(FapRevMajorList) {
  type.factory(fapRevMajorListFactory);
  KIRO_REFLECT(fapRevMajor);
}

}  // namespace Hardware::Zodo
