// Each family's numbers, as its differences from its parent class. Its rules are in the file of its name.
#include "brontel/counters/model/CrpsFamilies.h"

#include "brontel/counters/model/CrpsSources.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

using Counters::CrpsId;
using Row = CrpsFamilyRow;

constexpr Row derive(Row parent, void (*differences)(Row&)) {
  differences(parent);
  return parent;
}

// What Arad and Jericho have in common, though neither is the other's parent.
constexpr Row beforeJericho2 = derive({}, [](Row& row) {
  row.egAclReservedBaseIndex = CrpsCounters::reservedBase;
  row.egAclPerRuleBaseIndex = CrpsCounters::egAclPerRuleBase;
  row.egAclDefaultDropIndex = CrpsCounters::defaultDrop;
  row.specialEgAclCountersShareableWithAcl = true;
  row.ecnCountersShareableWithAcl = true;
  row.numTovrelCounterEntries = 8192;
  row.irppNumStatInterfaces = 2;
  row.irppPmfIPv6CounterBase = 4096;
  row.irppPmfMplsCounterBase = 2048;
  row.irppVsiIPv6CounterBase = 8192;
  row.irppVsiMplsCounterBase = 4096;
  row.cmicId = 1;
  row.hostmemEntryWidthWords = 3;
});

constexpr Row arad = derive(beforeJericho2, [](Row& row) {
  row.fapRevMajor = majorArad_;
  row.ingressCounterCompensation = -2;
  row.egressCounterCompensation = -25;
  row.egressCpuCounterCompensation = -7;
  row.egqDefaultCounterProfileValue = CrpsCounters::egqPpCounterProfileValue();
  row.numTcamBanks = 14;
  row.eedbBankSize = 2048;
  row.eedbArpFirstBankOutLifStart = 8192;
  row.inLifTableBankSize = 16384;
  row.epniCounterPointerSizeInBits = 16;
  row.epniCounter0BaseOutLif = 12288;
  row.numCrps = 4;
  row.numEntriesInRegularCrps = 32768;
  row.maxNumCores = 1;
  row.egressQueueSource = CrpsSources::egq;
  row.packetNearOverflow = 0x3ff0000;
  row.magicWord0 = 0xead0bad0;
  row.magicWord1 = 0x2fbbc00d;
});

constexpr Row jericho = derive(beforeJericho2, [](Row& row) {
  row.fapRevMajor = majorJericho_;
  row.ingressCounterCompensation = 2;
  row.egressCounterCompensation = -29;
  row.egressCpuCounterCompensation = -11;
  row.iqmPktSizeCompensationBitmapCfg = 9;
  row.numTcamBanks = 16;
  row.eedbBankSize = 4096;
  row.eedbArpFirstBankOutLifStart = 16384;
  row.epniCounterPointerSizeInBits = 18;
  row.epniCounter0BaseOutLif = 24576;
  row.numCrps = 18;
  row.numEntriesInRegularCrps = 16384;
  row.numEntriesInMiniCrps = 4096;
  row.maxNumCores = 2;
  row.iqmDiscardReasonCfg = 255;
  row.egressTmCrpsId = CrpsId(16);
  row.egressQueueSource = CrpsSources::egqTm;
  row.packetNearOverflow = 0xffc0000;
  row.magicWord0 = 0x6f56975a;
  row.magicWord1 = 0x5f77800;
  row.magicWord2 = 0x100000;
});

constexpr Row jerichoPlus = derive(jericho, [](Row& row) {
  row.fapRevMajor = majorJerichoPlus_;
  row.epniCounterModeLif = 8;
  row.epniCounterModeVsi = 4;
});

constexpr Row qumranAx = derive(jerichoPlus, [](Row& row) {
  row.fapRevMajor = majorQumranAx_;
  row.ingressCounterCompensation = 4;
  row.iqmPktSizeCompensationBitmapCfg = 10;
  row.crpsIrppDefaultPointerMask = 0x1ffff;
  row.numCrps = 17;
  row.numEntriesInRegularCrps = 4096;
  row.maxNumCores = 1;
  row.magicWord0 = 0x1bd5b75a;
  row.magicWord1 = 0x17dde00;
  row.magicWord2 = 0x40000;
});

constexpr Row jericho2 = derive({}, [](Row& row) {
  row.fapRevMajor = majorJericho2_;
  row.egressSoftwareCounterCompensation = 2;
  row.iqmPktSizeCompensationBitmapCfg = 10;
  row.numTcamBanks = 16;
  row.irppNumStatInterfaces = 10;
  row.qosMeterIrppInterface = 1;
  row.meterMemAddressResolutionRange = 8192;
  row.meterMemObjectStatPointerBaseResolution = 16384;
  row.meterMemPtrMapTableResolution = 4096;
  row.meterMemBankIndexFieldSize = 4;
  row.numL3SubIntfEgressIPv4v6Entries = 12288;
  row.numCrps = 22;
  row.numEntriesInRegularCrps = 16384;
  row.numEntriesInMiniCrps = 16384;
  row.crpsNarrowEntryBitLength = 34;
  row.maxNumCores = 2;
  row.iqmDiscardReasonCfg = 1;
  row.expansionMapNumEntries = 1024;
  row.ingressCrpsId = CrpsId(16);
  row.egressTmCrpsId = CrpsId(8);
  row.egressQueueSource = CrpsSources::egqTm;
  row.hostmemEntryWidthWords = 4;
  row.firstFifoCrpsSourceId = 3;
  row.packetNearOverflow = 0x3ff00000;
  row.fifoHostmemThreshold = 16384;
  row.fifoHostmemTimeoutUs = 2240;
  row.magicWord0 = 0xfeedface;
  row.magicWord1 = 0xeadbeeff;
  row.magicWord2 = 0xfc00badd;
  row.magicWord3 = 0xffff;
});

constexpr Row jericho2c = derive(jericho2, [](Row& row) {
  row.fapRevMajor = majorJericho2c_;
  row.egressSoftwareCounterCompensation = 4;
  row.numCrps = 34;
  row.maxNumCores = 1;
  row.numFifo = 2;
});

}  // namespace

AradCrpsCounters::AradCrpsCounters() : CrpsCounters(arad, fifoDmaCmicMInfoFactory()) {}

JerichoCrpsCounters::JerichoCrpsCounters(const Row& row) : CrpsCounters(row, fifoDmaCmicMInfoFactory()) {}
JerichoCrpsCounters::JerichoCrpsCounters() : JerichoCrpsCounters(jericho) {}
JerichoPlusCrpsCounters::JerichoPlusCrpsCounters() : JerichoCrpsCounters(jerichoPlus) {}
QumranAxCrpsCounters::QumranAxCrpsCounters() : JerichoPlusCrpsCounters(qumranAx) {}

Jericho2CrpsCounters::Jericho2CrpsCounters(const Row& row) : CrpsCounters(row, fifoDmaCmicXInfoFactory()) {}
Jericho2CrpsCounters::Jericho2CrpsCounters() : Jericho2CrpsCounters(jericho2) {}
Jericho2cCrpsCounters::Jericho2cCrpsCounters() : Jericho2CrpsCounters(jericho2c) {}

KIRO_TYPE(AradCrpsCounters) { type.constructor(); }
KIRO_TYPE(JerichoCrpsCounters) {
  type.constructor();
  KIRO_REFLECT(numOutlifsPerBank);
}
KIRO_TYPE(JerichoPlusCrpsCounters) { type.constructor(); }
KIRO_TYPE(QumranAxCrpsCounters) { type.constructor(); }
KIRO_TYPE(Jericho2CrpsCounters) { type.constructor(); }
KIRO_TYPE(Jericho2cCrpsCounters) { type.constructor(); }

}  // namespace Hardware::Zodo
