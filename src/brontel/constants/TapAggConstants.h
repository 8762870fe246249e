// Where tap aggregation sends the packets that it drops.
#pragma once

#include "platform/kiro/Constants.h"

namespace Hardware::Zodo {

class TapAggDropVoqInfo : public Kiro::Holder<TapAggDropVoqInfo> {
 public:
  using Holder::Holder;

  KIRO_CONSTANTS((U32, defaultQueue, 0x1ffff), (U32, dropVoq, 89), (U8, sysportId, 0));
};

}  // namespace Hardware::Zodo
