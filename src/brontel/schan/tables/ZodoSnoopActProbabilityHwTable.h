// The shared table of how likely each snoop profile is to take its copy: TableIndex{profile, 0}.
#pragma once

#include "brontel/schan/tables/TableCmdlet.h"
#include "brontel/schan/tables/ZodoSharedHwTable.h"

namespace Hardware::Zodo {

extern const TableOwnership snoopOwnership;

class SnoopActProbabilityHwTable : public ZodoSharedHwTable {
 public:
  SnoopActProbabilityHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus);

  Kiro::Ptr<ZodoSchanCmdlet> createCmdlet(const TableIndex& index,
                                          const SchanAccel::Fapmask& fapmask) const override;
  // Writes the fields into an entry that starts as zeros.
  virtual void setSnoopActProbabilityFields(Kiro::BytePtr entry, ChipType chipType, U32 length,
                                            const TableIndex& index) const;

  void handleInitialized();
};

class SnoopActProbabilitySchanCmdlet : public TableCmdlet {
 public:
  SnoopActProbabilitySchanCmdlet(const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                                 const TableIndex& index,
                                 const Kiro::Ptr<const SnoopActProbabilityHwTable>& snoopTable);

  KIRO_READ_ONLY(TableIndex, index);
  KIRO_READ_ONLY(Kiro::Ptr<const SnoopActProbabilityHwTable>, snoopTable);

  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override;
  U32 zodo_dwc_write(ChipType chipType) const override;
};

Kiro::Ptr<SnoopActProbabilityHwTable> snoopActProbabilityHwTableFactory(Kiro::String name, AppId appId,
                                                                        const Status::PtrConst& zodoStatus);
Kiro::Ptr<SnoopActProbabilitySchanCmdlet> snoopActProbabilitySchanCmdletFactory(
    const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const SnoopActProbabilityHwTable>& snoopTable);

}  // namespace Hardware::Zodo
