// The shared table of what the ingress pipeline does with a trapped packet: TableIndex{trap id, 0}.
//
// Application 14 also downloads every trap that nobody owns, with default contents.
#pragma once

#include "brontel/schan/tables/TableCmdlet.h"
#include "brontel/schan/tables/ZodoSharedHwTable.h"

namespace Hardware::Zodo {

extern const TableOwnership trapOwnership;

class TrapIdHwTable : public ZodoSharedHwTable {
 public:
  TrapIdHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus);

  Kiro::Ptr<ZodoSchanCmdlet> createCmdlet(const TableIndex& index,
                                          const SchanAccel::Fapmask& fapmask) const override;
  // Writes the fields into an entry that starts as zeros, but for statObjValidClear, which is all ones.
  virtual void setTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length, const TableIndex& trapId,
                             const SchanAccel::Fapmask& fapmask) const;

  // For the hook to call.
  void setTrapToDrop(Kiro::BytePtr entry, ChipType chipType, U32 length) const;
  void setUnOwnedTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length,
                            const TableIndex& trapId) const;

  void handleInitialized();

 private:
  friend class TrapSchanCmdlet;

  // What its cmdlets of the library's own class, of its status, work out of their groups, for each other.
  mutable CmdletGroups::OwnGroups cmdletGroups_;
};

class TrapSchanCmdlet : public TableCmdlet {
 public:
  TrapSchanCmdlet(const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                  const TableIndex& trapId, const Kiro::Ptr<const TrapIdHwTable>& trapTable);

  KIRO_READ_ONLY(TableIndex, trapId);
  KIRO_READ_ONLY(Kiro::Ptr<const TrapIdHwTable>, trapTable);

  U32 fillCmdletsIntoBuf(const SchanAccel::SchanCmdBuf& buf) override;
  SchanAccel::SchanCmdMetadata metadata() const override;
  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override;
  U32 zodo_dwc_write(ChipType chipType) const override;

 private:
  // The class's own fill, which holds the cmdlet, takes fillMessage() for each slot.
  friend OwnHooks<TrapSchanCmdlet>;

  // The steps of fillSchanCmdlet after its hold, which the caller takes.
  void fillMessage(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const;
  // The steps of fillMessage after its trace; false, having written no header, if the chip type's memory
  // has no such entry or core.
  inline bool fillEntry(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const;
  // The trace, then fillEntry(), out of the way of a quiet fill.
  [[gnu::cold, gnu::noinline]] bool fillTraced(SchanAccel::SchanCmdletBuf* msg, ChipType chipType,
                                               U8 coreId) const;

  // Whether the table downloads the trap without owning it. The answer is kept with the count of changes
  // to the table's unmanaged entries that it was given at, and asked again once the count differs.
  bool unowned() const {
    const U64 changes = trapTable_->unmanagedIndexEntries().keyChanges();
    if (changes != ownershipAskedAt_) [[unlikely]] {
      unowned_ = trapTable_->unmanagedIndexHas(trapId_);
      ownershipAskedAt_ = changes;
    }
    return unowned_;
  }

  // What the table's cmdlets remember of their groups, for one of the class itself whose status is the
  // table's, which the table holds; else null.
  OwnGroups* sharedGroups() const {
    return isExactly<TrapSchanCmdlet>() && zodoStatus_ == trapTable_->zodoStatus()
               ? &trapTable_->cmdletGroups_
               : nullptr;
  }

  mutable U64 ownershipAskedAt_ = ~U64(0);
  mutable bool unowned_ = false;
};

Kiro::Ptr<TrapIdHwTable> trapIdHwTableFactory(Kiro::String name, AppId appId,
                                              const Status::PtrConst& zodoStatus);
Kiro::Ptr<TrapSchanCmdlet> trapSchanCmdletFactory(const SchanAccel::Fapmask& fapmask,
                                                  const Status::PtrConst& zodoStatus,
                                                  const TableIndex& trapId,
                                                  const Kiro::Ptr<const TrapIdHwTable>& trapTable);

}  // namespace Hardware::Zodo
