/*
 * Creates the entries of a description, with factories that pass their arguments on to the
 * constructors and are also registered as the factories of the reflected types.
 */
#include "brontel/intfcounters/IntfCounterEntries.h"

namespace Hardware::Zodo {

Kiro::Ptr<IntfCounterRegInfo> intfCounterRegInfoFactory(Kiro::String name, U32 counterEnum, U32 fieldEnum) {
  return Kiro::make<IntfCounterRegInfo>(std::move(name), counterEnum, fieldEnum);
}

// The entry stores the bare pointer and has no destructor that deletes it. FapIntfCounterRegInfo
// does that for the entries it holds; for an entry made directly here, desc remains the caller's
// to delete.
Kiro::Ptr<IntfCounterDescInfo> intfCounterDescInfoFactory(Kiro::String name, U32 descEnum,
                                                          AsicUtils::BcmAsicBase* desc) {
  return Kiro::make<IntfCounterDescInfo>(std::move(name), descEnum, desc);
}

Kiro::Ptr<NifCounterRegInfo> nifCounterRegInfoFactory(Kiro::String name, U8 id,
                                                      AsicUtils::BcmAsicBase* desc) {
  return Kiro::make<NifCounterRegInfo>(std::move(name), id, desc);
}

Kiro::Ptr<NifCounterGroupInfo> nifCounterGroupInfoFactory(U32 descEnum, U32 counterEnum) {
  return Kiro::make<NifCounterGroupInfo>(descEnum, counterEnum);
}

Kiro::Ptr<EgqCounterMemInfo> egqCounterMemInfoFactory(Kiro::String name, U32 descEnum, U32 counterEnum,
                                                      AsicUtils::BcmAsicBase* desc, U32 row) {
  return Kiro::make<EgqCounterMemInfo>(std::move(name), descEnum, counterEnum, desc, row);
}

}  // namespace Hardware::Zodo
