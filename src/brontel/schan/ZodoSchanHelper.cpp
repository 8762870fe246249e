#include "brontel/schan/ZodoSchanHelper.h"

#include "brontel/schan/ChipAddressing.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

ZodoSchanCmdHelper::ZodoSchanCmdHelper(const Status::PtrConst& zodoStatus) : zodoStatus_(zodoStatus) {
  KIRO_ASSERT_AS(zodoStatus, "zodoStatus()");
}

SchanAccel::Fapmask ZodoSchanCmdHelper::fapmask(SystemCoreId core) const {
  return fapmaskOfChip(zodoStatus_->coreIdToFapId(core));
}

CoreInfo ZodoSchanCmdHelper::coreInfo(SystemCoreId core) const {
  switch (zodoStatus_->systemCoreIdToLocalCoreId(core).value()) {
    case 0: return coreInfoCore0_;
    case 1: return coreInfoCore1_;
    default: KIRO_FAIL("false && \"Invalid core Id\"");
  }
}

ChipType ZodoSchanCmdHelper::chipType(FapId fapId) const {
  return zodoStatus_->fapRevision(fapId).chipType();
}

Kiro::Ptr<ZodoSchanCmdHelper> zodoSchanCmdHelperFactory(const Status::PtrConst& zodoStatus) {
  return Kiro::make<ZodoSchanCmdHelper>(zodoStatus);
}

KIRO_TYPE(ZodoSchanCmdHelper) {
  type.factory(zodoSchanCmdHelperFactory);
  KIRO_REFLECT(zodoStatus, fapmask, coreInfo, chipType);
}

}  // namespace Hardware::Zodo
