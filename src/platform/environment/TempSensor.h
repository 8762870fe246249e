// A temperature sensor, as the switch's cooling control sees it.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"
#include "platform/kiro/Enum.h"
#include "platform/units/Celsius.h"

namespace Environment::Temperature {

// Attributes of this type that name no first value are value-initialised, so they start at the
// enumerator numbered zero.
KIRO_ENUM(HwStatus, hwStatusUnknown_, hwStatusOk_, hwStatusFailed_);

class TempSensorConfig : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_ATTRIBUTE(Units::Celsius, alertClearTemp);
  KIRO_ATTRIBUTE(Units::Celsius, alertRaiseTemp);
  KIRO_ATTRIBUTE(Units::Celsius, criticalTemp);
};

class TempSensorStatus : public Kiro::Entity {
 public:
  using Entity::Entity;

  // Starts at unknown() rather than a default Celsius, so a sensor that has not been read yet can
  // be told apart.
  KIRO_ATTRIBUTE(Units::Celsius, temperature, Units::Celsius::unknown());
  KIRO_ATTRIBUTE(HwStatus, hwStatus);
  KIRO_ATTRIBUTE(Units::Celsius, maxTemperature, Units::Celsius::unknown());
  KIRO_ATTRIBUTE(Kiro::Seconds, maxTemperatureTime);
  KIRO_ATTRIBUTE(bool, alertRaised);
  // alertRaisedIs() stores only its own flag, so whoever raises an alert must also step this count
  // and set lastAlertRaisedTime.
  KIRO_COUNTER(U32, alertRaisedCount);
  KIRO_ATTRIBUTE(Kiro::Seconds, lastAlertRaisedTime);
};

}  // namespace Environment::Temperature
