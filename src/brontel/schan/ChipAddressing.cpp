#include "brontel/schan/ChipAddressing.h"

#include "brontel/constants/BrontelCommonUtils.h"
#include "platform/kiro/Assert.h"

namespace Hardware::Zodo {

SchanAccel::Fapmask fapmaskOfChip(FapId fapId) {
  // The null number is in the type's range, but names no chip.
  if (fapId.value() > SchanAccel::FapId::max()) Kiro::throwNumberOutOfRange(typeid(SchanAccel::FapId), true);
  SchanAccel::Fapmask mask;
  mask.fapIdIs(SchanAccel::FapId(fapId.value()), true);
  return mask;
}

// The family's rule refuses it, with its own words.
void refuseHeaderVersion(ChipType chipType) {
  chipTypeToFapType(chipType);
  KIRO_FAIL("false");
}

}  // namespace Hardware::Zodo
