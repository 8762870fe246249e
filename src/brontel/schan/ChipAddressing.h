// What the S-channel needs to know of a chip in order to reach it.
#pragma once

#include "platform/chip/ChipType.h"
#include "platform/chip/Fapmask.h"
#include "platform/chip/Ids.h"

namespace Hardware::Zodo {

// The mask of that chip alone. A chip that no mask can hold, 128 or above, throws the range exception.
SchanAccel::Fapmask fapmaskOfChip(FapId fapId);

[[noreturn]] void refuseHeaderVersion(ChipType chipType);

// 3 for the Arad family and 4 for the later ones. A chip type outside 1 to 13 stops the process.
// Inline, as every message of a cmdlet asks.
inline U32 schanHeaderVersion(ChipType chipType) {
  if (chipType == chipTypeUnknown || chipType > chipTypeJericho2c) [[unlikely]]
    refuseHeaderVersion(chipType);
  return chipType < chipTypeJericho ? 3 : 4;
}

}  // namespace Hardware::Zodo
