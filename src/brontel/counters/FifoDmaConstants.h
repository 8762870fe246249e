// The registers of the FIFO-DMA channels that carry counter records to host memory, for each
// generation of the chip's CPU interface (CMIC). The library programs none of them; agents do.
//
//   const U32 address = traits->cmicInfo()->fifoDmaConfigRegAddr(traits->cmicId(), channel);
//
// A register that a generation lacks has the base invalidRegAddr(), and asking for its address stops
// the process.
#pragma once

#include "platform/kiro/Constants.h"
#include "platform/kiro/PtrInterface.h"

namespace Hardware::Zodo {

class FifoDmaCmicInfo : public Kiro::PtrInterface {
 public:
  FifoDmaCmicInfo() = default;

  KIRO_CONSTANTS((U32, invalidRegAddr, 0));

  virtual bool fifoDmaInCommonPool() const { return row_.inCommonPool; }
  virtual U32 startRegHiAddrOffset() const { return row_.startRegHiAddrOffset; }
  virtual U32 writeEntriesReadFromHostmemOffset() const { return row_.writeEntriesReadOffset; }

  virtual U64 baseFifoSbusStartRegAddr() const { return row_.sbusStart; }
  virtual U64 baseFifoDmaOpcodeRegAddr() const { return row_.opcode; }
  virtual U64 baseFifoHostmemStartRegHiAddr() const { return row_.hostmemStartHi; }
  virtual U64 baseFifoHostmemStartRegLoAddr() const { return row_.hostmemStartLo; }
  virtual U64 baseFifoHostmemWritePtrHiAddr() const { return row_.writePtrHi; }
  virtual U64 baseFifoHostmemWritePtrLoAddr() const { return row_.writePtrLo; }
  virtual U64 baseFifoDmaConfigRegAddr() const { return row_.config; }
  virtual U64 baseFifoDmaConfig1RegAddr() const { return row_.config1; }
  virtual U64 baseFifoHostmemThresholdRegAddr() const { return row_.threshold; }
  virtual U64 baseFifoDmaStatRegAddr() const { return row_.stat; }
  virtual U64 baseFifoHostmemRemapOffsetAddr() const { return row_.remapOffset; }
  virtual U64 baseFifoDmaStatClrRegAddr() const { return row_.statClr; }
  virtual U64 baseFifoValidEntriesInHostmem() const { return row_.validEntries; }
  virtual U64 baseFifoEntriesReadFromHostmem() const { return row_.entriesRead; }

  virtual U32 fifoSbusStartRegAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoDmaOpcodeRegAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoHostmemStartRegHiAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoHostmemStartRegLoAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoHostmemWritePtrHiAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoHostmemWritePtrLoAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoDmaConfigRegAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoDmaConfig1RegAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoHostmemThresholdRegAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoDmaStatRegAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoDmaStatClrRegAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoHostmemRemapOffsetAddr(U32 cmicId, U32 channel) const;
  virtual U32 fifoValidEntriesInHostmem(U32 cmicId, U32 channel) const;
  virtual U32 fifoEntriesReadFromHostmem(U32 cmicId, U32 channel) const;

  // In hertz.
  virtual U32 timeoutClockFreq() const { return row_.timeoutClockFreq; }
  virtual U32 microsecondsToConfigRegTimeoutCount(U32 microseconds) const;
  virtual U32 microsecondsToConfig1RegTimeoutCount(U32 microseconds) const;

  // Setters of constants: they take only this class's value, whatever the generation.
  virtual void fifoDmaInCommonPoolIs(bool value) { Kiro::requireConstant(false, value); }
  virtual void timeoutClockFreqIs(U32 value) { Kiro::requireConstant<U32>(0, value); }

  // A timeout of 0 stops the process.
  U64 microsecondsToTimeoutTickCount(U32 microseconds) const;

 protected:
  // One generation's numbers.
  struct Row {
    bool inCommonPool = false;
    U32 startRegHiAddrOffset = 0;
    U32 writeEntriesReadOffset = 0;
    U32 timeoutClockFreq = 0;

    U32 cmicStride = 0;
    U32 channelStride = 0;
    U32 entryCountStride = 0;  // between the channels' validEntries, and their entriesRead

    U32 sbusStart = 0, opcode = 0, hostmemStartHi = 0, hostmemStartLo = 0, writePtrHi = 0, writePtrLo = 0;
    U32 config = 0, config1 = 0, threshold = 0, stat = 0, remapOffset = 0, statClr = 0;
    U32 validEntries = 0, entriesRead = 0;
  };

  explicit FifoDmaCmicInfo(const Row& row) : row_(row) {}

 private:
  U32 address(U64 base, U32 cmicId, U32 channel, U32 Row::*channelStride = &Row::channelStride) const;

  Row row_;
};

// CMICm, of the Arad and Jericho families.
class FifoDmaCmicMInfo : public FifoDmaCmicInfo {
 public:
  FifoDmaCmicMInfo();

  U32 microsecondsToConfigRegTimeoutCount(U32 microseconds) const override;
};

// CMICx, of the Jericho2 family.
class FifoDmaCmicXInfo : public FifoDmaCmicInfo {
 public:
  // A timeout count, which is split over two registers.
  class ConfigTimeoutValue : public Kiro::Value<ConfigTimeoutValue> {
   public:
    KIRO_VALUE(ConfigTimeoutValue, (U32, value));

    U32 valueForConfigReg() const { return value_ & ((1U << bitsInConfigReg) - 1); }
    U32 valueForConfig1Reg() const { return value_ >> bitsInConfigReg; }

   private:
    static constexpr U32 bitsInConfigReg = 14;
  };

  FifoDmaCmicXInfo();

  KIRO_CONSTANTS((invalidRegAddr), (U32, regTimeoutUnitsPerMicrosecond, 25));

  U32 microsecondsToConfigRegTimeoutCount(U32 microseconds) const override;
  U32 microsecondsToConfig1RegTimeoutCount(U32 microseconds) const override;
  U32 microsecondsToTimeoutCount(U32 microseconds) const;
};

Kiro::Ptr<FifoDmaCmicMInfo> fifoDmaCmicMInfoFactory();
Kiro::Ptr<FifoDmaCmicXInfo> fifoDmaCmicXInfoFactory();

}  // namespace Hardware::Zodo
