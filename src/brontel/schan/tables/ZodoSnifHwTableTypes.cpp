#include "brontel/schan/tables/ZodoSnifHwTableTypes.h"

#include "brontel/schan/tables/ZodoSharedHwTable.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

SnifActionIndex SnifActionIndex::snifActionIndex(const TableIndex& index,
                                                 const SchanAccel::Fapmask& fapmask) {
  if (index.outerIndex() >= numSnifTypes) Kiro::throwRangeException("Invalid SnifType");
  if (index.innerIndex() == 0 || index.innerIndex() >= snifProfilesPerType) {
    Kiro::throwRangeException("Invalid SnifProfile");
  }
  return {SnifType(index.outerIndex()), SnifProfile(index.innerIndex()), fapmask};
}

void manageOwnProfiles(ZodoSharedHwTable& table, std::span<const SnifHwTableOwnershipRange> ranges) {
  const Kiro::PtrInterface::Hold held(table);
  for (const SnifHwTableOwnershipRange& range : ranges) {
    if (range.appId() != table.appId()) continue;
    for (U32 profile = range.profileFirst().value(); profile <= range.profileLast().value(); ++profile) {
      table.managedIndexIs({range.type(), profile});
    }
  }
}

KIRO_TYPE(SnifType) {}
KIRO_TYPE(SnifActionIndex) { KIRO_REFLECT(snifActionIndex, tableIndex); }
KIRO_TYPE(SnifHwTableOwnershipRange) {}

}  // namespace Hardware::Zodo
