#include <cmath>

#include "brontel/monitors/ZodoThermostatSm.h"
#include "support/Capture.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace Hardware::Zodo {
namespace {

using namespace Environment::Temperature;
using testing::ElementsAre;
using Units::Celsius;

// One sensor, valid between -10 and 130, whose alert is raised above 95 and cleared below 85.
struct ThermostatTest : testing::Test {
  ThermostatTest() {
    const auto limits = Kiro::make<TempSensorConfig>("limits");
    limits->alertClearTempIs(Celsius(85));
    limits->alertRaiseTempIs(Celsius(95));
    limits->criticalTempIs(Celsius(110));
    config->localIdIs(3);
    config->envTempConfigIs(limits);
    config->minValidTempIs(-10);
    config->maxValidTempIs(130);
    sensor->envTempStatusIs(published);
  }

  void read(double reading, double median) {
    time.advance(1);
    sm->sensorTempIs(3, reading);
    sm->temperatureMedianIs(median);
    sm->updateEnvTempStatus(config, sensor);
  }

  Kiro::ManualTime time{0};
  Kiro::Ptr<ThermostatSm> sm = ThermostatSm::ThermostatSmIs(nullptr);
  Kiro::Ptr<Cell::ChipTempSensorConfig> config = Kiro::make<Cell::ChipTempSensorConfig>();
  Kiro::Ptr<Cell::ChipTempSensorStatus> sensor = Kiro::make<Cell::ChipTempSensorStatus>();
  Kiro::Ptr<TempSensorStatus> published = Kiro::make<TempSensorStatus>("die");
};

TEST_F(ThermostatTest, FindsTheMedianOfTheSensorsCounted) {
  const struct {
    U32 sensors;
    std::vector<double> readings;
    double median;
  } cases[] = {{0, {90}, 40},         {1, {90}, 40},         {2, {90, 61, 0}, 75.5},
               {3, {30, 50, 41}, 41}, {4, {30, 50, 40}, 35}, {4, {60, 30, 50, 40}, 45},
               {3, {50, NAN, 30}, 50}};
  for (const auto& [sensors, readings, median] : cases) {
    sm->sensorTempDelAll();
    for (U32 id = 0; id < readings.size(); ++id) sm->sensorTempIs(id, readings[id]);
    sm->numTempSensorsIs(sensors);
    sm->findTemperatureMedian();
    EXPECT_EQ(sm->temperatureMedian(), median) << testing::PrintToString(readings);
  }
}

TEST_F(ThermostatTest, AReadingExactlyTheRangeAwayIsNoOutlier) {
  for (const auto& [reading, outlier] : {std::pair(19.9, true), {20, false}, {60.1, true}, {60, false}}) {
    read(reading, 40);
    EXPECT_EQ(sensor->outlier(), outlier) << reading;
  }
}

TEST_F(ThermostatTest, AnOutlierIsPublishedAsFailedFromItsFifthReadingOn) {
  read(45, 40);
  for (U32 inARow = 1; inARow <= 8; ++inARow) {
    read(80, 40);
    EXPECT_EQ(sensor->outlierCount(), std::min(inARow, 6u));
    EXPECT_EQ(published->temperature(), Celsius(inARow < 5 ? 45 : 80)) << inARow;
    EXPECT_EQ(published->hwStatus(), HwStatus(inARow < 5 ? 1 : 2)) << inARow;
  }
  read(41, 40);
  EXPECT_EQ(sensor->outlierCount(), 0u);
  EXPECT_EQ(published->hwStatus(), hwStatusOk_);
}

TEST_F(ThermostatTest, TheMaximumAndTheAlertFollowValidReadingsOnly) {
  const struct {
    double reading;
    bool valid;
    double maximum, maximumTime;
    bool alert;
    U32 alerts;
    double alertTime;
  } seconds[] = {
      {-5, true, -5, 1, false, 0, 0},  {95, true, 95, 2, false, 0, 0},  {130, false, 95, 2, false, 0, 0},
      {96, true, 96, 4, true, 1, 4},   {96, true, 96, 5, true, 1, 4},   {85, true, 96, 5, true, 1, 4},
      {-10, false, 96, 5, true, 1, 4}, {NAN, false, 96, 5, true, 1, 4}, {84, true, 96, 5, false, 1, 4},
      {90, true, 96, 5, false, 1, 4},  {99, true, 99, 11, true, 2, 11},
  };
  for (const auto& second : seconds) {
    read(second.reading, second.reading);
    SCOPED_TRACE(Kiro::System::currentTime());
    EXPECT_EQ(published->temperature().value(), second.valid ? second.reading : -INFINITY);
    EXPECT_EQ(published->hwStatus(), second.valid ? hwStatusOk_ : hwStatusFailed_);
    EXPECT_EQ(std::pair(published->maxTemperature().value(), published->maxTemperatureTime()),
              std::pair(second.maximum, second.maximumTime));
    EXPECT_EQ(
        std::tuple(published->alertRaised(), published->alertRaisedCount(), published->lastAlertRaisedTime()),
        std::tuple(second.alert, second.alerts, second.alertTime));
  }
}

TEST_F(ThermostatTest, AnUpdateOutlivesAWatcherThatDropsEverything) {
  sm->outlierCountMaxIs(1);
  Testing::Watcher watcher(sensor);
  watcher.on(&Cell::ChipTempSensorStatus::outlierAttr, [&] {
    sensor->envTempStatusIs(nullptr);
    config->envTempConfigIs(nullptr);
    config = nullptr;
    sm = nullptr;
  });
  read(99, 40);
  EXPECT_TRUE(published->alertRaised());
}

TEST_F(ThermostatTest, TheSubclassIsCalledWhenItsClockIsDueOrReplaced) {
  struct Monitor : ThermostatSm {
    using ThermostatSm::ThermostatSm;
    void handleTimeout() override {
      ticks.push_back(Kiro::System::currentTime());
      clock_.timeMinIs(ticks.back() + defaultPollInterval());
    }
    std::vector<double> ticks;
  };
  const auto monitor = Kiro::make<Monitor>(Kiro::activityManager()->clock());
  time.advance(20);
  monitor->clockIs(Kiro::make<Kiro::Clock>());
  time.advance(12);
  EXPECT_THAT(monitor->ticks, ElementsAre(20, 25, 30));
}

TEST_F(ThermostatTest, StopsAtAMissingInputOrSubclass) {
  EXPECT_ASSERTS(sm->handleTimeout(), "0");
  sensor->envTempStatusIs(nullptr);
  EXPECT_ASSERTS(sm->updateEnvTempStatus(config, sensor), "envTempStatus");
  config->envTempConfigIs(nullptr);
  EXPECT_ASSERTS(sm->updateEnvTempStatus(config, sensor), "envTempConfig");
  EXPECT_ASSERTS(sm->updateEnvTempStatus(config, nullptr), "chipSensorStatus");
  EXPECT_ASSERTS(sm->updateEnvTempStatus(nullptr, nullptr), "chipSensorConfig");
  EXPECT_ASSERTS(sm->updateOutlier(0, nullptr), "chipSensorStatus");
}

TEST_F(ThermostatTest, TracesEventsAndDetail) {
  Testing::TraceCapture events("ZodoThermostatSm", 1 << 0);
  read(99, 40);
  for (const double reading : {99.5, 50.0, 200.0}) read(reading, reading);
  EXPECT_THAT(events.take(),
              ElementsAre("not updating environment temperature", "Critical alert raised at: 99.5",
                          "Alert cleared at: 50", "Invalid temperature reading: 200"));

  Testing::TraceCapture detail("ZodoThermostatSm", 1 << 5);
  sm->findTemperatureMedian();
  read(50, 50);
  EXPECT_THAT(detail.take(),
              ElementsAre(" Median for Arad 40", "updateEnvTempStatus limits die 50C 85C 95C 110C",
                          "updateEnvTempStatus temp: 50"));
}

}  // namespace
}  // namespace Hardware::Zodo
