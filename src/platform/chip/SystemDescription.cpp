/*
 * Keeps a Status's chip collections in step as chips come and go. Adding a chip first removes any
 * of the same number, then writes its entries, its cores and its bit in the revision mask. Both
 * adding and removing end in summarize(), which works out the system-wide values afresh from the
 * chip revisions.
 */
#include "platform/chip/SystemDescription.h"

#include <algorithm>

namespace Hardware::Zodo {
namespace {

U32 usualNumCores(FapRevMajor major) {
  return major == majorJericho_ || major == majorJerichoPlus_ || major == majorJericho2_ ? 2 : 1;
}

// Chips are spaced by coreIdsPerFap, whatever their real core count: at 4 per chip, core 1 of chip
// 2 is system core 9.
SystemCoreId systemCore(FapId fapId, U32 core) { return SystemCoreId(fapId.value() * coreIdsPerFap + core); }

void inRevisionMaskIs(Status& status, FapRevision revision, FapId fapId, bool present) {
  // Chip numbers here run higher than a mask can hold; such a chip is left out of the masks but
  // keeps its other entries.
  if (fapId.value() > SchanAccel::FapId::max()) return;
  SchanAccel::Fapmask mask = status.fapmaskForRevision(revision);
  mask.fapIdIs(SchanAccel::FapId(fapId.value()), present);
  // A revision whose last chip has gone loses its key instead of keeping an empty mask.
  if (mask.empty()) {
    status.fapmaskForRevisionDel(revision);
  } else {
    status.fapmaskForRevisionIs(revision, mask);
  }
}

// Derives what the status says of the system as a whole.
void summarize(Status& status) {
  Kiro::SortedCollection<FapRevMajor, FapType> present;
  U16 numFaps = 0;
  for (const auto& [fapId, revision] : status.fapRevisionEntries()) {
    present.set(revision.fapRevMajor(), revision.fapType());
    // Entries come in key order, so the last one decides: chips 0 and 5 give 6.
    numFaps = fapId.value() + 1;
  }
  // Present revisions are set before stale ones go, so the collection does not pass through empty
  // while chips remain.
  for (const auto& [major, family] : present) status.supportedFapRevMajorIs(major, family);
  for (const auto& [major, family] : status.supportedFapRevMajorEntries()) {
    if (!present.has(major)) status.supportedFapRevMajorDel(major);
  }
  // The collection is sorted by major revision, so its first entry is the lowest one present.
  status.systemFapTypeIs(present.empty() ? fapTypeUnknown_ : present.begin()->value);
  status.numFapsIs(numFaps);
}

}  // namespace

Kiro::Ptr<Status> describeSystem(const std::vector<ChipDescription>& chips) {
  Kiro::Ptr<Status> status = statusFactory();
  for (const ChipDescription& chip : chips) addChip(*status, chip);
  return status;
}

// Each change runs the status's watchers, which may let go of it.
void addChip(Status& status, const ChipDescription& chip) {
  const Kiro::PtrInterface::Hold hold(status);
  const FapId fapId(chip.fapId);
  const Kiro::String name = chip.name.empty() ? Kiro::concat("Fap", fapId) : chip.name;
  const U32 numCores = chip.numCores ? chip.numCores : usualNumCores(chip.revision.fapRevMajor());
  // Clears what the new entries might not overwrite, such as the old name, the old revision's mask
  // bit and surplus cores.
  removeChip(status, fapId);
  status.fapRevisionIs(fapId, chip.revision);
  status.fapTypeIs(fapId, chip.revision.fapType());
  status.fapNumCoresIs(fapId, numCores);
  status.fapNameIs(fapId, name);
  status.fapNameToIdIs(name, fapId);
  // The cap keeps a large core count from running into the next chip's numbers.
  for (U32 core = 0; core < std::min(numCores, coreIdsPerFap); ++core) {
    status.coreIdToFapIdIs(systemCore(fapId, core), fapId);
    status.systemCoreIdToLocalCoreIdIs(systemCore(fapId, core), LocalCoreId(core));
  }
  inRevisionMaskIs(status, chip.revision, fapId, true);
  summarize(status);
}

void removeChip(Status& status, FapId fapId) {
  if (!status.fapRevisionHas(fapId)) return;
  const Kiro::PtrInterface::Hold hold(status);
  // The deleted revision is handed on, as it tells which mask holds the chip.
  inRevisionMaskIs(status, status.fapRevisionDel(fapId), fapId, false);
  status.fapTypeDel(fapId);
  status.fapNumCoresDel(fapId);
  status.fapNameToIdDel(status.fapNameDel(fapId));
  // Covers the chip's whole range, since its core count is already deleted.
  for (U32 core = 0; core < coreIdsPerFap; ++core) {
    status.coreIdToFapIdDel(systemCore(fapId, core));
    status.systemCoreIdToLocalCoreIdDel(systemCore(fapId, core));
  }
  summarize(status);
}

}  // namespace Hardware::Zodo
