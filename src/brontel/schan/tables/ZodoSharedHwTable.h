// The base of a table whose entries belong to several applications. Each application makes its own
// object, derived from one of the tables in this folder, and supplies the contents through that table's hook.
//
//   table->writeCmds(batch, TableIndex{trapId, 0}, fapmask);
//   const auto everything = table->download("", fapmask);
//
// Both only queue cmdlets. The hook runs later, when the ring fills them, once for each revision and core.
#pragma once

#include <map>

#include "brontel/schan/TableIndex.h"
#include "brontel/schan/ZodoSchanAccel.h"
#include "platform/chip/AppId.h"
#include "platform/schanaccel/HwTableBase.h"

namespace Hardware::Zodo {

// Who owns each entry that has an owner.
using TableOwnership = std::map<TableIndex, AppId>;

// One application's entries, of a table that has no inner index.
struct OwnershipRow {
  U32 appId;
  std::initializer_list<U32> outerIndexes;
};

// Stops the process if an entry has two owners.
TableOwnership tableOwnership(std::initializer_list<OwnershipRow> rows);

class ZodoSharedHwTable : public SchanAccel::HwTableBase {
 public:
  ZodoSharedHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus);

  KIRO_READ_ONLY(AppId, appId);
  KIRO_READ_ONLY(Status::PtrConst, zodoStatus);
  // Whether the contents differ from chip to chip, so that each chip gets cmdlets of its own.
  KIRO_ATTRIBUTE(bool, divergent);
  // The entries that this application owns.
  KIRO_SET(TableIndex, managedIndex);
  // The entries that it does not own, but downloads.
  KIRO_SET(TableIndex, unmanagedIndex);

  // The managed entries, then the unmanaged ones. The name is not used.
  Kiro::Ptr<SchanAccel::SchanCmds> download(Kiro::String name,
                                            const SchanAccel::Fapmask& fapmask) const override;

  // With more than one variant, createCmdletForVariant() takes the place of createCmdlet().
  virtual U8 replicateVariantCount() const { return 1; }
  virtual void replicateVariantCountIs(U8 count) { Kiro::requireConstant<U8>(1, count); }
  virtual Kiro::Ptr<ZodoSchanCmdlet> createCmdlet(const TableIndex& index,
                                                  const SchanAccel::Fapmask& fapmask) const;
  virtual Kiro::Ptr<ZodoSchanCmdlet> createCmdletForVariant(const TableIndex& index,
                                                            const SchanAccel::Fapmask& fapmask,
                                                            U8 variant) const;

  // Stops the process if the entry is not managed.
  void writeCmds(const Kiro::Ptr<SchanAccel::SchanCmds>& cmds, const TableIndex& index,
                 const SchanAccel::Fapmask& fapmask) const;
  // Whoever owns the entry. Variants ascend and, within a variant, chips do.
  void enqueueCmdsToBatch(const Kiro::Ptr<SchanAccel::SchanCmds>& cmds, const TableIndex& index,
                          const SchanAccel::Fapmask& fapmask) const;

 protected:
  // What the base version of a hook says as it stops the process.
  static constexpr const char* hookMissing = "function must be implemented in derived class";

  void manageOwnEntries(const TableOwnership& ownership);
  // Of the table's first `entries`, those that nobody owns become unmanaged.
  void adoptUnownedEntries(const TableOwnership& ownership, U32 entries);
};

Kiro::Ptr<ZodoSharedHwTable> zodoSharedHwTableFactory(Kiro::String name, AppId appId,
                                                      const Status::PtrConst& zodoStatus);

}  // namespace Hardware::Zodo
