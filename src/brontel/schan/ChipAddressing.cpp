#include "brontel/schan/ChipAddressing.h"

#include "brontel/constants/BrontelCommonUtils.h"

namespace Hardware::Zodo {

SchanAccel::Fapmask fapmaskOfChip(FapId fapId) {
  // The null number is in the type's range, but names no chip.
  if (fapId.value() > SchanAccel::FapId::max()) Kiro::throwNumberOutOfRange(typeid(SchanAccel::FapId), true);
  SchanAccel::Fapmask mask;
  mask.fapIdIs(SchanAccel::FapId(fapId.value()), true);
  return mask;
}

U32 schanHeaderVersion(ChipType chipType) { return chipTypeToFapType(chipType) == fapTypeArad_ ? 3 : 4; }

}  // namespace Hardware::Zodo
