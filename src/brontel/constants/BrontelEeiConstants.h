// The MPLS commands in the egress editing information (EEI).
#pragma once

#include "platform/kiro/Constants.h"

namespace Hardware::Zodo {

class EeiConstants : public Kiro::Holder<EeiConstants> {
 public:
  using Holder::Holder;

  // clang-format off
  KIRO_CONSTANTS(
      (U64, eeiMplsPop, 0x800000),
      (U64, eeiMplsOverwrite, 0xa00000),
      (U64, eeiMplsMask, 0xf00000));
  // clang-format on
};

}  // namespace Hardware::Zodo
