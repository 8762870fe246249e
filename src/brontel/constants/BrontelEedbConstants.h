// The bank layout and the limits of the egress encapsulation database (EEDB), for each chip family.
#pragma once

#include "platform/chip/FapRevision.h"
#include "platform/kiro/Constants.h"

namespace Hardware::Zodo {

class EedbConstants : public Kiro::Holder<EedbConstants> {
 public:
  using Holder::Holder;

  // Known from Arad to Jericho2; any other revision stops the process.
  static bool outrifInEedb(const FapRevision& fapRev);
  // Known for the Arad and Jericho families; any other revision stops the process.
  static U8 eedbOutlifAccessPhaseBitPerBank(const FapRevision& fapRev);
  static U32 eedbBankSize(FapType fapType);

  // clang-format off
  KIRO_CONSTANTS(
      (U64, aradEedbBankSize, 2048),
      (U64, aradEedbOutlifFirstBank, 2),
      (U64, aradEedbOutlifNumBanks, 14),
      (U64, aradEedbTotalNumBanks, 16),
      (U64, aradEedbOutlifNumEntries, 28672),
      (U64, jerichoEedbBankSize, 4096),
      (U64, jerichoEedbOutlifFirstBank, 2),
      (U64, jerichoEedbOutlifNumBanks, 20),
      (U64, jerichoEedbTotalNumBanks, 22),
      (U64, jerichoEedbOutlifNumEntries, 81920),
      (U64, jerichoEedbNumTopBanks, 8),
      (U64, jerichoEedbTopBankSize, 1024),
      (U64, jerichoPlusEedbOutlifFirstBank, 1),
      (U64, jerichoPlusEedbOutlifNumBanks, 24),
      (U64, jerichoPlusEedbTotalNumBanks, 26),
      (U64, jerichoPlusEedbOutlifNumEntries, 98304),
      (U64, qumranAxEedbOutlifNumBanks, 16),
      (U64, qumranAxEedbTotalNumBanks, 18),
      (U64, qumranAxEedbOutlifNumEntries, 65536),
      (U32, jerichoModeGlobalOutlifStart, 16384),
      (U32, jericho2ModeGlobalOutlifStart, 8192),
      (U64, aradJerichoArpEedbLastBank, 5),
      (U64, outrifMaxQaxAndJerichoPlus, 8192),
      (U64, numEedbOutrifBanks, 0),
      (U64, outrifMaxJericho2Mixed, 4096),
      (U64, outrifMaxJericho2Only, 8192),
      (U8, eedbEncapModeVxlanRoo, 1),
      (U8, eedbEncapModeVxlan, 3),
      (U8, eedbEncapModeGre, 2),
      (U8, eedbEncapModeGreKey, 3),
      (outrifInEedb),
      (eedbOutlifAccessPhaseBitPerBank),
      (U64, jerichoAdditionalDataWidth, 20),
      (eedbBankSize),
      (U64, tapAggArpEedbBank, 4),
      (U32, numReservedGlemIndicesForL2SubIntf, 4096),
      (U32, numReservedGlemIndicesForIpTunnel, 14),
      (U32, numReservedGlemIndicesForTapAgg, 4096),
      (U64, reservedProfileEntropyLabel, 1),
      (U64, reservedProfileEntropyLabelIndicator, 2),
      (U64, outAcEntriesPerRow, 2),
      (U32, eedbClusterBlockSize, 4096));
  // clang-format on
};

}  // namespace Hardware::Zodo
