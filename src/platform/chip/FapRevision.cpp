/*
 * Forms the printed name of a chip revision and registers the revision types, with the named
 * revisions among the reflected members.
 */
#include "platform/chip/FapRevision.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

// The stepping is not capped as in chipType(): Jericho2 at stepping 7 prints "Jericho2.7", though
// its chip type stays at 9 + 3 = 12.
Kiro::String FapRevision::revString() const {
  const char* name = factsOf(fapRevMajor_).name;
  return stepping_ == 0 ? name : Kiro::concat(name, '.', stepping_);
}

KIRO_TYPE(FapType) {}
KIRO_TYPE(FapRevMajor) {}
KIRO_TYPE(FapRevision) {
  type.constructor<FapRevMajor>();
  KIRO_REFLECT(fapRevMajorOnly, chipType, fapType, revString, fapRevArad, fapRevAradPlus, fapRevJericho,
               fapRevJerichoPlus, fapRevQumranAx, fapRevJericho2, fapRevJericho2c, fapRevJericho2cPlus,
               fapRevQumran2a);
}

}  // namespace Hardware::Zodo
