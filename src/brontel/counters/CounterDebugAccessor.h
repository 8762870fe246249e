// Reads a chip's debug counters by name, from the shared memory in which another process keeps them.
//
//   const CounterDebugAccessorResult drops = accessor->counterByName("IngressDiscards", FapId(3));
//
// It attaches a chip's memory anew whenever the chip's card or its revision's descriptors have changed.
#pragma once

#include "platform/trimo/FapDescriptorDir.h"
#include "platform/trimo/ShmemManager.h"

namespace ZodoCounters {

// The value is 0 unless it is valid.
class CounterDebugAccessorResult : public Kiro::Value<CounterDebugAccessorResult> {
 public:
  KIRO_VALUE(CounterDebugAccessorResult, (bool, valid), (U64, value));
};

class CounterDebugAccessor : public Kiro::PtrInterface {
 public:
  CounterDebugAccessor(Kiro::Ptr<const FapDescriptorDir> debugDescriptorDir,
                       Hardware::Zodo::Status::PtrConst zodoStatus);

  KIRO_READ_ONLY(Kiro::Ptr<const FapDescriptorDir>, debugDescriptorDir);
  KIRO_READ_ONLY(Hardware::Zodo::Status::PtrConst, zodoStatus);
  KIRO_READ_ONLY(Kiro::Ptr<Trimo::Counters::ShmemManagerDir>, shmemManagerDir);
  // What each chip's manager was last set up for.
  KIRO_COLLECTION(Hardware::Zodo::FapId, Kiro::Seconds, lastHandledCardGenIdTime);
  KIRO_COLLECTION(Hardware::Zodo::FapId, U32, lastHandledDescDirVersionNumber);
  KIRO_ATTRIBUTE(bool, initialized);

  // Where the result is not valid, a trace at level 1 says why.
  CounterDebugAccessorResult counterByName(const Kiro::Name& counterName, Hardware::Zodo::FapId fapId);
  void handleInitialized();

 private:
  Kiro::Ptr<Trimo::Counters::ShmemManager> currentManager(
      Hardware::Zodo::FapId fapId, const Trimo::Counters::CounterDescriptorDir& descDir);
};

Kiro::Ptr<CounterDebugAccessor> counterDebugAccessorFactory(
    const Kiro::Ptr<const FapDescriptorDir>& debugDescriptorDir,
    const Hardware::Zodo::Status::PtrConst& zodoStatus);

}  // namespace ZodoCounters
