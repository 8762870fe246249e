// The numbers that the Jericho2 family gives to a packet's layers.
#pragma once

#include "platform/kiro/Enum.h"

// clang-format off
KIRO_ENUM(Jericho2LayerType,
    jericho2LayerTypeInitialization = 0,
    jericho2LayerTypeEthernet = 1,
    jericho2LayerTypeIpv4 = 2,
    jericho2LayerTypeIpv6 = 3,
    jericho2LayerTypeMpls = 4,
    jericho2LayerTypeMplsUa = 5,
    jericho2LayerTypeArp = 6,
    jericho2LayerTypeFcoe = 7,
    jericho2LayerTypeTcp = 8,
    jericho2LayerTypeUdp = 9,
    jericho2LayerTypeBfdSingleHop = 10,
    jericho2LayerTypeBfdMultiHop = 11,
    jericho2LayerTypePtpEvent = 12,
    jericho2LayerTypePtpGeneral = 13,
    jericho2LayerTypeY1731 = 14,
    jericho2LayerTypeIcmp = 15,
    jericho2LayerTypeBierTi = 16,
    jericho2LayerTypeBierMpls = 17,
    jericho2LayerTypeRch = 18,
    jericho2LayerTypePppoeSession = 19,
    jericho2LayerTypeSrv6Endpoint = 20,
    jericho2LayerTypeSrv6Beyond = 21,
    jericho2LayerTypeIgmp = 22,
    jericho2LayerTypeIpt = 23,
    jericho2LayerTypeFip = 24,
    jericho2LayerTypeGtpv1 = 25,
    jericho2LayerTypeGtpv2 = 26,
    jericho2LayerTypeItmhJ1Val = 28,
    jericho2LayerTypeIpvx = 29,
    jericho2LayerTypeUnknown = 30,
    jericho2LayerTypeItmhVal = 31);
// clang-format on
