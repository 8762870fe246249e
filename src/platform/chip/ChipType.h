// The chip model number, which selects every per-chip constant of a register descriptor.
#pragma once

#include "platform/kiro/Types.h"

namespace Hardware {

// Each name is the first stepping of its revision; later steppings follow on. It prints as a number.
enum ChipType : U32 {
  chipTypeUnknown = 0,
  chipTypeArad = 2,
  chipTypeAradPlus = 3,
  chipTypeJericho = 4,
  chipTypeQumranAx = 6,
  chipTypeJerichoPlus = 8,
  chipTypeJericho2 = 9,
  chipTypeJericho2c = 13,
  chipTypeJericho2cPlus = 14,
  chipTypeQumran2a = 15,
};

}  // namespace Hardware
