// The Jericho2 family's trap codes, and the strengths that decide between traps.
#pragma once

#include "platform/kiro/Enum.h"

namespace Hardware::Zodo {

// clang-format off
KIRO_ENUM(Jericho2Traps,
    noTrapHit = 0,
    llrSaMulticast = 3,
    llrAcceptableFrameType0 = 5,
    defaultTrap = 9,
    flpLookupMiss = 10,
    reserved10 = 10,
    vttPortNotVlanMember = 16,
    lldp_trap_code = 24,
    vttMplsTtl0 = 35,
    vttMplsTtl1 = 36,
    vttProtectionPathInvalid = 44,
    vttStpStateBlock = 39,
    mactDrop = 141,
    flpSaNotFound1 = 145,
    flpSaNotFound2 = 146,
    flpSaNotFound3 = 147,
    sameInterfaceDrop = 163,
    flpUcLooseRpfFail = 166,
    defaultDropTrap = 175,
    ferUcStrictRpfFail = 194,
    ferMcExplicitRpfFail = 195,
    ferMcUseSipRpfFail = 196,
    unknownMulticastTrap = 215,
    unknownL2MulticastTrapIndex = 240,
    unknownUnicastTrapIndex = 246,
    eccError = 250,
    defaultPseudowireTrap = 479,
    bcastL2MulticastTrapIndex = 502,
    mirrorMulticastTrap = 256,
    mplsDisableDropTrap = 257,
    sflowMultiCollectorTrap = 258,
    tarvoDropWithLogTrap = 259,
    maximumTrap = 512);
// clang-format on

// Agents know dot1xPaeMacStength by that spelling.
// clang-format off
KIRO_ENUM(Jericho2IngressStrengths,
    ingressAllowAllStrength = 0,
    ipv6HopByHopTrapStrength = 3,
    invalidVlanTagSetStrength = 5,
    tagPwInLifFwdStrength = 5,
    ingressVlanFilteringStrength = 6,
    trapStrength = 7,
    mplsDisableDropStrength = 7,
    portPwInLifFwdStrength = 8,
    stpMacStrength = 8,
    unusedIeeeMacAddrStrength = 8,
    dot1xPaeMacStength = 8,
    lldpMacStrength = 8,
    pvstMacStrength = 8,
    lacpMacStrength = 9,
    genEthLinkLocalMacStrength = 9,
    mactDropStrength = 15);
// clang-format on

KIRO_ENUM(Jericho2EgressStrengths, egressVlanFilteringStrength = 7, egressSplitHorizonFilteringStrength = 15);

// The low nine bits are the trap code, and the four above them its strength.
KIRO_ENUM(Jericho2EncodedDestinations, mactDropTrapDest = 0xf1e8d);

KIRO_ENUM(Jericho2EgressActionProfiles, dropActionProfile = 1);

}  // namespace Hardware::Zodo
