// The Jericho chips' packet buffers: on the chip (OCB) and in DRAM (dbuffs).
#pragma once

#include "platform/kiro/Constants.h"

namespace Hardware::Zodo {

class JerichoOcbParams : public Kiro::Holder<JerichoOcbParams> {
 public:
  using Holder::Holder;

  // clang-format off
  KIRO_CONSTANTS(
      (U32, ocbBuffers, 65536),
      (U32, ocbFreeCounterThreshold, 16384),
      (U32, ocbQueBuffThreshold0, 130),
      (U32, ocbQueBuffThreshold1, 1040));
  // clang-format on
};

class JerichoDbuffParams : public Kiro::Holder<JerichoDbuffParams> {
 public:
  using Holder::Holder;

  // clang-format off
  KIRO_CONSTANTS(
      (U32, miniMcastDbuffsCore0, 0x140000),
      (U32, miniMcastDbuffsCore1, 0x180000),
      (U32, fullMcastDbuffs, 0x18000),
      (U32, maxBuffsMiniMcastDbuffsCore0, 0x100000),
      (U32, maxBuffsMiniMcastDbuffsCore1, 0x180000),
      (U32, maxBuffsFullMcastDbuffs, 0x38000));
  // clang-format on
};

}  // namespace Hardware::Zodo
