/*
 * Holds the FIFO-DMA register layout of two CMIC generations and turns a CMIC and channel number
 * into a register address. Each subclass hands the base class a Row of numbers, and the address
 * methods combine a base from a virtual getter with the strides in that Row. The timeout methods
 * convert microseconds into timer ticks and then into the form that the generation's registers
 * take. Nothing here touches hardware.
 */
#include "brontel/counters/FifoDmaConstants.h"

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

constexpr U32 megahertz = 1'000'000;
constexpr const char* notImplemented = "(!(\"Not implemented.\"))";

}  // namespace

// Fields left out stay 0, which equals invalidRegAddr(): this generation has no high address
// registers and no second config register, and asking for them fails the assertion in address().
FifoDmaCmicMInfo::FifoDmaCmicMInfo()
    : FifoDmaCmicInfo({
          .timeoutClockFreq = megahertz,
          .cmicStride = 0x1000,
          .channelStride = 4,
          .entryCountStride = 8,
          .sbusStart = 0x312d0,
          .opcode = 0x31384,
          .hostmemStartLo = 0x312e0,
          .writePtrLo = 0x31330,
          .config = 0x312c0,
          .threshold = 0x31354,
          .stat = 0x31364,
          .remapOffset = 0x31474,
          .statClr = 0x31374,
          .validEntries = 0x312f4,
          .entriesRead = 0x312f0,
      }) {}

// cmicStride is left at 0, so the CMIC number does not change an address here. remapOffset is left
// out as well and has no address. The timer runs at 25 * 1'000'000 Hz, or 25 ticks per
// microsecond.
FifoDmaCmicXInfo::FifoDmaCmicXInfo()
    : FifoDmaCmicInfo({
          .inCommonPool = true,
          .startRegHiAddrOffset = 0x10000000,
          .writeEntriesReadOffset = 0x20000,
          .timeoutClockFreq = regTimeoutUnitsPerMicrosecond() * megahertz,
          .channelStride = 0x80,
          .entryCountStride = 0x80,
          .sbusStart = 0x11008,
          .opcode = 0x11028,
          .hostmemStartHi = 0x11010,
          .hostmemStartLo = 0x1100c,
          .writePtrHi = 0x11048,
          .writePtrLo = 0x11044,
          .config = 0x11000,
          .config1 = 0x11004,
          .threshold = 0x1101c,
          .stat = 0x11020,
          .statClr = 0x11024,
          .validEntries = 0x11018,
          .entriesRead = 0x11014,
      }) {}

// The config register of CMIC 1, channel 2 on CMICm is 0x312c0 + 1 * 0x1000 + 2 * 4 = 0x322c8. On
// CMICx, channel 3 has it at 0x11000 + 3 * 0x80 = 0x11180 for any CMIC number.
U32 FifoDmaCmicInfo::address(U64 base, U32 cmicId, U32 channel, U32 Row::*channelStride) const {
  // Checked on the base, since adding the strides to a base of 0 would give a plausible but
  // meaningless address.
  KIRO_ASSERT_AS(base != invalidRegAddr(), notImplemented);
  return U32(base) + cmicId * row_.cmicStride + channel * (row_.*channelStride);
}

// The base comes from the virtual getter and not from the Row, so a subclass that overrides the
// getter moves this address too. The methods below follow the same pattern.
U32 FifoDmaCmicInfo::fifoSbusStartRegAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoSbusStartRegAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoDmaOpcodeRegAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoDmaOpcodeRegAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoHostmemStartRegHiAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoHostmemStartRegHiAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoHostmemStartRegLoAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoHostmemStartRegLoAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoHostmemWritePtrHiAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoHostmemWritePtrHiAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoHostmemWritePtrLoAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoHostmemWritePtrLoAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoDmaConfigRegAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoDmaConfigRegAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoDmaConfig1RegAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoDmaConfig1RegAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoHostmemThresholdRegAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoHostmemThresholdRegAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoDmaStatRegAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoDmaStatRegAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoDmaStatClrRegAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoDmaStatClrRegAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoHostmemRemapOffsetAddr(U32 cmicId, U32 channel) const {
  return address(baseFifoHostmemRemapOffsetAddr(), cmicId, channel);
}
U32 FifoDmaCmicInfo::fifoValidEntriesInHostmem(U32 cmicId, U32 channel) const {
  // On CMICm the two entry counts of a channel lie side by side, so they need the wider stride.
  // Channel 1 has its valid count at 0x312f4 + 8 = 0x312fc; with the ordinary stride of 4, its
  // read count would fall on channel 0's valid count at 0x312f4.
  return address(baseFifoValidEntriesInHostmem(), cmicId, channel, &Row::entryCountStride);
}
U32 FifoDmaCmicInfo::fifoEntriesReadFromHostmem(U32 cmicId, U32 channel) const {
  return address(baseFifoEntriesReadFromHostmem(), cmicId, channel, &Row::entryCountStride);
}

// The base class has no register format to convert to. CMICm overrides only the first of these
// two, in keeping with its lack of a second config register.
U32 FifoDmaCmicInfo::microsecondsToConfigRegTimeoutCount(U32) const { KIRO_FAIL(notImplemented); }
U32 FifoDmaCmicInfo::microsecondsToConfig1RegTimeoutCount(U32) const { KIRO_FAIL(notImplemented); }

U64 FifoDmaCmicInfo::microsecondsToTimeoutTickCount(U32 microseconds) const {
  const U32 freq = timeoutClockFreq();
  // Below 1 MHz the integer division that follows would give 0 ticks per microsecond. This also
  // catches the base class default of 0.
  KIRO_VERIFY(freq >= 1'000'000, "timer freq is ", freq, " but must be >= 1'000'000Hz");
  // Any fraction of a megahertz is dropped. At 25 MHz, 40 microseconds give 25 * 40 = 1000 ticks;
  // the product is formed in 64 bits.
  const U64 numClockCycles = U64(freq / megahertz) * microseconds;
  KIRO_ASSERT(numClockCycles > 0);
  return numClockCycles;
}

U32 FifoDmaCmicMInfo::microsecondsToConfigRegTimeoutCount(U32 microseconds) const {
  // At 1 MHz the tick count equals the microseconds, so narrowing it loses nothing.
  return U32(microsecondsToTimeoutTickCount(microseconds));
}

U32 FifoDmaCmicXInfo::microsecondsToConfigRegTimeoutCount(U32 microseconds) const {
  // The low 14 bits go here. A timeout of 1000 microseconds is 25000 ticks, which gives 25000 -
  // 16384 = 8616.
  return ConfigTimeoutValue(U32(microsecondsToTimeoutTickCount(microseconds))).valueForConfigReg();
}

U32 FifoDmaCmicXInfo::microsecondsToConfig1RegTimeoutCount(U32 microseconds) const {
  // The bits above the low 14 go here: 25000 >> 14 is 1. Both registers have to be set from the
  // same timeout, or the hardware gets a count mixed from two.
  return ConfigTimeoutValue(U32(microsecondsToTimeoutTickCount(microseconds))).valueForConfig1Reg();
}

U32 FifoDmaCmicXInfo::microsecondsToTimeoutCount(U32 microseconds) const {
  // The largest timeout whose product still fits 32 bits is 4294967295 / 25 = 171798691
  // microseconds. Unlike the tick conversion above, this one accepts 0 and returns 0.
  KIRO_ASSERT_AS(microseconds <= Kiro::maxU32() / regTimeoutUnitsPerMicrosecond(),
                 "(_microseconds<=(((::Kiro::maxU32())/(regTimeoutUnitsPerMicrosecond()))))");
  return microseconds * regTimeoutUnitsPerMicrosecond();
}

Kiro::Ptr<FifoDmaCmicMInfo> fifoDmaCmicMInfoFactory() { return Kiro::make<FifoDmaCmicMInfo>(); }
Kiro::Ptr<FifoDmaCmicXInfo> fifoDmaCmicXInfoFactory() { return Kiro::make<FifoDmaCmicXInfo>(); }

KIRO_TYPE(FifoDmaCmicInfo) {
  type.constructor();
  KIRO_REFLECT(fifoDmaInCommonPool, startRegHiAddrOffset, writeEntriesReadFromHostmemOffset,
               baseFifoSbusStartRegAddr, baseFifoDmaOpcodeRegAddr, baseFifoHostmemStartRegHiAddr,
               baseFifoHostmemStartRegLoAddr, baseFifoHostmemWritePtrHiAddr, baseFifoHostmemWritePtrLoAddr,
               baseFifoDmaConfigRegAddr, baseFifoDmaConfig1RegAddr, baseFifoHostmemThresholdRegAddr,
               baseFifoDmaStatRegAddr, baseFifoHostmemRemapOffsetAddr, baseFifoDmaStatClrRegAddr,
               baseFifoValidEntriesInHostmem, baseFifoEntriesReadFromHostmem, fifoSbusStartRegAddr,
               fifoDmaOpcodeRegAddr, fifoHostmemStartRegHiAddr, fifoHostmemStartRegLoAddr,
               fifoHostmemWritePtrHiAddr, fifoHostmemWritePtrLoAddr, fifoDmaConfigRegAddr,
               fifoDmaConfig1RegAddr, fifoHostmemThresholdRegAddr, fifoDmaStatRegAddr, fifoDmaStatClrRegAddr,
               fifoHostmemRemapOffsetAddr, fifoValidEntriesInHostmem, fifoEntriesReadFromHostmem,
               timeoutClockFreq, microsecondsToConfigRegTimeoutCount, microsecondsToConfig1RegTimeoutCount,
               microsecondsToTimeoutTickCount);
}
KIRO_TYPE(FifoDmaCmicMInfo) { type.factory(fifoDmaCmicMInfoFactory); }
KIRO_TYPE(FifoDmaCmicXInfo) {
  type.factory(fifoDmaCmicXInfoFactory);
  KIRO_REFLECT(microsecondsToTimeoutCount);
}
KIRO_TYPE(FifoDmaCmicXInfo::ConfigTimeoutValue) { KIRO_REFLECT(valueForConfigReg, valueForConfig1Reg); }

}  // namespace Hardware::Zodo
