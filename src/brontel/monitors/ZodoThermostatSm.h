// The base of an agent's chip temperature monitor. It reads no sensor and never arms its clock.
//
//   void handleTimeout() override {
//     for (auto& sensor : sensors) sensorTempIs(sensor.config->localId(), read(sensor));
//     findTemperatureMedian();
//     for (auto& sensor : sensors) updateEnvTempStatus(sensor.config, sensor.status);
//     clock_.timeMinIs(Kiro::System::currentTime() + defaultPollInterval());
//   }
#pragma once

#include "platform/environment/ChipTempSensor.h"
#include "platform/kiro/Clock.h"

namespace Hardware::Zodo {

class ThermostatSm : public Kiro::PtrInterface {
 public:
  explicit ThermostatSm(const Kiro::Ptr<const Kiro::Clock>& clock);
  static Kiro::Ptr<ThermostatSm> ThermostatSmIs(const Kiro::Ptr<const Kiro::Clock>& clock);

  KIRO_INPUT_AS(Kiro::Clock::NotifieeConst, clock);
  KIRO_ATTRIBUTE(SmMode, mode);
  // The sensors numbered below numTempSensors enter the median; one without a reading counts as 0.
  KIRO_ATTRIBUTE(U32, numTempSensors);
  KIRO_COLLECTION(U32, double, sensorTemp);
  KIRO_ATTRIBUTE(double, temperatureMedian);
  KIRO_ATTRIBUTE(Kiro::Seconds, defaultPollInterval, 5.0);
  // A reading further than this from the median is an outlier,
  KIRO_ATTRIBUTE(U32, outlierTempRange, 20);
  // and is published only when the sensor has given this many in a row.
  KIRO_ATTRIBUTE(U32, outlierCountMax, 5);
  // For subclasses that simulate their sensors.
  KIRO_ATTRIBUTE(Units::Celsius, simulatedTemp, 15.0);
  KIRO_ATTRIBUTE(U32, simulatedSensor);
  KIRO_ATTRIBUTE(Units::Celsius, simulatedDefaultTemp, 75.0);

  // Every subclass overrides it.
  virtual void handleTimeout();

  void findTemperatureMedian();
  // Judges the sensor's reading by the median found last.
  void updateOutlier(U32 localId, Kiro::Ptr<Cell::ChipTempSensorStatus> chipSensorStatus);
  // Runs updateOutlier(), then publishes the reading with the sensor's maximum and alert.
  void updateEnvTempStatus(Kiro::Ptr<const Cell::ChipTempSensorConfig> chipSensorConfig,
                           Kiro::Ptr<Cell::ChipTempSensorStatus> chipSensorStatus);
};

}  // namespace Hardware::Zodo
