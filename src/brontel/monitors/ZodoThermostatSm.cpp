#include "brontel/monitors/ZodoThermostatSm.h"

#include <algorithm>

#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using namespace Environment::Temperature;
using Kiro::System::currentTime;

constinit Kiro::TraceHandle traceHandle("ZodoThermostatSm");

// A lone sensor has no others to be compared with, so it is compared with a usual temperature.
constexpr double medianWithoutPeers = 40.0;

double median(std::vector<double> readings) {
  // Unlike <, this is an order even if a reading is not a number.
  std::ranges::sort(readings,
                    [](double left, double right) { return std::is_lt(std::weak_order(left, right)); });
  return (readings[(readings.size() - 1) / 2] + readings[readings.size() / 2]) * 0.5;
}

void updateMaximum(TempSensorStatus& status, double reading) {
  if (reading < status.maxTemperature().value()) return;
  status.maxTemperatureIs(Units::Celsius(reading));
  status.maxTemperatureTimeIs(currentTime());
}

void updateAlert(TempSensorStatus& status, const TempSensorConfig& config, double reading) {
  if (status.alertRaised() && reading < config.alertClearTemp().value()) {
    status.alertRaisedIs(false);
    KIRO_TRACE(traceHandle, 0, "Alert cleared at: ", reading);
  } else if (!status.alertRaised() && reading > config.alertRaiseTemp().value()) {
    status.alertRaisedCountInc();
    status.lastAlertRaisedTimeIs(currentTime());
    status.alertRaisedIs(true);
    KIRO_TRACE(traceHandle, 0, "Critical alert raised at: ", reading);
  }
}

}  // namespace

ThermostatSm::ThermostatSm(const Kiro::Ptr<const Kiro::Clock>& clock) : clock_(*this, clock) {
  clock_.onTime(&ThermostatSm::handleTimeout).onAttach(&ThermostatSm::handleTimeout);
}

Kiro::Ptr<ThermostatSm> ThermostatSm::ThermostatSmIs(const Kiro::Ptr<const Kiro::Clock>& clock) {
  return Kiro::make<ThermostatSm>(clock);
}

void ThermostatSm::handleTimeout() { KIRO_FAIL("0"); }

void ThermostatSm::findTemperatureMedian() {
  const Hold self(*this);
  std::vector<double> readings(numTempSensors_);
  for (U32 sensor = 0; sensor < numTempSensors_; ++sensor) readings[sensor] = sensorTemp(sensor);
  const double found = readings.size() > 1 ? median(std::move(readings)) : medianWithoutPeers;
  KIRO_TRACE(traceHandle, 5, " Median for Arad ", found);
  temperatureMedianIs(found);
}

void ThermostatSm::updateOutlier(U32 localId, Kiro::Ptr<Cell::ChipTempSensorStatus> chipSensorStatus) {
  KIRO_ASSERT(chipSensorStatus);
  const Hold self(*this);
  const double reading = sensorTemp(localId);
  const double range = outlierTempRange_;
  const bool outlier = reading < temperatureMedian_ - range || reading > temperatureMedian_ + range;
  chipSensorStatus->outlierIs(outlier);
  if (!outlier) {
    chipSensorStatus->outlierCountIs(0);
  } else if (chipSensorStatus->outlierCount() <= outlierCountMax_) {
    chipSensorStatus->outlierCountInc();
  }
}

void ThermostatSm::updateEnvTempStatus(Kiro::Ptr<const Cell::ChipTempSensorConfig> chipSensorConfig,
                                       Kiro::Ptr<Cell::ChipTempSensorStatus> chipSensorStatus) {
  const Hold self(*this);
  KIRO_ASSERT(chipSensorConfig);
  KIRO_ASSERT(chipSensorStatus);
  const Kiro::Ptr<const TempSensorConfig> envTempConfig = chipSensorConfig->envTempConfig();
  KIRO_ASSERT(envTempConfig);
  const Kiro::Ptr<TempSensorStatus> envTempStatus = chipSensorStatus->envTempStatus();
  KIRO_ASSERT(envTempStatus);

  const double reading = sensorTemp(chipSensorConfig->localId());
  KIRO_TRACE(traceHandle, 5, "updateEnvTempStatus ", envTempConfig->name(), " ", envTempStatus->name(), " ",
             reading, "C ", envTempConfig->alertClearTemp().value(), "C ",
             envTempConfig->alertRaiseTemp().value(), "C ", envTempConfig->criticalTemp().value(), "C");

  updateOutlier(chipSensorConfig->localId(), chipSensorStatus);
  if (chipSensorStatus->outlier() && chipSensorStatus->outlierCount() < outlierCountMax_) {
    KIRO_TRACE(traceHandle, 0, "not updating environment temperature");
    return;
  }

  KIRO_TRACE(traceHandle, 5, "updateEnvTempStatus temp: ", reading);
  if (reading > chipSensorConfig->minValidTemp() && reading < chipSensorConfig->maxValidTemp()) {
    envTempStatus->temperatureIs(Units::Celsius(reading));
    envTempStatus->hwStatusIs(chipSensorStatus->outlier() ? hwStatusFailed_ : hwStatusOk_);
    updateMaximum(*envTempStatus, reading);
    updateAlert(*envTempStatus, *envTempConfig, reading);
  } else {
    envTempStatus->temperatureIs(Units::Celsius::unknown());
    envTempStatus->hwStatusIs(hwStatusFailed_);
    KIRO_TRACE(traceHandle, 0, "Invalid temperature reading: ", reading);
  }
}

KIRO_TYPE(ThermostatSm) {
  type.factory(ThermostatSm::ThermostatSmIs);
  KIRO_REFLECT(clock, mode, numTempSensors, sensorTemp, temperatureMedian, defaultPollInterval,
               outlierTempRange, outlierCountMax, simulatedTemp, simulatedSensor, simulatedDefaultTemp,
               handleTimeout, findTemperatureMedian, updateOutlier, updateEnvTempStatus);
}

}  // namespace Hardware::Zodo
