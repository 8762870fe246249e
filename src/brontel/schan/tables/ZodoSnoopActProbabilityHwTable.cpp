#include "brontel/schan/tables/ZodoSnoopActProbabilityHwTable.h"

#include "brontel/regmodel/SnoopActProbabilityTable.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using Write = EntryWrite<SnoopActProbabilityTable>;

constinit Kiro::TraceHandle traceHandle("ZodoSnoopActProbabilityHwTable");

}  // namespace

const TableOwnership snoopOwnership = tableOwnership({
    {11, {2, 3, 8, 11}},
    {15, {5}},
    {18, {9}},
});

SnoopActProbabilityHwTable::SnoopActProbabilityHwTable(Kiro::String name, AppId appId,
                                                       const Status::PtrConst& zodoStatus)
    : ZodoSharedHwTable(std::move(name), appId, zodoStatus) {
  handleInitialized();
}

void SnoopActProbabilityHwTable::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnoopActProbabilityHwTable::", __func__);
  manageOwnEntries(snoopOwnership);
}

Kiro::Ptr<ZodoSchanCmdlet> SnoopActProbabilityHwTable::createCmdlet(const TableIndex& index,
                                                                    const Fapmask& fapmask) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnoopActProbabilityHwTable::", __func__, " index = ", index);
  return snoopActProbabilitySchanCmdletFactory(fapmask, zodoStatus_, index, this);
}

void SnoopActProbabilityHwTable::setSnoopActProbabilityFields(Kiro::BytePtr, ChipType, U32,
                                                              const TableIndex&) const {
  KIRO_CHECK_FAIL("false", hookMissing);
}

SnoopActProbabilitySchanCmdlet::SnoopActProbabilitySchanCmdlet(
    const Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const SnoopActProbabilityHwTable>& snoopTable)
    : TableCmdlet(fapmask, zodoStatus), index_(index), snoopTable_(snoopTable) {
  KIRO_ASSERT_AS(snoopTable, "snoopTable()");
}

void SnoopActProbabilitySchanCmdlet::fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType,
                                                     U8 coreId) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnoopActProbabilitySchanCmdlet::", __func__,
             describeFill(msg, chipType, coreId), " index = ", index_);
  Write write(msg, chipType);
  KIRO_ASSERT_AS(write.locate(0, coreId, index_.outerIndex(), index_.innerIndex()),
                 "Hardware::SnoopActProbabilityTable::getSchanAddress( chipType, 0, address, acctype, "
                 "dstblk, coreId, index().outerIndex(), index().innerIndex() )");
  snoopTable_->setSnoopActProbabilityFields(write.entry(), chipType, write.length(), index_);
  write.finish(*this);
}

// Nothing of the cmdlet is used after the trace.
U32 SnoopActProbabilitySchanCmdlet::zodo_dwc_write(ChipType chipType) const {
  KIRO_TRACE(traceHandle, 8, "SnoopActProbabilitySchanCmdlet::", __func__, " chipType = ", chipType);
  return Write::words(chipType);
}

Kiro::Ptr<SnoopActProbabilityHwTable> snoopActProbabilityHwTableFactory(Kiro::String name, AppId appId,
                                                                        const Status::PtrConst& zodoStatus) {
  return Kiro::make<SnoopActProbabilityHwTable>(std::move(name), appId, zodoStatus);
}

Kiro::Ptr<SnoopActProbabilitySchanCmdlet> snoopActProbabilitySchanCmdletFactory(
    const Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const SnoopActProbabilityHwTable>& snoopTable) {
  return Kiro::make<SnoopActProbabilitySchanCmdlet>(fapmask, zodoStatus, index, snoopTable);
}

KIRO_TYPE(SnoopActProbabilityHwTable) {
  type.factory(snoopActProbabilityHwTableFactory);
  KIRO_REFLECT(setSnoopActProbabilityFields, handleInitialized);
}
KIRO_TYPE(SnoopActProbabilitySchanCmdlet) {
  type.factory(snoopActProbabilitySchanCmdletFactory);
  KIRO_REFLECT(index, snoopTable);
}

}  // namespace Hardware::Zodo
