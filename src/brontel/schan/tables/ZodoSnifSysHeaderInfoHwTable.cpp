#include "brontel/schan/tables/ZodoSnifSysHeaderInfoHwTable.h"

#include "brontel/regmodel/SnifSysHeaderInfoTable.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using Write = EntryWrite<SnifSysHeaderInfoTable>;

constinit Kiro::TraceHandle traceHandle("ZodoSnifSysHeaderInfoHwTable");

}  // namespace

const std::vector<SnifHwTableOwnershipRange> snifSysHeaderInfoOwnershipRanges = {
    {5, snifTypeMirror, 1, 15}, {5, snifTypeSample, 1, 1}, {5, snifTypeSample, 2, 2},
    {5, snifTypeSample, 3, 18}, {11, snifTypeSnoop, 8, 8}, {11, snifTypeSnoop, 11, 11},
    {15, snifTypeSnoop, 5, 5},  {18, snifTypeSnoop, 9, 9},
};

const std::map<SnifType, TmActionType> snifTypeToTmActionType = {
    {snifTypeSnoop, tmActionSnoop_},
    {snifTypeMirror, tmActionMirror_},
    {snifTypeSample, tmActionSample_},
};

SnifSysHeaderInfoHwTable::SnifSysHeaderInfoHwTable(Kiro::String name, AppId appId,
                                                   const Status::PtrConst& zodoStatus)
    : ZodoSharedHwTable(std::move(name), appId, zodoStatus) {
  handleInitialized();
}

void SnifSysHeaderInfoHwTable::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnifSysHeaderInfoHwTable::", __func__);
  manageOwnProfiles(*this, snifSysHeaderInfoOwnershipRanges);
}

Kiro::Ptr<ZodoSchanCmdlet> SnifSysHeaderInfoHwTable::createCmdletForVariant(const TableIndex& index,
                                                                            const Fapmask& fapmask,
                                                                            U8 variant) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnifSysHeaderInfoHwTable::", __func__, " index = ", index,
             Kiro::format(" variant = %u", variant));
  return snifSysHeaderInfoSchanCmdletFactory(fapmask, zodoStatus_, index, this, variant);
}

void SnifSysHeaderInfoHwTable::setSnifSysHeaderInfoFields(Kiro::BytePtr, ChipType, U32,
                                                          const SnifActionIndex&, U8) const {
  KIRO_CHECK_FAIL("false", hookMissing);
}

SnifSysHeaderInfoSchanCmdlet::SnifSysHeaderInfoSchanCmdlet(
    const Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const SnifSysHeaderInfoHwTable>& snifTable, U8 variant)
    : TableCmdlet(fapmask, zodoStatus), index_(index), snifTable_(snifTable), variant_(variant) {
  KIRO_ASSERT_AS(snifTable, "snifTable()");
  handleInitialized();
}

void SnifSysHeaderInfoSchanCmdlet::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnifSysHeaderInfoSchanCmdlet::", __func__);
  const SnifActionIndex snif = SnifActionIndex::snifActionIndex(index_, fapmask());
  offset_ = snifTypeToTmActionType.at(snif.snifType()) * snifProfilesPerType + snif.snifProfile().value();
}

void SnifSysHeaderInfoSchanCmdlet::fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType,
                                                   U8 coreId) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "SnifSysHeaderInfoSchanCmdlet::", __func__, describeFill(msg, chipType, coreId),
             " index = ", index_, " table offset = ", Kiro::hex(offset_));
  Write write(msg, chipType);
  KIRO_ASSERT_AS(write.locate(variant_, coreId, offset_, 0),
                 "Hardware::SnifSysHeaderInfoTable::getSchanAddress( chipType, variant(), address, acctype, "
                 "dstblk, coreId, offset(), 0 )");
  snifTable_->setSnifSysHeaderInfoFields(write.entry(), chipType, write.length(),
                                         SnifActionIndex::snifActionIndex(index_, fapmask()), variant_);
  write.finish(*this);
}

// Nothing of the cmdlet is used after the trace.
U32 SnifSysHeaderInfoSchanCmdlet::zodo_dwc_write(ChipType chipType) const {
  KIRO_TRACE(traceHandle, 8, "SnifSysHeaderInfoSchanCmdlet::", __func__, " chipType = ", chipType);
  return Write::words(chipType);
}

Kiro::Ptr<SnifSysHeaderInfoHwTable> snifSysHeaderInfoHwTableFactory(Kiro::String name, AppId appId,
                                                                    const Status::PtrConst& zodoStatus) {
  return Kiro::make<SnifSysHeaderInfoHwTable>(std::move(name), appId, zodoStatus);
}

Kiro::Ptr<SnifSysHeaderInfoSchanCmdlet> snifSysHeaderInfoSchanCmdletFactory(
    const Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const SnifSysHeaderInfoHwTable>& snifTable, U8 variant) {
  return Kiro::make<SnifSysHeaderInfoSchanCmdlet>(fapmask, zodoStatus, index, snifTable, variant);
}

KIRO_TYPE(SnifSysHeaderInfoHwTable) {
  type.factory(snifSysHeaderInfoHwTableFactory);
  KIRO_REFLECT(setSnifSysHeaderInfoFields, handleInitialized);
}
KIRO_TYPE(SnifSysHeaderInfoSchanCmdlet) {
  type.factory(snifSysHeaderInfoSchanCmdletFactory);
  KIRO_REFLECT(index, snifTable, variant, offset, handleInitialized);
}

}  // namespace Hardware::Zodo
