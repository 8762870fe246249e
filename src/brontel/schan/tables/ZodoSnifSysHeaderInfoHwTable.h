// The shared table of the system headers that a sniffed copy of a packet gets. Each entry is written
// in two variants.
#pragma once

#include "brontel/schan/tables/TableCmdlet.h"
#include "brontel/schan/tables/ZodoSharedHwTable.h"
#include "brontel/schan/tables/ZodoSnifHwTableTypes.h"

namespace Hardware::Zodo {

extern const std::vector<SnifHwTableOwnershipRange> snifSysHeaderInfoOwnershipRanges;
extern const std::map<SnifType, TmActionType> snifTypeToTmActionType;

class SnifSysHeaderInfoHwTable : public ZodoSharedHwTable {
 public:
  SnifSysHeaderInfoHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus);

  U8 replicateVariantCount() const override { return 2; }
  Kiro::Ptr<ZodoSchanCmdlet> createCmdletForVariant(const TableIndex& index,
                                                    const SchanAccel::Fapmask& fapmask,
                                                    U8 variant) const override;
  // Writes the fields into an entry that starts as zeros.
  virtual void setSnifSysHeaderInfoFields(Kiro::BytePtr entry, ChipType chipType, U32 length,
                                          const SnifActionIndex& index, U8 variant) const;

  void handleInitialized();
};

class SnifSysHeaderInfoSchanCmdlet : public TableCmdlet {
 public:
  SnifSysHeaderInfoSchanCmdlet(const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                               const TableIndex& index,
                               const Kiro::Ptr<const SnifSysHeaderInfoHwTable>& snifTable, U8 variant);

  KIRO_READ_ONLY(TableIndex, index);
  KIRO_READ_ONLY(Kiro::Ptr<const SnifSysHeaderInfoHwTable>, snifTable);
  KIRO_READ_ONLY(U8, variant);
  // The entry's number in the memory.
  KIRO_READ_ONLY(U32, offset);

  // Throws the range exception at an invalid index, and so does the constructor.
  void handleInitialized();
  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override;
  U32 zodo_dwc_write(ChipType chipType) const override;
};

Kiro::Ptr<SnifSysHeaderInfoHwTable> snifSysHeaderInfoHwTableFactory(Kiro::String name, AppId appId,
                                                                    const Status::PtrConst& zodoStatus);
Kiro::Ptr<SnifSysHeaderInfoSchanCmdlet> snifSysHeaderInfoSchanCmdletFactory(
    const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus, const TableIndex& index,
    const Kiro::Ptr<const SnifSysHeaderInfoHwTable>& snifTable, U8 variant);

}  // namespace Hardware::Zodo
