// The shared table of what is done with a snooped, mirrored or sampled copy of a packet.
#pragma once

#include "brontel/schan/tables/TableCmdlet.h"
#include "brontel/schan/tables/ZodoSharedHwTable.h"
#include "brontel/schan/tables/ZodoSnifHwTableTypes.h"

namespace Hardware::Zodo {

extern const std::vector<SnifHwTableOwnershipRange> snifActionOwnershipRanges;

class SnifActionHwTable : public ZodoSharedHwTable {
 public:
  SnifActionHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus);

  Kiro::Ptr<ZodoSchanCmdlet> createCmdlet(const TableIndex& index,
                                          const SchanAccel::Fapmask& fapmask) const override;
  // Writes the fields into an entry that starts as zeros.
  virtual void setSnifActionFields(Kiro::BytePtr entry, ChipType chipType, U32 length,
                                   const SnifActionIndex& index) const;

  void handleInitialized();
};

class SnifActionSchanCmdlet : public TableCmdlet {
 public:
  SnifActionSchanCmdlet(const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                        const TableIndex& index, const Kiro::Ptr<const SnifActionHwTable>& snifTable);

  KIRO_READ_ONLY(TableIndex, index);
  KIRO_READ_ONLY(Kiro::Ptr<const SnifActionHwTable>, snifTable);

  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override;
  U32 zodo_dwc_write(ChipType chipType) const override;
};

Kiro::Ptr<SnifActionHwTable> snifActionHwTableFactory(Kiro::String name, AppId appId,
                                                      const Status::PtrConst& zodoStatus);
Kiro::Ptr<SnifActionSchanCmdlet> snifActionSchanCmdletFactory(
    const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const SnifActionHwTable>& snifTable);

}  // namespace Hardware::Zodo
