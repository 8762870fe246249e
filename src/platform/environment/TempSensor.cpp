/*
 * Registers the temperature sensor's config, with its thresholds, and its status, with its
 * reading, maximum and alert record; each is constructed from a name.
 */
#include "platform/environment/TempSensor.h"

#include "platform/kiro/Reflect.h"

namespace Environment::Temperature {

KIRO_TYPE(HwStatus) {}
KIRO_TYPE(TempSensorConfig) {
  type.constructor<Kiro::Name>();
  KIRO_REFLECT(alertClearTemp, alertRaiseTemp, criticalTemp);
}
KIRO_TYPE(TempSensorStatus) {
  type.constructor<Kiro::Name>();
  KIRO_REFLECT(temperature, hwStatus, maxTemperature, maxTemperatureTime, alertRaised, alertRaisedCount,
               lastAlertRaisedTime);
}

}  // namespace Environment::Temperature
