// The counter profiles of the packet pipeline's stages, by the numbers that the chip knows them by.
#pragma once

#include "platform/kiro/Enum.h"

namespace Hardware::Zodo {

KIRO_ENUM(IrppCounterProfile, irppCounterProfileNull, irppCounterProfileSubIntf, irppCounterProfileDecapGroup,
          irppCounterProfileMulticastIpv4, irppCounterProfileMplsLfib, irppCounterProfilePerIntfProtocol);

KIRO_ENUM(EtppCounterProfile, etppCounterProfileNull, etppCounterProfileEgressTunnel,
          etppCounterProfileRoutedIntf);

KIRO_ENUM(ErppCounterProfile, erppCounterProfileInvalid = 6, erppCounterProfileSkip = 7);

}  // namespace Hardware::Zodo
