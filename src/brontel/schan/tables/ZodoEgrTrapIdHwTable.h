// The shared table of what the egress pipeline does with a trapped packet: TableIndex{trap id, 0}.
//
// Only Jericho2 has it. Application 1 also downloads every trap that nobody owns, as zeros.
#pragma once

#include "brontel/schan/tables/TableCmdlet.h"
#include "brontel/schan/tables/ZodoSharedHwTable.h"

namespace Hardware::Zodo {

extern const TableOwnership egrTrapOwnership;

class EgrTrapIdHwTable : public ZodoSharedHwTable {
 public:
  EgrTrapIdHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus);

  Kiro::Ptr<ZodoSchanCmdlet> createCmdlet(const TableIndex& index,
                                          const SchanAccel::Fapmask& fapmask) const override;
  // Writes the fields into an entry that starts as zeros.
  virtual void setTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length,
                             const TableIndex& trapId) const;

  // Unlike the ingress table's, these leave the entry as it is.
  void setTrapToDrop(Kiro::BytePtr, ChipType, U32) const {}
  void setUnOwnedTrapFields(Kiro::BytePtr, ChipType, U32, const TableIndex&) const {}

  void handleInitialized();
};

class EgrTrapSchanCmdlet : public TableCmdlet {
 public:
  EgrTrapSchanCmdlet(const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                     const TableIndex& trapId, const Kiro::Ptr<const EgrTrapIdHwTable>& trapTable);

  KIRO_READ_ONLY(TableIndex, trapId);
  KIRO_READ_ONLY(Kiro::Ptr<const EgrTrapIdHwTable>, trapTable);

  Kiro::Ptr<const FapMaskTypeList> fapMaskTypesList() const override;
  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override;
  U32 zodo_dwc_write(ChipType chipType) const override;
};

Kiro::Ptr<EgrTrapIdHwTable> egrTrapIdHwTableFactory(Kiro::String name, AppId appId,
                                                    const Status::PtrConst& zodoStatus);
Kiro::Ptr<EgrTrapSchanCmdlet> egrTrapSchanCmdletFactory(const SchanAccel::Fapmask& fapmask,
                                                        const Status::PtrConst& zodoStatus,
                                                        const TableIndex& trapId,
                                                        const Kiro::Ptr<const EgrTrapIdHwTable>& trapTable);

}  // namespace Hardware::Zodo
