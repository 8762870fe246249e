// The numbers of chips, cores and ports. Those with a null value default to it.
#pragma once

#include "platform/kiro/Number.h"

namespace Hardware::Zodo {

// A switch chip in the system.
class FapId : public Kiro::NullableNumber<FapId, U16, 2047> {
 public:
  using Number::Number;
};

// A fabric element chip in the system.
class FeId : public Kiro::NullableNumber<FeId, U16, 2047> {
 public:
  using Number::Number;
};

// A core within its chip.
class LocalCoreId : public Kiro::NullableNumber<LocalCoreId, U8, 3> {
 public:
  using Number::Number;
};

// A core in the system.
class SystemCoreId : public Kiro::Number<SystemCoreId, U16> {
 public:
  using Number::Number;
};

// The TCAM of one core in the system.
class SystemTcamId : public Kiro::NullableNumber<SystemTcamId, U16, 2047> {
 public:
  using Number::Number;
};

// A front-panel port in the system: its spid.
class SystemPhyPortId : public Kiro::NullableNumber<SystemPhyPortId, U16, 16383> {
 public:
  using Number::Number;
};

// A port on its chip.
class FapPortId : public Kiro::NullableNumber<FapPortId, U32, 255> {
 public:
  using Number::Number;
};

}  // namespace Hardware::Zodo
