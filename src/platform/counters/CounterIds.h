// The small numbers that counters are placed and grouped by.
#pragma once

#include "platform/kiro/Number.h"

namespace Hardware::Zodo::Counters {

// One counter processor, or engine, of a chip.
class CrpsId : public Kiro::Number<CrpsId, U8> {
 public:
  using Number::Number;
};

class TrafficClass : public Kiro::Number<TrafficClass, U8, 0, 7> {
 public:
  using Number::Number;
};

}  // namespace Hardware::Zodo::Counters

namespace ZodoCounters {

// How many counter entries one counted object has.
class GroupSize : public Kiro::Number<GroupSize, U32> {
 public:
  using Number::Number;
};

}  // namespace ZodoCounters
