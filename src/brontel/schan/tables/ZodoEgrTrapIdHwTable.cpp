#include "brontel/schan/tables/ZodoEgrTrapIdHwTable.h"

#include "brontel/regmodel/ErppFwdActProfileTable.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using Write = EntryWrite<ErppFwdActProfileTable>;

constinit Kiro::TraceHandle traceHandle("ZodoEgrTrapIdHwTable");

constexpr AppId unownedTrapsApp = AppId(1);

}  // namespace

const TableOwnership egrTrapOwnership = tableOwnership({
    {1, {1, 3}},
    {5, {2}},
});

EgrTrapIdHwTable::EgrTrapIdHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus)
    : ZodoSharedHwTable(std::move(name), appId, zodoStatus) {
  handleInitialized();
}

void EgrTrapIdHwTable::handleInitialized() {
  const Hold self(*this);
  manageOwnEntries(egrTrapOwnership);
  if (appId_ == unownedTrapsApp) {
    adoptUnownedEntries(egrTrapOwnership, ErppFwdActProfileTable::entries(chipTypeJericho2, 0));
  }
}

Kiro::Ptr<ZodoSchanCmdlet> EgrTrapIdHwTable::createCmdlet(const TableIndex& index,
                                                          const Fapmask& fapmask) const {
  return egrTrapSchanCmdletFactory(fapmask, zodoStatus_, index, this);
}

void EgrTrapIdHwTable::setTrapFields(Kiro::BytePtr, ChipType, U32, const TableIndex&) const {
  KIRO_CHECK_FAIL("false", "This function must be implemented by subclasses");
}

EgrTrapSchanCmdlet::EgrTrapSchanCmdlet(const Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                                       const TableIndex& trapId,
                                       const Kiro::Ptr<const EgrTrapIdHwTable>& trapTable)
    : TableCmdlet(fapmask, zodoStatus), trapId_(trapId), trapTable_(trapTable) {
  KIRO_ASSERT_AS(trapTable, "trapTable()");
}

Kiro::Ptr<const FapMaskTypeList> EgrTrapSchanCmdlet::fapMaskTypesList() const {
  static const auto list = FapMaskTypeList::of({maskTypeJericho2_});
  return list;
}

void EgrTrapSchanCmdlet::fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType,
                                         U8 coreId) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "EgrTrapSchanCmdlet::", __func__, describeFill(msg, chipType, coreId));
  Write write(msg, chipType);
  if (trapTable_->unmanagedIndexHas(trapId_)) {
    trapTable_->setUnOwnedTrapFields(write.entry(), chipType, write.length(), trapId_);
  } else {
    trapTable_->setTrapFields(write.entry(), chipType, write.length(), trapId_);
  }
  KIRO_ASSERT_AS(write.locate(0, coreId, trapId_.outerIndex(), trapId_.innerIndex()),
                 "Hardware::ErppFwdActProfileTable::getSchanAddress( chipType, 0, address, acctype, dstblk, "
                 "coreId, trapId().outerIndex(), trapId().innerIndex() )");
  write.finish(*this);
}

U32 EgrTrapSchanCmdlet::zodo_dwc_write(ChipType chipType) const { return Write::words(chipType); }

Kiro::Ptr<EgrTrapIdHwTable> egrTrapIdHwTableFactory(Kiro::String name, AppId appId,
                                                    const Status::PtrConst& zodoStatus) {
  return Kiro::make<EgrTrapIdHwTable>(std::move(name), appId, zodoStatus);
}

Kiro::Ptr<EgrTrapSchanCmdlet> egrTrapSchanCmdletFactory(const Fapmask& fapmask,
                                                        const Status::PtrConst& zodoStatus,
                                                        const TableIndex& trapId,
                                                        const Kiro::Ptr<const EgrTrapIdHwTable>& trapTable) {
  return Kiro::make<EgrTrapSchanCmdlet>(fapmask, zodoStatus, trapId, trapTable);
}

KIRO_TYPE(EgrTrapIdHwTable) {
  type.factory(egrTrapIdHwTableFactory);
  KIRO_REFLECT(setTrapFields, setTrapToDrop, setUnOwnedTrapFields, handleInitialized);
}
KIRO_TYPE(EgrTrapSchanCmdlet) {
  type.factory(egrTrapSchanCmdletFactory);
  KIRO_REFLECT(trapId, trapTable);
}

}  // namespace Hardware::Zodo
