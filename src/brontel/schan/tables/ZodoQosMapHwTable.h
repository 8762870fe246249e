// The shared table that maps an IP tunnel's QoS to a QoS and drop precedence: TableIndex{map index, 0}.
#pragma once

#include "brontel/schan/tables/TableCmdlet.h"
#include "brontel/schan/tables/ZodoSharedHwTable.h"

namespace Hardware::Zodo {

// Both ends are included.
class TableIndexRange : public Kiro::Value<TableIndexRange> {
 public:
  KIRO_VALUE(TableIndexRange, (TableIndex, startIndex), (TableIndex, endIndex));
};

class QosDpField : public Kiro::Value<QosDpField> {
 public:
  KIRO_VALUE(QosDpField, (bool, fieldValid), (U16, qosDpValue));
};

extern const std::map<AppId, TableIndexRange> qosMapOwnership;

class IpTunnelQosMapHwTable : public ZodoSharedHwTable {
 public:
  IpTunnelQosMapHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus);

  Kiro::Ptr<ZodoSchanCmdlet> createCmdlet(const TableIndex& index,
                                          const SchanAccel::Fapmask& fapmask) const override;
  // The one field that the table writes. An answer that is not valid leaves the entry zero.
  virtual QosDpField qosDpField(const TableIndex& index) const;

  void handleInitialized();
};

class IpTunnelQosMapSchanCmdlet : public TableCmdlet {
 public:
  IpTunnelQosMapSchanCmdlet(const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                            const TableIndex& index,
                            const Kiro::Ptr<const IpTunnelQosMapHwTable>& qosMapTable);

  KIRO_READ_ONLY(TableIndex, index);
  KIRO_READ_ONLY(Kiro::Ptr<const IpTunnelQosMapHwTable>, qosMapTable);

  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override;
  U32 zodo_dwc_write(ChipType chipType) const override;
};

Kiro::Ptr<IpTunnelQosMapHwTable> ipTunnelQosMapHwTableFactory(Kiro::String name, AppId appId,
                                                              const Status::PtrConst& zodoStatus);
Kiro::Ptr<IpTunnelQosMapSchanCmdlet> ipTunnelQosMapSchanCmdletFactory(
    const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const IpTunnelQosMapHwTable>& qosMapTable);

}  // namespace Hardware::Zodo
