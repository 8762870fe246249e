// Tap aggregation: what the operator configured, and what the hardware does.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Enum.h"

namespace TapAgg {

// No chip runs it, every chip does, or those of the line cards that have a slice profile.
KIRO_ENUM(TapAggMode, tapAggModeOff_, tapAggModeAll_, tapAggModeMixed_);

class CliConfig : public Kiro::PtrInterface {
 public:
  using PtrConst = Kiro::Ptr<const CliConfig>;

  KIRO_ATTRIBUTE(TapAggMode, mode);
  // From a line card's name to its profile's.
  KIRO_COLLECTION(Kiro::String, Kiro::String, sliceProfileConfig);
  // 0 if none is configured.
  KIRO_ATTRIBUTE(U32, truncationSize);
};

class HwStatus : public Kiro::PtrInterface {
 public:
  using PtrConst = Kiro::Ptr<const HwStatus>;

  KIRO_ATTRIBUTE(U32, truncationSize);
};

Kiro::Ptr<CliConfig> cliConfigFactory();
Kiro::Ptr<HwStatus> hwStatusFactory();

}  // namespace TapAgg
