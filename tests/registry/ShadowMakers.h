// The worlds that the registry's sweep makes the shadow's and the monitors' live objects in: what each needs
// around it to do its work, watched by an agent where what it changes would otherwise reach no one.
#pragma once

#include "brontel/monitors/ZodoCapacityHelper.h"
#include "brontel/monitors/ZodoPortMapHelperSm.h"
#include "brontel/monitors/ZodoThermostatSm.h"
#include "brontel/monitors/fabric/FapFabricCapacitySm.h"
#include "brontel/shadow/SchanAccelBatchManager.h"
#include "platform/chip/SystemDescription.h"
#include "platform/kiro/Type.h"
#include "shadow/Rig.h"
#include "sim/fabric/FabricCard.h"
#include "support/Sweep.h"
#include "support/SweepWatcher.h"

namespace ShadowMakers {

using Kiro::Any;
using Kiro::Arguments;
using Testing::Scene;

namespace Shadow = Hardware::Zodo::SchanAccelShadow;

// A maker or an arranging step of the registry's table, from one that needs only the run's scene.
template <class Fresh>
concept HasScene = requires(Fresh& fresh) {
  fresh.scene();
};

inline auto onScene(Any (*make)(Scene&)) {
  return [make](HasScene auto& fresh) { return make(fresh.scene()); };
}
inline auto onScene(Arguments (*arrange)(Scene&, const Any&)) {
  return [arrange](HasScene auto& fresh, const Any& object) { return arrange(fresh.scene(), object); };
}

template <class Object>
Kiro::Ptr<Object> as(const Any& object) {
  return object.as<Kiro::Ptr<Object>>();
}

// A descriptor whose width is the agent's code, a call out.
struct AgentsDescriptor : ShadowTesting::Descriptor {
  using ShadowTesting::Descriptor::Descriptor;
  U16 width() const override {
    Testing::callOut();
    return ShadowTesting::Descriptor::width();
  }
};

inline Shadow::AsicUtilsObj_shared_ptr_const word(U32 value) {
  return std::make_shared<AgentsDescriptor>(Sim::Words{value});
}

// The chips, their ring and the shadow on them, with register 1 of chip 0 written and confirmed, and register
// 2 written in a batch that waits for the ring, and register 3 in one that the machine has not heard of; the
// agent has asked once for a download of register 1's block. The run keeps the world and its batches; the
// shadow's entries may be replaced at a point.
struct ShadowWorld : ShadowTesting::Rig {
  explicit ShadowWorld(Scene& scene) {
    last = this;
    commit({{confirmed, {1}}});
    runRing();
    waiting = open({{pending, {2}}});
    outcome = waiting->commit();
    sm->hasNotificationActiveIs(false);
    unheard = open({{ShadowTesting::reg(0, 3), {3}}});
    unheardOutcome = unheard->commit();
    sm->hasNotificationActiveIs(true);
    request->regBlockIdIs(blockOf(confirmed));
    scene.replacing([this] { static_cast<ShadowTesting::ReplaceableShadow&>(*status).entriesReplaced(); });
    Testing::watchInSweep(scene, status, &Shadow::ShadowStatus::shadowMemAttr,
                          &Shadow::ShadowStatus::fullDownloadCompletedVersionAttr);
    Testing::watchInSweep(scene, ring->config(), &SchanAccel::CmdRingConfig::cmdBatchAttr,
                          &SchanAccel::CmdRingConfig::enqueueVersionAttr);
    for (const auto& [id, entry] : status->shadowMemEntries())
      Testing::watchInSweep(scene, entry, &Shadow::ShadowEntry::regVersionStatusAttr);
  }

  // The machine, which the run then holds only through what it makes of it.
  Kiro::Ptr<Shadow::SchanAccelShadowSm> machine(Scene& scene) {
    Testing::watchInSweep(scene, sm, &Shadow::SchanAccelShadowSm::regBatchCacheAttr,
                          &Shadow::SchanAccelShadowSm::batchStatusAttr,
                          &Shadow::SchanAccelShadowSm::fullDownloadRequestedAttr);
    return std::move(sm);
  }

  static Shadow::RegId blockOf(Shadow::RegId id) {
    id.addrIs(Shadow::RegId::nullAddr());
    return id;
  }

  static inline const Shadow::RegId confirmed = ShadowTesting::reg(0, 1);
  static inline const Shadow::RegId pending = ShadowTesting::reg(0, 2);
  // The world that the run made last, which an arranging step may change.
  static inline ShadowWorld* last = nullptr;

  Kiro::Ptr<Shadow::ShadowBatchConfig> waiting, unheard;
  ShadowTesting::Outcome outcome, unheardOutcome;
};

inline Any shadowMachine(Scene& scene) { return Any(scene.make<ShadowWorld>(scene).machine(scene)); }

// The record of the batch that waits for the ring, and its machine, which the agent lets go of too.
inline Any waitingBatchStatus(Scene& scene) {
  ShadowWorld& world = scene.make<ShadowWorld>(scene);
  const Kiro::Ptr<Shadow::BatchStatus> record = world.sm->batchStatus(world.waiting->batchId());
  scene.hold(world.machine(scene));
  Testing::watchInSweep(scene, record, &Shadow::BatchStatus::failuresInBatchAttr);
  return Any(record);
}

// A batch that the agent opens on the shadow of the world's chips, and watches.
inline Any openBatch(Scene& scene) {
  ShadowWorld& world = scene.make<ShadowWorld>(scene);
  const Kiro::Ptr<Shadow::ShadowBatchConfig> batch = world.open();
  Testing::watchInSweep(
      scene, batch, &Shadow::ShadowBatchConfig::writeAttr, &Shadow::ShadowBatchConfig::notifieeAttr,
      &Shadow::ShadowBatchConfig::regStatusVersionToWaitForAttr,
      &Shadow::ShadowBatchConfig::regConfigInfoAttr, &Shadow::ShadowBatchConfig::uncommittedCacheAttr);
  return Any(batch);
}

// The notifiee of a batch that waits for the ring, which the agent watches.
inline Any waitingOutcome(Scene& scene) {
  ShadowWorld& world = scene.make<ShadowWorld>(scene);
  // The agent is given it const, but a call by name reaches its setters all the same.
  const Kiro::Ptr<Shadow::BatchNotifiee> outcome(const_cast<Shadow::BatchNotifiee*>(world.outcome.get()));
  world.outcome = nullptr;
  Testing::watchInSweep(scene, outcome, &Shadow::BatchNotifiee::statusAttr, &Shadow::BatchNotifiee::doneAttr);
  return Any(outcome);
}

// Arguments of the machine's operations.
inline Arguments confirmedRegister(Scene&, const Any&) { return {ShadowWorld::confirmed}; }
inline Arguments confirmedBlock(Scene&, const Any&) { return {ShadowWorld::blockOf(ShadowWorld::confirmed)}; }
inline Arguments pendingRegister(Scene&, const Any&) { return {ShadowWorld::pending}; }
inline Arguments waitingBatchId(Scene&, const Any&) { return {ShadowWorld::last->waiting->batchId()}; }
inline Arguments unheardBatchId(Scene&, const Any&) { return {ShadowWorld::last->unheard->batchId()}; }
inline Arguments pendingWrite(Scene&, const Any&) {
  const Shadow::RegId id = ShadowWorld::pending;
  return {id, Shadow::ShadowWriteConfig(id.fapId(), id.dstBlk(), id.addr(), id.accType(), word(3))};
}
inline Arguments pendingDone(Scene&, const Any& object) {
  const auto machine = as<Shadow::SchanAccelShadowSm>(object);
  return {ShadowWorld::pending, machine->regBatchCache(ShadowWorld::pending),
          machine->batchStatus(ShadowWorld::last->waiting->batchId()), false};
}
inline Arguments parityErrorForced(Scene&, const Any&) {
  return {Kiro::Ptr<const SchanAccel::SchanCmds>(Shadow::forceParityErrorSchanCmdsFactory())};
}
// Another agent's request, which names register 1's block.
inline Arguments otherRequest(Scene&, const Any&) {
  const Kiro::Ptr<Shadow::DownloadRequest> request = Shadow::downloadRequestFactory();
  request->regBlockIdIs(ShadowWorld::blockOf(ShadowWorld::confirmed));
  return {Kiro::Ptr<const Shadow::DownloadRequest>(request)};
}
// The shadow as it is when the machine first starts: empty, with no batch.
inline Arguments emptied(Scene&, const Any&) {
  ShadowWorld& world = *ShadowWorld::last;
  world.outcome = world.unheardOutcome = nullptr;
  world.waiting = world.unheard = nullptr;
  world.runRing();
  world.status->shadowMemDelAll();
  return {};
}

// Arguments of the batch's operations: a write of register 2 through the agent's descriptor.
inline Arguments writeOfPending(Scene&, const Any&) {
  const Shadow::RegId id = ShadowWorld::pending;
  return {word(4), id.fapId(), U32(id.dstBlk()), id.addr(), U32(id.accType())};
}
inline Arguments wrappedWriteOfPending(Scene& scene, const Any& object) {
  Arguments arguments = writeOfPending(scene, object);
  arguments.front() = Kiro::Ptr<const Brontel::AsicUtilsObjWrapper>(
      Brontel::asicUtilsObjWrapperFactory(std::make_shared<AgentsDescriptor>(Sim::Words{5})));
  return arguments;
}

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

}  // namespace ShadowMakers
