// One of the temperature sensors inside a switch chip.
#pragma once

#include "platform/environment/TempSensor.h"

namespace Hardware::Zodo {

// Where a state machine's readings come from.
KIRO_ENUM(SmMode, smModeHardware_, smModeSimulation_);

namespace Cell {

class ChipTempSensorConfig : public Kiro::PtrInterface {
 public:
  KIRO_ATTRIBUTE(U8, localId);
  KIRO_ATTRIBUTE(Kiro::Ptr<const Environment::Temperature::TempSensorConfig>, envTempConfig);
  // A plausible reading lies strictly between these.
  KIRO_ATTRIBUTE(double, minValidTemp);
  KIRO_ATTRIBUTE(double, maxValidTemp);
};

class ChipTempSensorStatus : public Kiro::PtrInterface {
 public:
  KIRO_ATTRIBUTE(Kiro::Ptr<Environment::Temperature::TempSensorStatus>, envTempStatus);
  KIRO_ATTRIBUTE(bool, outlier);
  KIRO_COUNTER(U32, outlierCount);
};

}  // namespace Cell
}  // namespace Hardware::Zodo
