#include "brontel/schan/tables/ZodoSharedHwTable.h"

#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using Kiro::Ptr;
using SchanAccel::Fapmask;
using SchanAccel::SchanCmds;

constinit Kiro::TraceHandle traceHandle("ZodoSharedHwTable");

}  // namespace

TableOwnership tableOwnership(std::initializer_list<OwnershipRow> rows) {
  TableOwnership ownership;
  for (const OwnershipRow& row : rows) {
    for (const U32 outerIndex : row.outerIndexes) {
      const bool onlyOwner = ownership.emplace(TableIndex{outerIndex, 0}, AppId(row.appId)).second;
      KIRO_ASSERT(onlyOwner);
    }
  }
  return ownership;
}

ZodoSharedHwTable::ZodoSharedHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus)
    : HwTableBase(std::move(name)), appId_(appId), zodoStatus_(zodoStatus) {}

void ZodoSharedHwTable::manageOwnEntries(const TableOwnership& ownership) {
  const Hold self(*this);
  for (const auto& [index, owner] : ownership) {
    if (owner == appId_) managedIndexIs(index);
  }
}

void ZodoSharedHwTable::adoptUnownedEntries(const TableOwnership& ownership, U32 entries) {
  const Hold self(*this);
  for (U32 entry = 0; entry < entries; ++entry) {
    if (!ownership.contains({entry, 0})) unmanagedIndexIs({entry, 0});
  }
}

void ZodoSharedHwTable::writeCmds(const Ptr<SchanCmds>& givenCmds, const TableIndex& index,
                                  const Fapmask& fapmask) const {
  const Hold self(*this);
  // Held here, as the trace's sink may let go of the caller's.
  const Ptr<SchanCmds> cmds = givenCmds;
  KIRO_TRACE(traceHandle, 8, "ZodoSharedHwTable::", __func__, ", table = ", name_, ", index = ", index,
             ", fapmask = ", fapmask);
  if (managedIndexHas(index)) return enqueueCmdsToBatch(cmds, index, fapmask);
  KIRO_TRACE(traceHandle, 0, "ZodoSharedHwTable::", __func__, " Attempted write to unmanaged entry",
             ", table = ", name_, ", index = ", index, ", fapmask = ", fapmask);
  KIRO_FAIL("false");
}

void ZodoSharedHwTable::enqueueCmdsToBatch(const Ptr<SchanCmds>& givenCmds, const TableIndex& index,
                                           const Fapmask& fapmask) const {
  const Hold self(*this);
  // Held here, as the trace's sink or a subclass's createCmdlet may let go of the caller's.
  const Ptr<SchanCmds> cmds = givenCmds;
  KIRO_TRACE(traceHandle, 8, "ZodoSharedHwTable::", __func__, ", table = ", name_, ", index = ", index,
             ", fapmask = ", fapmask, ", variantCount = ", replicateVariantCount());
  KIRO_ASSERT(cmds);
  const auto enqueue = [&](auto create) {
    if (!divergent_) return cmds->cmdEnq(create(fapmask));
    for (SchanAccel::FapmaskIter chip(fapmask); chip; ++chip) {
      cmds->cmdEnq(create(Fapmask::of({chip.key().value()})));
    }
  };
  if (replicateVariantCount() <= 1) {
    return enqueue([&](const Fapmask& chips) { return createCmdlet(index, chips); });
  }
  for (U8 variant = 0; variant < replicateVariantCount(); ++variant) {
    enqueue([&](const Fapmask& chips) { return createCmdletForVariant(index, chips, variant); });
  }
}

Ptr<SchanCmds> ZodoSharedHwTable::download(Kiro::String, const Fapmask& fapmask) const {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "ZodoSharedHwTable::", __func__);
  const Ptr<SchanCmds> batch = SchanAccel::schanCmdsFactory();
  for (const auto& entry : managedIndex_) enqueueCmdsToBatch(batch, entry.key, fapmask);
  for (const auto& entry : unmanagedIndex_) enqueueCmdsToBatch(batch, entry.key, fapmask);
  return batch;
}

Ptr<ZodoSchanCmdlet> ZodoSharedHwTable::createCmdlet(const TableIndex&, const Fapmask&) const {
  KIRO_CHECK_FAIL("false", hookMissing);
}

Ptr<ZodoSchanCmdlet> ZodoSharedHwTable::createCmdletForVariant(const TableIndex&, const Fapmask&, U8) const {
  KIRO_CHECK_FAIL("false", hookMissing);
}

Ptr<ZodoSharedHwTable> zodoSharedHwTableFactory(Kiro::String name, AppId appId,
                                                const Status::PtrConst& zodoStatus) {
  return Kiro::make<ZodoSharedHwTable>(std::move(name), appId, zodoStatus);
}

KIRO_TYPE(ZodoSharedHwTable) {
  type.factory(zodoSharedHwTableFactory);
  KIRO_REFLECT(appId, zodoStatus, replicateVariantCount, divergent, managedIndex, unmanagedIndex,
               createCmdlet, createCmdletForVariant, writeCmds, enqueueCmdsToBatch);
}

}  // namespace Hardware::Zodo
