// The sizes of the FEC and ECMP tables, and the FEC indices that are reserved, for each chip family.
#pragma once

#include "platform/kiro/Constants.h"

namespace Hardware::Zodo {

// Holds plain numbers that depend on each other, so a change to one may need others changed by
// hand. For Arad, Jericho, Qumran AX and Jericho Plus, the default FEC is the last index below the
// top l3DstMissSectionSize entries of the table: on Jericho 131072 - 4096 - 1 = 126975. Slow
// receive, receive, drop, L2 receive and IP broadcast follow downwards one by one, to 126970.
// Jericho2 keeps the same descending order from its own default, and its L3 broadcast base is one
// above that default. Jericho's 8 banks of 16384 make up its whole table.
class FecConstants : public Kiro::Holder<FecConstants> {
 public:
  using Holder::Holder;

  // clang-format off
  KIRO_CONSTANTS(
      (U32, aradFecTableSize, 32768),
      (U32, aradEcmpTableSize, 1024),
      (U32, aradMaxEcmpPaths, 511),
      (U32, jerichoFecTableSize, 131072),
      (U32, jerichoEcmpTableSize, 4096),
      (U32, jerichoFecNumBanks, 8),
      (U32, jerichoFecBankSize, 16384),
      (U32, jerichoMaxEcmpPaths, 2047),
      (U32, qumranAxFecTableSize, 65536),
      (U32, qumranAxEcmpTableSize, 4096),
      (U32, jerichoPlusFecTableSize, 131072),
      (U32, jerichoPlusEcmpTableSize, 4096),
      (U32, jericho2FecTableSize, 209716),
      (U32, jericho2EcmpTableSize, 32768),
      (U32, jericho2MaxEcmpPaths, 256),
      (U32, l3DstMissSectionSize, 4096),
      (U32, aradDefaultFecIndex, 28671),
      (U32, aradDefaultSlowReceiveFecIndex, 28670),
      (U32, aradReceiveFecIndex, 28669),
      (U32, aradDropFecIndex, 28668),
      (U32, aradReceiveL2FecIndex, 28667),
      (U32, aradIpBcastFecIndex, 28666),
      (U32, jerichoDefaultFecIndex, 126975),
      (U32, jerichoDefaultSlowReceiveFecIndex, 126974),
      (U32, jerichoReceiveFecIndex, 126973),
      (U32, jerichoDropFecIndex, 126972),
      (U32, jerichoReceiveL2FecIndex, 126971),
      (U32, jerichoIpBcastFecIndex, 126970),
      (U32, qumranAxDefaultFecIndex, 61439),
      (U32, qumranAxDefaultSlowReceiveFecIndex, 61438),
      (U32, qumranAxReceiveFecIndex, 61437),
      (U32, qumranAxDropFecIndex, 61436),
      (U32, qumranAxReceiveL2FecIndex, 61435),
      (U32, qumranAxIpBcastFecIndex, 61434),
      (U32, jerichoPlusDefaultFecIndex, 126975),
      (U32, jerichoPlusDefaultSlowReceiveFecIndex, 126974),
      (U32, jerichoPlusReceiveFecIndex, 126973),
      (U32, jerichoPlusDropFecIndex, 126972),
      (U32, jerichoPlusReceiveL2FecIndex, 126971),
      (U32, jerichoPlusIpBcastFecIndex, 126970),
      (U32, jericho2DefaultFecIndex, 576816),
      (U32, jericho2DefaultSlowReceiveFecIndex, 576815),
      (U32, jericho2ReceiveFecIndex, 576814),
      (U32, jericho2DropFecIndex, 576813),
      (U32, jericho2ReceiveL2FecIndex, 576812),
      (U32, jericho2IpBcastFecIndex, 576811),
      (U32, jericho2FecL3BcastFecIndexBase, 576817));
  // clang-format on
};

}  // namespace Hardware::Zodo
