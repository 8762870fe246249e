#include "brontel/schan/tables/ZodoQosMapHwTable.h"

#include "brontel/regmodel/IpTunnelQosMapTable.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using Write = EntryWrite<IpTunnelQosMapTable>;

constinit Kiro::TraceHandle traceHandle("ZodoQosMapHwTable");

}  // namespace

const std::map<AppId, TableIndexRange> qosMapOwnership = {
    {AppId(5), {{17, 0}, {17, 0}}},
    {AppId(11), {{1, 0}, {15, 0}}},
};

IpTunnelQosMapHwTable::IpTunnelQosMapHwTable(Kiro::String name, AppId appId,
                                             const Status::PtrConst& zodoStatus)
    : ZodoSharedHwTable(std::move(name), appId, zodoStatus) {
  handleInitialized();
}

void IpTunnelQosMapHwTable::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "IpTunnelQosMapHwTable::", __func__);
  const auto owned = qosMapOwnership.find(appId_);
  if (owned == qosMapOwnership.end()) return;
  const TableIndexRange& range = owned->second;
  for (U32 entry = range.startIndex().outerIndex(); entry <= range.endIndex().outerIndex(); ++entry) {
    managedIndexIs({entry, 0});
  }
}

Kiro::Ptr<ZodoSchanCmdlet> IpTunnelQosMapHwTable::createCmdlet(const TableIndex& index,
                                                               const Fapmask& fapmask) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "IpTunnelQosMapHwTable::", __func__, " index = ", index);
  return ipTunnelQosMapSchanCmdletFactory(fapmask, zodoStatus_, index, this);
}

QosDpField IpTunnelQosMapHwTable::qosDpField(const TableIndex&) const {
  KIRO_CHECK_FAIL("false", hookMissing);
}

IpTunnelQosMapSchanCmdlet::IpTunnelQosMapSchanCmdlet(
    const Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const IpTunnelQosMapHwTable>& qosMapTable)
    : TableCmdlet(fapmask, zodoStatus), index_(index), qosMapTable_(qosMapTable) {
  KIRO_ASSERT_AS(qosMapTable, "qosMapTable()");
}

void IpTunnelQosMapSchanCmdlet::fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType,
                                                U8 coreId) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "IpTunnelQosMapSchanCmdlet::", __func__, describeFill(msg, chipType, coreId),
             " index = ", index_);
  Write write(msg, chipType);
  KIRO_ASSERT_AS(write.locate(0, coreId, index_.outerIndex(), index_.innerIndex()),
                 "Hardware::IpTunnelQosMapTable::getSchanAddress( chipType, 0, address, acctype, dstblk, "
                 "coreId, index().outerIndex(), index().innerIndex() )");
  const QosDpField field = qosMapTable_->qosDpField(index_);
  if (field.fieldValid()) write.descriptor().pipeMappedQosDpIs(field.qosDpValue());
  write.finish(*this);
}

// Nothing of the cmdlet is used after the trace.
U32 IpTunnelQosMapSchanCmdlet::zodo_dwc_write(ChipType chipType) const {
  KIRO_TRACE(traceHandle, 8, "IpTunnelQosMapSchanCmdlet::", __func__, " chipType = ", chipType);
  return Write::words(chipType);
}

Kiro::Ptr<IpTunnelQosMapHwTable> ipTunnelQosMapHwTableFactory(Kiro::String name, AppId appId,
                                                              const Status::PtrConst& zodoStatus) {
  return Kiro::make<IpTunnelQosMapHwTable>(std::move(name), appId, zodoStatus);
}

Kiro::Ptr<IpTunnelQosMapSchanCmdlet> ipTunnelQosMapSchanCmdletFactory(
    const Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const IpTunnelQosMapHwTable>& qosMapTable) {
  return Kiro::make<IpTunnelQosMapSchanCmdlet>(fapmask, zodoStatus, index, qosMapTable);
}

KIRO_TYPE(TableIndexRange) {}
KIRO_TYPE(QosDpField) {}
KIRO_TYPE(IpTunnelQosMapHwTable) {
  type.factory(ipTunnelQosMapHwTableFactory);
  KIRO_REFLECT(qosDpField, handleInitialized);
}
KIRO_TYPE(IpTunnelQosMapSchanCmdlet) {
  type.factory(ipTunnelQosMapSchanCmdletFactory);
  KIRO_REFLECT(index, qosMapTable);
}

}  // namespace Hardware::Zodo
