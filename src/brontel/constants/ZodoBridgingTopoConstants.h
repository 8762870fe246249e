// How many bridging topologies the chips hold.
#pragma once

#include "platform/kiro/Constants.h"

namespace Hardware::Zodo {

class BridgingTopologyConstants : public Kiro::Holder<BridgingTopologyConstants> {
 public:
  using Holder::Holder;

  KIRO_CONSTANTS((U64, maxMstpInstances, 62), (U64, maxTopologiesSupported, 4095));
};

}  // namespace Hardware::Zodo
