// Describe the chips' drop counters and flow-trend counters to the platform's collector.
//
//   const auto drops = aradDropCounterInfoFactory(status);
//   drops->counterNameToId("dropVoqInAcl");
//
// Each is complete once constructed.
#pragma once

#include "brontel/counters/AradDropCounter.h"
#include "platform/chip/Status.h"
#include "platform/trimo/DropCounterConfig.h"

namespace Hardware::Zodo {

class AradDropCounterInfo : public Trimo::Counters::DropCounterConfig {
 public:
  explicit AradDropCounterInfo(const Status::PtrConst& zodoStatus);

  KIRO_READ_ONLY(Status::PtrConst, zodoStatus);

  // The name in the status or else, say, "FapId:3". An id that no such chip can have throws.
  Kiro::String getChipName(Trimo::Counters::ChipType chipType, U32 chipId) const override;
  void handleInitialized() override;
};

class AradFlowTrendInfo : public Trimo::Counters::DropCounterConfig {
 public:
  AradFlowTrendInfo();

  void handleInitialized() override;
};

Kiro::Ptr<AradDropCounterInfo> aradDropCounterInfoFactory(const Status::PtrConst& zodoStatus);
Kiro::Ptr<AradFlowTrendInfo> aradFlowTrendInfoFactory();

}  // namespace Hardware::Zodo
