// The numbers in which the chip families' counter processors differ, each named after the operation of
// CrpsCounters that answers it. The defaults are the answers of that base class.
//
// Where a family leaves an optional number out, its traits answer what an agent has stored in them.
#pragma once

#include <optional>

#include "platform/chip/FapRevision.h"
#include "platform/counters/CounterIds.h"
#include "platform/counters/CrpsSource.h"

namespace Hardware::Zodo {

struct CrpsFamilyRow {
  S32 ingressCounterCompensation = 0;
  S32 egressCounterCompensation = 0;
  S32 egressCpuCounterCompensation = 0;
  S32 egressSoftwareCounterCompensation = 0;
  U32 iqmPktSizeCompensationBitmapCfg = 0;

  U32 egAclReservedBaseIndex = 1;
  U32 egAclPerRuleBaseIndex = 383;
  U32 egAclDefaultDropIndex = 16383;
  bool specialEgAclCountersShareableWithAcl = false;
  bool ecnCountersShareableWithAcl = false;
  U32 egqDefaultCounterProfileValue = 5;
  U32 numTcamBanks = 0;
  U32 numTovrelCounterEntries = 0;

  std::optional<U32> irppNumStatInterfaces;
  std::optional<U32> irppPmfIPv6CounterBase;
  std::optional<U32> irppPmfMplsCounterBase;
  std::optional<U32> irppVsiIPv6CounterBase;
  std::optional<U32> irppVsiMplsCounterBase;
  U32 crpsIrppDefaultPointerMask = 0x7ffff;
  U8 qosMeterIrppInterface = 0;
  U32 meterMemAddressResolutionRange = 0;
  U32 meterMemObjectStatPointerBaseResolution = 0;
  U32 meterMemPtrMapTableResolution = 0;
  U8 meterMemBankIndexFieldSize = 0;

  U32 eedbBankSize = 8192;
  U32 numL3SubIntfEgressIPv4v6Entries = 16384;
  std::optional<U32> eedbArpFirstBankOutLifStart;
  U32 inLifTableBankSize = 32768;
  std::optional<U32> epniCounterPointerSizeInBits;
  std::optional<U32> epniCounter0BaseOutLif;
  U8 epniCounterModeLif = 2;
  U8 epniCounterModeVsi = 3;

  U8 numCrps = 0;
  U32 numEntriesInRegularCrps = 0;
  U32 numEntriesInMiniCrps = 0;
  U32 crpsNarrowEntryBitLength = 0;
  U8 maxNumCores = 0;

  U16 iqmDiscardReasonCfg = 0;

  U32 expansionMapNumEntries = 0;

  Counters::CrpsId ingressCrpsId;
  std::optional<Counters::CrpsId> egressTmCrpsId;
  std::optional<Counters::CrpsSource> egressQueueSource;  // of egressQueueCrps

  U32 cmicId = 0;
  U32 hostmemEntryWidthWords = 0;
  U16 numFifo = 4;
  U8 firstFifoCrpsSourceId = 0;
  U32 packetNearOverflow = 0;
  U32 fifoHostmemThreshold = 1;
  U32 fifoHostmemTimeoutUs = 1000;
  U32 magicWord0 = 0;
  U32 magicWord1 = 0;
  U32 magicWord2 = 0;
  U32 magicWord3 = 0;

  FapRevMajor fapRevMajor = majorUnknown_;
};

}  // namespace Hardware::Zodo
