// The features that allocate outlifs.
#pragma once

#include "platform/kiro/Enum.h"

namespace Hardware::Zodo {

KIRO_ENUM(OutlifAppId, outlifAppIdL2SubIntf_, outlifAppIdRacl_, outlifAppIdL3Unicast_, outlifAppIdTunnel_,
          outlifAppIdTapAgg_);

}  // namespace Hardware::Zodo
