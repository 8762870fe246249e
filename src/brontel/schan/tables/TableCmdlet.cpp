#include "brontel/schan/tables/TableCmdlet.h"

namespace Hardware::Zodo {

TableCmdlet::TableCmdlet(const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus)
    : ZodoSchanCmdlet(fapmask, zodoStatus) {
  coreInfoIs(coreInfoAllCores_);
}

Kiro::Ptr<const FapMaskTypeList> TableCmdlet::fapMaskTypesList() const {
  static const auto list = FapMaskTypeList::of({maskTypeJericho2_, maskTypeJericho2c_});
  return list;
}

Kiro::String TableCmdlet::describeFill(const SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) {
  return Kiro::concat(" Msg buf = ", msg, " chipType = ", chipType, Kiro::format(" coreId = %u", coreId));
}

}  // namespace Hardware::Zodo
