#include "brontel/schan/tables/ZodoSnifActionHwTable.h"

#include "brontel/regmodel/SnifActionTable.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using Write = EntryWrite<SnifActionTable>;

constinit Kiro::TraceHandle traceHandle("ZodoSnifActionHwTable");

}  // namespace

const std::vector<SnifHwTableOwnershipRange> snifActionOwnershipRanges = {
    {5, snifTypeMirror, 1, 15}, {5, snifTypeSample, 1, 1},   {5, snifTypeSample, 2, 2},
    {5, snifTypeSample, 3, 18}, {11, snifTypeSnoop, 2, 2},   {11, snifTypeSnoop, 3, 3},
    {11, snifTypeSnoop, 8, 8},  {11, snifTypeSnoop, 11, 11}, {15, snifTypeSnoop, 5, 5},
    {18, snifTypeSnoop, 9, 9},
};

SnifActionHwTable::SnifActionHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus)
    : ZodoSharedHwTable(std::move(name), appId, zodoStatus) {
  handleInitialized();
}

void SnifActionHwTable::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnifActionHwTable::", __func__);
  manageOwnProfiles(*this, snifActionOwnershipRanges);
}

Kiro::Ptr<ZodoSchanCmdlet> SnifActionHwTable::createCmdlet(const TableIndex& index,
                                                           const Fapmask& fapmask) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnifActionHwTable::", __func__, " index = ", index);
  return snifActionSchanCmdletFactory(fapmask, zodoStatus_, index, this);
}

void SnifActionHwTable::setSnifActionFields(Kiro::BytePtr, ChipType, U32, const SnifActionIndex&) const {
  KIRO_CHECK_FAIL("false", hookMissing);
}

SnifActionSchanCmdlet::SnifActionSchanCmdlet(const Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                                             const TableIndex& index,
                                             const Kiro::Ptr<const SnifActionHwTable>& snifTable)
    : TableCmdlet(fapmask, zodoStatus), index_(index), snifTable_(snifTable) {
  KIRO_ASSERT_AS(snifTable, "snifTable()");
}

void SnifActionSchanCmdlet::fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType,
                                            U8 coreId) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnifActionSchanCmdlet::", __func__, describeFill(msg, chipType, coreId),
             " index = ", index_);
  Write write(msg, chipType);
  KIRO_ASSERT_AS(write.locate(0, coreId, index_.innerIndex(), index_.outerIndex()),
                 "Hardware::SnifActionTable::getSchanAddress( chipType, 0, address, acctype, dstblk, coreId, "
                 "index().innerIndex(), index().outerIndex() )");
  snifTable_->setSnifActionFields(write.entry(), chipType, write.length(),
                                  SnifActionIndex::snifActionIndex(index_, fapmask()));
  write.finish(*this);
}

// Nothing of the cmdlet is used after the trace.
U32 SnifActionSchanCmdlet::zodo_dwc_write(ChipType chipType) const {
  KIRO_TRACE(traceHandle, 8, "SnifActionSchanCmdlet::", __func__, " chipType = ", chipType);
  return Write::words(chipType);
}

Kiro::Ptr<SnifActionHwTable> snifActionHwTableFactory(Kiro::String name, AppId appId,
                                                      const Status::PtrConst& zodoStatus) {
  return Kiro::make<SnifActionHwTable>(std::move(name), appId, zodoStatus);
}

Kiro::Ptr<SnifActionSchanCmdlet> snifActionSchanCmdletFactory(
    const Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const SnifActionHwTable>& snifTable) {
  return Kiro::make<SnifActionSchanCmdlet>(fapmask, zodoStatus, index, snifTable);
}

KIRO_TYPE(SnifActionHwTable) {
  type.factory(snifActionHwTableFactory);
  KIRO_REFLECT(setSnifActionFields, handleInitialized);
}
KIRO_TYPE(SnifActionSchanCmdlet) {
  type.factory(snifActionSchanCmdletFactory);
  KIRO_REFLECT(index, snifTable);
}

}  // namespace Hardware::Zodo
