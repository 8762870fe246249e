// The counter descriptors of every chip revision.
#pragma once

#include "platform/chip/Status.h"
#include "platform/trimo/CounterDescriptorDir.h"

namespace ZodoCounters {

class FapDescriptorDir : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(Hardware::Zodo::FapRevision, Kiro::Ptr<Trimo::Counters::CounterDescriptorDir>, descDir);
};

Kiro::Ptr<FapDescriptorDir> fapDescriptorDirFactory();

// That of the chip's own stepping, or else of its major revision; null if there is neither.
Kiro::Ptr<const Trimo::Counters::CounterDescriptorDir> descDirForFapRevision(
    const Kiro::Ptr<const FapDescriptorDir>& descriptors, const Hardware::Zodo::Status::PtrConst& status,
    Hardware::Zodo::FapId fapId);

}  // namespace ZodoCounters
