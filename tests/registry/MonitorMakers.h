// The worlds that the registry's sweep makes the monitors' live objects in: what each needs around it to do
// its work, watched by an agent where what it changes would otherwise reach no one.
#pragma once

#include "brontel/monitors/ZodoCapacityHelper.h"
#include "brontel/monitors/ZodoPortMapHelperSm.h"
#include "brontel/monitors/ZodoThermostatSm.h"
#include "brontel/monitors/fabric/FapFabricCapacitySm.h"
#include "platform/chip/SystemDescription.h"
#include "registry/Makers.h"
#include "sim/fabric/FabricCard.h"
#include "support/Sweep.h"
#include "support/SweepWatcher.h"

namespace MonitorMakers {

using Kiro::Any;
using Kiro::Arguments;
using Makers::as;
using Makers::onScene;
using Testing::Scene;

// The fabric monitor of a card whose first chip carries one port on two links, and whose status an agent
// watches. The card outlives the monitor.
inline Any fabricMonitor(Scene& scene) {
  const Sim::FabricCard& card = scene.make<Sim::FabricCard>(Sim::FabricCard::Shape{.links = 2, .ports = 1});
  using FapStatus = Hardware::Zodo::Cell::FapStatus;
  Testing::watchInSweep(
      scene, card.fap(0), &FapStatus::operationalSerdesAttr, &FapStatus::connectedSerdesAttr,
      &FapStatus::serdesBitRateAttr, &FapStatus::lastOperationalFabricCapacityAttr,
      &FapStatus::lastOperationalFapCapacityAttr, &FapStatus::lastFullFapCapacityAttr,
      &FapStatus::lastFullFabricCapacityAttr, &FapStatus::lastFabricCapacityMonitorEventAttr);
  card.peerIsolatedIs(0, 1, true);
  return Any(card.monitor());
}
inline Arguments startedAgain(Scene&, const Any& object) {
  as<Brontel::FapFabricCapacitySm>(object)->initializedIs(false);
  return {};
}
// The chips' SERDES rate forgotten, so that the monitor's is a change.
inline Arguments rateForgotten(Scene&, const Any& object) {
  as<Brontel::FapFabricCapacitySm>(object)
      ->cellStatus()
      ->fapStatus(Sim::FabricCard::fapName(0))
      ->serdesBitRateIs(0);
  return {};
}
// Link 1 of the chip, which its peer has isolated.
inline Arguments isolatedPeer(Scene&, const Any&) {
  return {Kiro::Name("Fabric0"), Kiro::Name("Fe1"), Hardware::Zodo::SerdesId(100)};
}
inline Arguments firstChip(Scene&, const Any&) { return {Sim::FabricCard::fapName(0)}; }
inline Arguments firstLink(Scene&, const Any&) {
  return {Sim::FabricCard::fapName(0), Hardware::Zodo::SerdesId(0)};
}
inline Arguments firstPort(Scene&, const Any&) { return {Sim::FabricCard::intfId(0, 0)}; }

// An agent's thermostat, whose timeout is its own code, as each must give, over four sensors at 40 to 100
// degrees, the last of which lies far from the others.
struct AgentsThermostat : Hardware::Zodo::ThermostatSm {
  using ThermostatSm::ThermostatSm;
  void handleTimeout() override { Testing::callOut(); }
};
inline Any thermostat(Scene&) {
  const Kiro::Ptr<Hardware::Zodo::ThermostatSm> sm = Kiro::make<AgentsThermostat>(nullptr);
  for (U32 id = 0; id < 4; ++id) sm->sensorTempIs(id, 40 + 20 * id);
  sm->numTempSensorsIs(4);
  sm->temperatureMedianIs(60);
  return Any(sm);
}

// Sensor 3, valid between -10 and 130 and alerting above 95, whose status and published temperature an
// agent watches.
inline Arguments sensor(Scene& scene) {
  namespace Cell = Hardware::Zodo::Cell;
  namespace Temperature = Environment::Temperature;
  const auto limits = Kiro::make<Temperature::TempSensorConfig>("limits");
  limits->alertClearTempIs(Units::Celsius(85));
  limits->alertRaiseTempIs(Units::Celsius(95));
  const auto config = Kiro::make<Cell::ChipTempSensorConfig>();
  config->localIdIs(3);
  config->envTempConfigIs(limits);
  config->minValidTempIs(-10);
  config->maxValidTempIs(130);
  const auto published = Kiro::make<Temperature::TempSensorStatus>("die");
  const auto status = Kiro::make<Cell::ChipTempSensorStatus>();
  status->envTempStatusIs(published);
  Testing::watchInSweep(scene, status, &Cell::ChipTempSensorStatus::outlierAttr,
                        &Cell::ChipTempSensorStatus::outlierCountAttr);
  using Published = Temperature::TempSensorStatus;
  Testing::watchInSweep(scene, published, &Published::temperatureAttr, &Published::hwStatusAttr,
                        &Published::maxTemperatureAttr, &Published::alertRaisedAttr);
  return {Kiro::Ptr<const Cell::ChipTempSensorConfig>(config), status};
}
inline Arguments sensorOutlier(Scene& scene, const Any&) { return {U32(3), sensor(scene).back()}; }
inline Arguments sensorUpdate(Scene& scene, const Any&) { return sensor(scene); }

// An agent's capacity helper, which hears of a removed chip in its own code, as each must, on a valid port
// map from which chip 1 has gone; an agent watches its table.
struct AgentsCapacityHelper : Hardware::Capacity::CapacityHelper {
  using CapacityHelper::CapacityHelper;
  void handleFapRemoved(const Kiro::String&) override { Testing::callOut(); }
};
inline Any capacityHelper(Scene& scene) {
  const auto table = Kiro::make<TrimoCapacity::TableCapacity>();
  Testing::watchInSweep(scene, table, &TrimoCapacity::TableCapacity::entryAttr,
                        &TrimoCapacity::TableCapacity::hardwareTableAttr);
  const auto status = Hardware::Zodo::statusFactory();
  status->portMapValidIs(true);
  status->fapNameIs(Hardware::Zodo::FapId(1), "Fap1");
  return Any(Kiro::Ptr<Hardware::Capacity::CapacityHelper>(
      Kiro::make<AgentsCapacityHelper>(table, Kiro::activityManager()->clock(), status)));
}

// The port map of chips 0 and 1, Et1 and Et2 on chip 0 in version 1, which a coprocessor lists; an agent's
// helper, whose hooks are its own code, and the agent's watchers of the data.
struct PortMapWorld {
  // The agent's helper. The class's own hooks are empty.
  struct Agents : Hardware::Zodo::ZodoPortMapHelper {
    using ZodoPortMapHelper::ZodoPortMapHelper;
    void doOnFapChange(Hardware::Zodo::FapId) override { Testing::callOut(); }
    void doOnFapPortChange(Hardware::Zodo::FapId, Bruvik::IntfId) override { Testing::callOut(); }
    void doOnPortMapChange(bool) override { Testing::callOut(); }
    void doOnInitDone() override { Testing::callOut(); }
  };

  explicit PortMapWorld(Scene& scene) {
    last = this;
    plug(et1, 0, 1);
    plug(et2, 0, 2);
    status->portMapValidIs(true);
    status->portMapVersionIs(1);
    copStatus->coprocessorIs("a", {SchanAccel::Fapmask::of({0}), 0});
    using Data = Hardware::Zodo::FapPortData;
    for (const auto& data : {current, changed})
      Testing::watchInSweep(scene, data, &Data::intfIdToFapAttr, &Data::fapAttr);
  }

  void plug(const Bruvik::IntfId& intf, U32 fap, U32 port) const {
    const Hardware::Zodo::SystemPhyPortId spid(fap * 100 + port + 1000);
    status->portMapIs(spid, {Hardware::Zodo::FapId(fap), Hardware::Zodo::FapPortId(port)});
    status->intfToSpidIs(intf, spid);
  }

  // Version 2, of which the machine has heard only that every interface is dirty: Et3 comes on chip 1, Et1
  // goes.
  void nextVersionUnheard(Hardware::Zodo::ZodoPortMapSmBase& sm) const {
    sm.hasNotificationActiveIs(false);
    plug(et3, 1, 1);
    status->intfToSpidDel(et1);
    status->portMapVersionInc();
    sm.hasNotificationActiveIs(true);
    sm.handleSysPhyPortId();
  }

  static inline const Bruvik::IntfId et1{"Et1"}, et2{"Et2"}, et3{"Et3"};
  // The world that the run made last, which an arranging step may change.
  static inline PortMapWorld* last = nullptr;

  Kiro::Ptr<Hardware::Zodo::Status> status =
      Hardware::Zodo::describeSystem({{0, Hardware::Zodo::FapRevision::fapRevJericho2()},
                                      {1, Hardware::Zodo::FapRevision::fapRevJericho2()}});
  Kiro::Ptr<SchanAccel::CoprocessorStatus> copStatus = SchanAccel::coprocessorStatusFactory();
  Kiro::Ptr<Hardware::Zodo::FapPortData> current = Hardware::Zodo::fapPortDataFactory("current");
  Kiro::Ptr<Hardware::Zodo::FapPortData> changed = Hardware::Zodo::fapPortDataFactory("changed");
  Kiro::Ptr<Hardware::Zodo::ZodoPortMapHelper> helper = Kiro::make<Agents>(current, changed);
};

inline Any portMapBase(Scene& scene) {
  const PortMapWorld& world = scene.make<PortMapWorld>(scene);
  return Any(Hardware::Zodo::ZodoPortMapSmBase::ZodoPortMapSmBaseIs(world.status, world.current,
                                                                    world.changed, world.helper));
}
inline Any portMap(Scene& scene) {
  const PortMapWorld& world = scene.make<PortMapWorld>(scene);
  return Any(Hardware::Zodo::zodoPortMapSmFactory(world.status, world.current, world.changed, world.helper));
}
inline Any coprocessorPortMap(Scene& scene) {
  const PortMapWorld& world = scene.make<PortMapWorld>(scene);
  return Any(Hardware::Zodo::zodoPortMapCopSmFactory(world.status, world.current, world.changed, world.helper,
                                                     world.copStatus));
}

inline Arguments nextVersion(Scene&, const Any& object) {
  PortMapWorld::last->nextVersionUnheard(*as<Hardware::Zodo::ZodoPortMapSmBase>(object));
  return {};
}
inline Arguments firstInterface(Scene&, const Any&) { return {PortMapWorld::et1}; }
// Chip 1 listed by another coprocessor, of which the machine has not heard.
inline Arguments anotherCoprocessor(Scene&, const Any& object) {
  const auto sm = as<Hardware::Zodo::ZodoPortMapCopSm>(object);
  sm->hasNotificationActiveIs(false);
  PortMapWorld::last->copStatus->coprocessorIs("b", {SchanAccel::Fapmask::of({1}), 0});
  sm->hasNotificationActiveIs(true);
  return {};
}

}  // namespace MonitorMakers
