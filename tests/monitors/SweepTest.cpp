// Each public operation of the monitors that calls out and then goes on, swept: at each of its calls out the
// agent lets go of the monitor and of what it called it through, and the operation gives what it gives when
// nothing is let go. The agent's watchers of what a monitor publishes, and the hooks of its helpers, are
// calls out too; what they hear is a line's result.
#include "brontel/monitors/ZodoCapacityHelper.h"
#include "brontel/monitors/ZodoL3EgressResourceClient.h"
#include "brontel/monitors/ZodoPortMapHelperSm.h"
#include "brontel/monitors/ZodoThermostatSm.h"
#include "platform/chip/SystemDescription.h"
#include "sim/fabric/FabricCard.h"
#include "support/Heard.h"
#include "support/SweepWatcher.h"
#include "support/Watcher.h"

namespace {

using Bruvik::IntfId;
using Testing::Ending;
using Testing::Heard;
using Testing::Line;
using Testing::Quiet;
using Testing::Scene;

using namespace Hardware::Zodo;
using namespace Interface;
using Brontel::FapFabricCapacitySm;
using Cell::FapStatus;
using Sim::FabricCard;

// Two links carry the one port with room to spare: 88 Gbps for 50.
constexpr FabricCard::Shape roomy{.links = 2, .ports = 1};
// Three links for two ports: 133 Gbps for 200.
constexpr FabricCard::Shape short_{.links = 3, .ports = 2};

const IntfId port0 = FabricCard::intfId(0, 0);

// A card whose first chip's status an agent watches.
struct Card : Quiet, FabricCard {
  explicit Card(Shape shape) : FabricCard(shape) {
    // At 50G the single port needs less than the 88 Gbps of its two links. The two ports of the
    // short card are left as the card makes them, 200 Gbps together.
    if (shape.ports == 1) portIs(0, 0, operStatusUp_, ethSpeed50G_);
    // Each hook reads the value back from the chip, so the log holds what an agent would find at
    // that moment, and the SERDES hooks also tell adding from removal.
    agent
        .on(&FapStatus::operationalSerdesAttr,
            [this](SerdesId id) { heard("operational ", id, agent->operationalSerdesHas(id)); })
        .on(&FapStatus::connectedSerdesAttr,
            [this](SerdesId id) { heard("connected ", id, agent->connectedSerdesHas(id)); })
        .on(&FapStatus::serdesBitRateAttr, [this] { heard("rate ", agent->serdesBitRate()); })
        .on(&FapStatus::lastOperationalFabricCapacityAttr,
            [this] { heard("fabric ", agent->lastOperationalFabricCapacity()); })
        .on(&FapStatus::lastOperationalFapCapacityAttr,
            [this] { heard("ports ", agent->lastOperationalFapCapacity()); })
        .on(&FapStatus::lastFullFapCapacityAttr,
            [this] { heard("all ports ", agent->lastFullFapCapacity()); })
        .on(&FapStatus::lastFullFabricCapacityAttr,
            [this] { heard("all fabric ", agent->lastFullFabricCapacity()); })
        .on(&FapStatus::lastFabricCapacityMonitorEventAttr,
            [this] { heard("event ", agent->lastFabricCapacityMonitorEvent()); });
  }

  // Leaves the chip with this many links up, the lowest.
  void linksUpIs(U32 count) const {
    // Ids below count come up and the others go down: linksUpIs(1) on the roomy card leaves SERDES
    // 0 up and takes 1 down, about 44 Gbps for the port's 50. A count of 0 takes every link down.
    for (const auto& [id, serdes] : fap(0)->fabricSerdesStatusEntries()) serdes->linkUpIs(id.value() < count);
  }

  Heard heard;
  // Declared after heard, so the watcher is destroyed first and its hooks cannot write into a log
  // that is gone.
  Testing::Watcher<FapStatus> agent{fap(0)};
};

// A card and the monitor that the agent holds: until the point, or until the operation lets go of it.
struct Monitored {
  // With byTheTest the scene holds the monitor and the case has only a plain pointer. With passed
  // the case also gets the reference itself, so that its operation can end the monitor by clearing
  // it.
  enum Reference { byTheTest, passed };

  explicit Monitored(Scene& scene, FabricCard::Shape shape = roomy, Reference reference = byTheTest)
      : card(scene.make<Card>(shape)) {
    auto made = Kiro::make<Ending<FapFabricCapacitySm>>(
        card.heard, card.interfaces, card.fru, card.cell, card.localIsolation, card.systemIsolation,
        card.peerMapping, card.config, card.status, card.fuse);
    if (reference == byTheTest) {
      sm = scene.hold(std::move(made));
    } else {
      // The scene owns the reference and gives back access to it; the plain pointer is good only
      // while that reference, or another, holds the monitor.
      monitor = &scene.pass<FapFabricCapacitySm>(std::move(made));
      sm = monitor->get();
    }
  }

  // Runs `change` with the monitor deaf to it.
  void unheard(const std::function<void()>& change) const {
    // Leaves the status and the monitor's own records in disagreement, so that a handler called
    // directly afterwards has a difference to work on. Otherwise the notification would already
    // have done the work during setup, and the run would have little or nothing to call out.
    sm->hasNotificationActiveIs(false);
    change();
    sm->hasNotificationActiveIs(true);
  }

  // The operation makes the call, through plain pointers; what the agent heard meanwhile is its result.
  void operation(Scene& scene, std::function<void()> call) const {
    // The call is handed over, not made here, and captures plain pointers: a counted reference
    // inside it would keep the monitor alive after the agent let go, and the sweep would show
    // nothing.
    card.heard.during(scene, std::move(call));
  }
  // The same, where letting go also takes an element out of the system: what the operation does then differs,
  // and only that it goes on, on what it holds, is shown.
  void operationWhile(Scene& scene, std::function<void()> removal, std::function<void()> call) const {
    scene.alsoLetGo(std::move(removal));
    // The removal changes what is heard, so the text cannot be compared between runs. An empty
    // result makes them all equal, and the case then rests on the call returning.
    scene.operation = [call = std::move(call)] {
      call();
      return std::string();
    };
  }

  // The monitor's reactors, which the agent holds from now on.
  template <class Child, class Key>
  Child* held(Scene& scene, const Kiro::Collection<Key, Kiro::Ptr<Child>>& children, const Key& key) const {
    // The reference is taken from the monitor's collection during setup, before any letting go,
    // and given to the scene; the caller gets a plain pointer for its closure.
    return scene.keep(children.get(key));
  }
  Brontel::Fabric::KiroEthPhyIntfStatus* intf(Scene& scene) const {
    return held(scene, sm->ethPhyIntfStatusEntries(), port0);
  }
  Brontel::Fabric::KiroChipStatus* chip(Scene& scene) const {
    return held(scene, sm->chipStatusEntries(), Kiro::Name("Fap0"));
  }
  Brontel::Fabric::KiroLocalIsolatedSerdes* localIsolation(Scene& scene) const {
    return held(scene, sm->localIsolatedSerdesEntries(), Kiro::Name("Fap0"));
  }
  Brontel::Fabric::KiroPeerIsolatedSliceSerdes* slice(Scene& scene) const {
    return held(scene, sm->peerIsolatedSliceSerdesEntries(), Kiro::Name("Fabric0"));
  }

  // Owned by the scene, not by this object, which is a local of the setup and gone when the
  // operation runs. Closures therefore bind card or copy sm out of it and must not capture the
  // whole object by reference.
  Card& card;
  FapFabricCapacitySm* sm = nullptr;
  Kiro::Ptr<FapFabricCapacitySm>* monitor = nullptr;  // if passed
};

// Link 1 of the chip ends at SERDES 100 of Fe1, on the fabric card Fabric0.
const SerdesId peerSerdes(100);

// The port map's side: two interfaces on chip 0 in version 1, and the agent's helper and watchers of the
// data.
const IntfId et1("Et1"), et2("Et2"), et3("Et3");

// Logs each hook into the same log that the watchers of the data write to, so the text shows the
// order in which data and callbacks come.
struct PortMapAgent : ZodoPortMapHelper {
  PortMapAgent(const Kiro::Ptr<FapPortData>& current, const Kiro::Ptr<FapPortData>& changed, Heard& heard)
      : ZodoPortMapHelper(current, changed), heard(heard) {}

  void doOnFapChange(FapId fapId) override { heard("fap ", fapId); }
  void doOnFapPortChange(FapId fapId, IntfId intf) override { heard("port ", fapId, ' ', intf.name()); }
  void doOnPortMapChange(bool somethingChanged) override {
    heard(somethingChanged ? "changed" : "unchanged");
  }
  void doOnInitDone() override { heard("init"); }

  Heard& heard;
};

struct PortMaps : Quiet {
  PortMaps() {
    plug(et1, 0, 1);
    plug(et2, 0, 2);
    status->portMapValidIs(true);
    status->portMapVersionIs(1);
    // Chip 0 is ready from the start, so the coprocessor machine can work in version 1 fully when
    // it is made. Chip 1 is on no coprocessor's list, which holds Et3 back until a case adds b.
    copStatus->coprocessorIs("a", {SchanAccel::Fapmask::of({0}), 0});
    watch(currentWatcher, "current ");
    watch(changedWatcher, "changed ");
  }

  void plug(const IntfId& intf, U32 fap, U32 port) const {
    // Chip 1 port 1 gives 1101, and moving Et2 from port 2 to 3 gives 1003 in place of 1002. The
    // entry for the spid is written before the interface points to it, so no reader finds an
    // interface whose new spid leads nowhere.
    const SystemPhyPortId spid(fap * 100 + port + 1000);
    status->portMapIs(spid, {FapId(fap), FapPortId(port)});
    status->intfToSpidIs(intf, spid);
  }
  void watch(Testing::Watcher<FapPortData>& watcher, const char* which) {
    // The hooks keep a reference to the watcher and the bare pointer which, so the watcher has to
    // be a member that stays in place and the label a string that outlives it, as the two literals
    // do.
    watcher.on(&FapPortData::intfIdToFapAttr, [this, &watcher, which](const IntfId& intf) {
      heard(which, intf.name(), " on ", watcher->intfIdToFap(intf));
    });
    watcher.on(&FapPortData::fapAttr,
               [this, &watcher, which](FapId fapId) { heard(which, "fap ", fapId, watcher->fapHas(fapId)); });
  }

  Heard heard;
  Kiro::Ptr<Status> status = describeSystem({{1, FapRevision::fapRevJericho2()}});
  Kiro::Ptr<SchanAccel::CoprocessorStatus> copStatus = SchanAccel::coprocessorStatusFactory();
  Kiro::Ptr<FapPortData> current = fapPortDataFactory("current");
  Kiro::Ptr<FapPortData> changed = fapPortDataFactory("changed");
  Kiro::Ptr<PortMapAgent> helper = Kiro::make<PortMapAgent>(current, changed, heard);
  Testing::Watcher<FapPortData> currentWatcher{current};
  Testing::Watcher<FapPortData> changedWatcher{changed};
};

// A port map machine that the agent holds, with its helper and data.
struct PortMapped {
  explicit PortMapped(Scene& scene, bool coprocessor = false) : world(scene.make<PortMaps>()) {
    if (coprocessor) {
      // Both cop and sm point to the same machine; cop is set only here and stays null for the
      // plain one.
      sm = cop = scene.hold(
          zodoPortMapCopSmFactory(world.status, world.current, world.changed, world.helper, world.copStatus));
    } else {
      sm = scene.hold(zodoPortMapSmFactory(world.status, world.current, world.changed, world.helper));
    }
    // The world gives up its references, so that none of its own keeps helper or data alive once
    // the agent lets go. This has to follow the factory call, which still needs them, and cases
    // must not reach for world.helper, world.current or world.changed afterwards, as they have
    // been moved from.
    scene.keep(std::move(world.helper));
    scene.keep(std::move(world.current));
    scene.keep(std::move(world.changed));
  }

  // Version 2, of which the machine has not heard: Et3 comes on chip 1, and Et1 goes.
  void nextVersionUnheard() const {
    sm->hasNotificationActiveIs(false);
    world.plug(et3, 1, 1);
    world.status->intfToSpidDel(et1);
    world.status->portMapVersionInc();
    sm->hasNotificationActiveIs(true);
    // The machine missed which interfaces changed, and a pass reads only the marked ones. Marking
    // them all lets version 2 find Et3 on chip 1, spid 1101, and Et1 gone; without it the pass
    // would have no interface to read again.
    sm->handleSysPhyPortId();
  }

  void operation(Scene& scene, std::function<void()> call) const {
    world.heard.during(scene, std::move(call));
  }

  PortMaps& world;
  ZodoPortMapSmBase* sm = nullptr;
  ZodoPortMapCopSm* cop = nullptr;
};

// The capacity helper's side: an agent's poller, whose hooks fill the table that another agent watches.
namespace Capacity = Hardware::Capacity;

// Each hook logs itself and two also fill the table, so a single call out of the base class can
// lead to further ones, through the table's watcher, before the hook returns.
struct Poller : Capacity::CapacityHelper {
  Poller(Heard& heard, const Kiro::Ptr<TrimoCapacity::TableCapacity>& table,
         const Kiro::Ptr<const Status>& status)
      : CapacityHelper(table, Kiro::activityManager()->clock(), status), heard(heard) {}

  void handleInitializedChanged() override { heard("initialized"); }
  void initCapacityTableFeatureMaps() override {
    heard("features");
    initCapacityTableFeature("V4Routes", "Routing", "LEM");
  }
  void updateCapacityTable() override {
    heard("table");
    // The time is written into the entry but not logged; the watcher prints only chip and used, so
    // results do not depend on when a run takes place. The key names table, feature and chip in
    // that order.
    updateCapacityEntry({"LEM", "V4Routes", "Fap0"}, U32(Kiro::System::currentTime()), 1, 2, 3);
  }
  void updateHwResourceUtilization() override { heard("utilization"); }
  void handleFapRemoved(const Kiro::String& fapName) override { heard("removed ", fapName); }

  Heard& heard;
};

struct Capacities : Quiet {
  // Two absent chips rather than one leave the helper a second removal to report after it has been
  // let go of at the first.
  Capacities() {
    status->portMapValidIs(true);
    // Chips 1 and 2 have gone.
    for (const U32 fap : {1, 2}) status->fapNameIs(FapId(fap), Kiro::concat("Fap", fap));
    tables.on(&TrimoCapacity::TableCapacity::entryAttr, [this](const TrimoCapacity::TableKey& key) {
      heard("entry ", key.chip(), ' ', tables->entry(key).used());
    });
    tables.on(&TrimoCapacity::TableCapacity::hardwareTableAttr,
              [this](const TrimoCapacity::TableKey& key) { heard("table ", tables->hardwareTable(key)); });
  }

  void operation(Scene& scene, std::function<void()> call) { heard.during(scene, std::move(call)); }

  Heard heard;
  Kiro::Ptr<Status> status = statusFactory();
  Kiro::Ptr<TrimoCapacity::TableCapacity> table = Kiro::make<TrimoCapacity::TableCapacity>();
  Testing::Watcher<TrimoCapacity::TableCapacity> tables{table};
};

Poller* poller(Scene& scene, Capacities& world) {
  return scene.hold(Kiro::make<Poller>(world.heard, world.table, world.status));
}

// The egress resource client's side: the manager watches the configuration that the client writes.
namespace L3 = L3EgressResource;

// Both keys are on Et1 and differ only in the second part, the address that the request watcher
// prints, so the log tells them apart.
const ArpKey arp(IntfId("Et1"), 1), otherArp(IntfId("Et1"), 2);

struct Egress : Quiet {
  Egress() {
    clients.on(&L3::Config::clientAttr,
               [this](const Kiro::Name& name) { heard(clients->clientHas(name) ? "+" : "-", name); });
  }

  // The client that the agent holds, and the manager's watcher of its requests.
  L3::Client* client(Scene& scene) {
    L3::Client* const made =
        scene.hold(Kiro::make<Ending<L3::Client>>(heard, Kiro::Name("Routing"), config, status));
    // The client has to be made first, because making it registers Routing in config and only then
    // is there an entry to watch. The watcher lives in the scene, as its hook keeps a reference to
    // it.
    auto& requests = scene.make<Testing::Watcher<L3::ClientConfig>>(config->client("Routing"));
    requests.on(&L3::ClientConfig::arpOutlifRequestAttr, [this, &requests](const ArpKey& key) {
      heard(requests->arpOutlifRequestHas(key) ? "+" : "-", key.ethAddr());
    });
    return made;
  }
  void operation(Scene& scene, std::function<void()> call) { heard.during(scene, std::move(call)); }

  Heard heard;
  Kiro::Ptr<L3::Config> config = Kiro::make<L3::Config>();
  Kiro::Ptr<L3::Status> status = Kiro::make<L3::Status>();
  Testing::Watcher<L3::Config> clients{config};
};

// The thermostat's side: one sensor, valid between -10 and 130, whose alert is raised above 95, and an agent
// that watches what is published of it.
namespace Temperature = Environment::Temperature;

struct Thermostat : Quiet {
  Thermostat() {
    const auto limits = Kiro::make<Temperature::TempSensorConfig>("limits");
    limits->alertClearTempIs(Units::Celsius(85));
    limits->alertRaiseTempIs(Units::Celsius(95));
    config->localIdIs(3);
    config->envTempConfigIs(limits);
    config->minValidTempIs(-10);
    config->maxValidTempIs(130);
    sensor->envTempStatusIs(published);
    // Gives 40, 60, 80 and 100 degrees. Sensor 3, the one that localId names, is valid between -10
    // and 130 but over the 95 that raises the alert.
    for (U32 id = 0; id < 4; ++id) sm->sensorTempIs(id, 40 + 20 * id);
    sm->numTempSensorsIs(4);
    sensors.on(&Cell::ChipTempSensorStatus::outlierAttr, [this] { heard("outlier ", sensors->outlier()); })
        .on(&Cell::ChipTempSensorStatus::outlierCountAttr,
            [this] { heard("count ", sensors->outlierCount()); });
    using Status = Temperature::TempSensorStatus;
    die.on(&Status::temperatureAttr, [this] { heard("temperature ", die->temperature().value()); })
        .on(&Status::hwStatusAttr, [this] { heard("status ", die->hwStatus()); })
        .on(&Status::maxTemperatureAttr, [this] { heard("maximum ", die->maxTemperature().value()); })
        .on(&Status::alertRaisedAttr, [this] { heard("alert ", die->alertRaised()); })
        .on(&Status::alertRaisedCountAttr, [this] { heard("alerts ", die->alertRaisedCount()); });
  }

  // The thermostat that the agent holds, and what it passes.
  void operation(Scene& scene, std::function<void(ThermostatSm&, const Kiro::Ptr<Cell::ChipTempSensorConfig>&,
                                                  const Kiro::Ptr<Cell::ChipTempSensorStatus>&)>
                                   call) {
    // Moving the three references into the scene leaves the world without its own. A case that
    // prepares sm, as with temperatureMedianIs, must therefore do it before it calls operation.
    ThermostatSm* const held = scene.hold(std::move(sm));
    auto& passedConfig = scene.pass(std::move(config));
    auto& passedSensor = scene.pass(std::move(sensor));
    // Config and sensor are captured as references to the scene's pointers, so the thermostat is
    // called with the very references that the agent may empty during the call. A copy in the
    // closure would keep both objects alive and hide that.
    scene.operation = [this, held, &passedConfig, &passedSensor, call = std::move(call)] {
      // Drops what setup may have logged, so only this call counts.
      heard.text.clear();
      call(*held, passedConfig, passedSensor);
      return heard.text;
    };
  }

  Heard heard;
  Kiro::Ptr<ThermostatSm> sm = ThermostatSm::ThermostatSmIs(nullptr);
  Kiro::Ptr<Cell::ChipTempSensorConfig> config = Kiro::make<Cell::ChipTempSensorConfig>();
  Kiro::Ptr<Cell::ChipTempSensorStatus> sensor = Kiro::make<Cell::ChipTempSensorStatus>();
  Kiro::Ptr<Temperature::TempSensorStatus> published = Kiro::make<Temperature::TempSensorStatus>("die");
  Testing::Watcher<Cell::ChipTempSensorStatus> sensors{sensor};
  Testing::Watcher<Temperature::TempSensorStatus> die{published};
};

// Each entry is a name and a setup that builds its world in the scene and leaves the operation for
// the sweep to run. Where a case has two forms, one calls the handler directly on a difference
// made unheard, and the other makes the change and lets the notification lead there.
const Line lines[] = {
    {"the fabric monitor starts",
     [](Scene& scene) {
       // What the monitor's end does comes after the run.
       struct Started : Card {
         using Card::Card;
         // A member of the derived struct is destroyed before those of Card, so the monitor ends
         // while the log and the agent's watcher still exist.
         Kiro::Ptr<FapFabricCapacitySm> monitor;
       };
       Started& card = scene.make<Started>(roomy);
       // The agent's own references, which the factory takes by reference.
       auto& interfaces = scene.pass(std::move(card.interfaces));
       // After these moves the card no longer has pointers of its own, so the operation goes
       // through the scene's references alone and must not use card helpers that need them.
       auto& fru = scene.pass(std::move(card.fru));
       auto& cell = scene.pass(std::move(card.cell));
       auto& localIsolation = scene.pass(std::move(card.localIsolation));
       auto& systemIsolation = scene.pass(std::move(card.systemIsolation));
       auto& peerMapping = scene.pass(std::move(card.peerMapping));
       auto& config = scene.pass(std::move(card.config));
       auto& status = scene.pass(std::move(card.status));
       auto& fuse = scene.pass(std::move(card.fuse));
       scene.operation = [&card, &interfaces, &fru, &cell, &localIsolation, &systemIsolation, &peerMapping,
                          &config, &status, &fuse] {
         card.monitor = Brontel::fapFabricCapacitySmFactory(
             interfaces, fru, cell, localIsolation, systemIsolation, peerMapping, config, status, fuse);
         return card.heard.text;
       };
     }},
    {"the fabric monitor starts again",
     [](Scene& scene) {
       const Monitored it(scene);
       // Making the monitor has already started it; clearing the flag lets handleInitialized meet
       // it as one that has not been.
       it.sm->initializedIs(false);
       it.operation(scene, [sm = it.sm] { sm->handleInitialized(); });
     }},
    {"the fabric monitor hears of the oldest chip",
     [](Scene& scene) {
       const Monitored it(scene);
       // Wipes the rate that was published at the start, so working it out again gives a change
       // for the agent to hear.
       it.card.fap(0)->serdesBitRateIs(0);
       it.operation(scene, [sm = it.sm] { sm->handleOldestFapInSystem(); });
     }},
    {"the fabric monitor rates the chips' SERDES",
     [](Scene& scene) {
       const Monitored it(scene);
       it.card.fap(0)->serdesBitRateIs(0);
       it.operation(scene, [sm = it.sm] { sm->doHandleOldestFapInSystem(); });
     }},
    {"the fabric monitor hears of its configuration",
     [](Scene& scene) {
       const Monitored it(scene);
       // Both links go down unseen, so there are two SERDES to withdraw, and a second one remains
       // after a letting go at the first.
       it.unheard([&card = it.card] { card.linksUpIs(0); });
       it.operation(scene, [sm = it.sm] { sm->handleFabricCapacityMonitorConfig(); });
     }},
    {"the threshold changes",
     [](Scene& scene) {
       const Monitored it(scene);
       // One link gives about 44 Gbps for 50, some 88 percent, just under the 90 that the
       // operation sets.
       it.card.linksUpIs(1);
       it.operation(scene, [&card = it.card] { card.config->fabricCapacityThresholdIs(90); });
     }},
    {"the fabric monitor finds an interface's chip",
     [](Scene& scene) {
       const Monitored it(scene);
       // With no spid the interface leads to no chip, so the lookup takes its failing path; note
       // adds the name it returns to the result.
       it.card.status->intfToSpidDel(port0);
       it.operation(scene, [&card = it.card, sm = it.sm] { card.heard.note(sm->intfIdToFapName(port0)); });
     }},
    {"the fabric monitor accounts the interfaces",
     [](Scene& scene) {
       const Monitored it(scene);
       // Forgets what was accounted at the start, so the port is taken in as a new one.
       it.sm->intfSpeedDel(port0);
       it.sm->operIntfDel(port0);
       it.operation(scene, [sm = it.sm] { sm->handleEthPhyIntfs(); });
     }},
    {"the fabric monitor retries",
     [](Scene& scene) {
       const Monitored it(scene);
       it.sm->intfSpeedDel(port0);
       it.sm->operIntfDel(port0);
       // Puts the port down for a retry by hand, with no failed lookup needed before handleClock
       // is called.
       it.sm->intfNotProcessedIs(port0, true);
       it.operation(scene, [sm = it.sm] { sm->handleClock(); });
     }},
    {"the fabric monitor's clock rings",
     [](Scene& scene) {
       const Monitored it(scene);
       // Saved first, since the mapping is deleted on the next line and must be put back for the
       // retry to succeed.
       const SystemPhyPortId spid = it.card.status->intfToSpid(port0);
       it.card.status->intfToSpidDel(port0);
       // Called for its effect, not its result: failing to find the chip puts the port down for a
       // retry when the clock rings.
       it.sm->intfIdToFapName(port0);
       it.card.status->intfToSpidIs(port0, spid);
       it.sm->intfSpeedDel(port0);
       it.sm->operIntfDel(port0);
       it.operation(scene, [&card = it.card] { card.time.advance(10); });
     }},
    {"the fabric monitor checks the threshold",
     [](Scene& scene) {
       const Monitored it(scene);
       it.card.linksUpIs(0);
       // The monitor has heard the links fall and judged the capacity already. Putting the event
       // back to above the threshold makes the check find a drop to report.
       it.card.fap(0)->lastFabricCapacityMonitorEventIs(Cell::capacityAboveThreshold_);
       it.operation(scene, [sm = it.sm] { sm->doCheckFabricCapacityThreshold("Fap0"); });
     }},
    {"the fabric monitor checks a local SERDES",
     [](Scene& scene) {
       const Monitored it(scene);
       // Link 1 is down in the status but still operational in the monitor's record, a difference
       // left for the check to find.
       it.unheard([&card = it.card] { card.link(0, 1)->linkUpIs(false); });
       it.operation(scene, [sm = it.sm] { sm->doCheckLocalSerdesOperational("Fap0", SerdesId(1)); });
     }},
    {"the fabric monitor checks a peer SERDES",
     [](Scene& scene) {
       const Monitored it(scene);
       // Isolating the peer of chip 0's link 1 isolates SERDES 100 of Fe1, the one the check is
       // asked about.
       it.unheard([&card = it.card] { card.peerIsolatedIs(0, 1, true); });
       it.operation(scene, [sm = it.sm] { sm->doCheckPeerSerdesOperational("Fabric0", "Fe1", peerSerdes); });
     }},
    {"the peer leaves the mapping while its SERDES is checked",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.peerIsolatedIs(0, 1, true); });
       // The mapping of Fe1 disappears during the check, so from then on the check has only what
       // it looked up before.
       it.operationWhile(
           scene, [&card = it.card] { card.peerMapping->serdesMappingDel("Fe1"); },
           [sm = it.sm] { sm->doCheckPeerSerdesOperational("Fabric0", "Fe1", peerSerdes); });
     }},
    {"the fabric monitor evaluates every SERDES",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] {
         // One SERDES is isolated on the chip's side and the other on the peer's, so the
         // evaluation meets both reasons in one run.
         card.isolatedIs(0, 0, true);
         card.peerIsolatedIs(0, 1, true);
       });
       it.operation(scene, [sm = it.sm] { sm->handleLocalSerdess(); });
     }},
    {"the fabric monitor is marked a zombie",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [sm = it.sm] { sm->kiroDoZombieReactors(true); });
     }},
    {"the fabric monitor watches a chip",
     [](Scene& scene) {
       const Monitored it(scene);
       // Fap9 is not on the card, so this adds a reactor instead of replacing one. The operation
       // passes the scene's own reference, which may be emptied while chipStatusIs is still at
       // work.
       auto& chip = scene.pass(Cell::fapStatusFactory("Fap9", fapTypeJericho2_));
       it.operation(scene, [sm = it.sm, &chip] { sm->chipStatusIs(chip); });
     }},
    {"the fabric monitor watches an interface",
     [](Scene& scene) {
       const Monitored it(scene);
       auto& intf = scene.pass(ethPhyIntfStatusFactory(FabricCard::intfId(9, 0)));
       it.operation(scene, [sm = it.sm, &intf] { sm->ethPhyIntfStatusIs(intf); });
     }},
    {"the fabric monitor watches a peer slice",
     [](Scene& scene) {
       const Monitored it(scene);
       auto& slice = scene.pass(sliceIsolatedSerdesFactory("Fabric9"));
       slice->chipIsolatedSerdesIs(chipIsolatedSerdesFactory("Fe9"));
       it.operation(scene, [sm = it.sm, &slice] { sm->peerIsolatedSliceSerdesIs(slice); });
     }},
    {"the fabric monitor lets go of a chip",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [sm = it.sm] { sm->chipStatusDel("Fap0"); });
     }},
    {"the fabric monitor lets go of an interface",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [sm = it.sm] { sm->ethPhyIntfStatusDel(port0); });
     }},
    {"the fabric monitor lets go of every interface",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [sm = it.sm] { sm->ethPhyIntfStatusDelAll(); });
     }},
    {"the fabric monitor lets go of a chip's isolation",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.isolatedIs(0, 1, true); });
       it.operation(scene, [sm = it.sm] { sm->localIsolatedSerdesDel("Fap0"); });
     }},
    {"the fabric monitor lets go of a peer slice",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.peerIsolatedIs(0, 1, true); });
       it.operation(scene, [sm = it.sm] { sm->peerIsolatedSliceSerdesDel("Fabric0"); });
     }},
    {"the fabric monitor is given other interfaces",
     [](Scene& scene) {
       const Monitored it(scene);
       auto& interfaces = scene.pass(ethPhyIntfStatusDirFactory());
       // Has the same id as the card's port, so the new directory replaces that interface; its 25G
       // instead of 50G changes the capacity that the ports need.
       const auto slower = ethPhyIntfStatusFactory(port0);
       slower->operStatusIs(operStatusUp_);
       slower->speedIs(ethSpeed25G_);
       interfaces->intfStatusIs(slower);
       it.operation(scene, [sm = it.sm, &interfaces] { sm->ethPhyIntfStatusDirIs(interfaces); });
     }},
    {"the fabric monitor is given another configuration",
     [](Scene& scene) {
       const Monitored it(scene);
       it.card.linksUpIs(1);
       auto& config = scene.pass(cliConfigFactory());
       config->fabricCapacityLogEnabledIs(true);
       // Set against the 88 percent or so that the one remaining link gives, so the capacity is
       // below the new threshold when the configuration is handed over.
       config->fabricCapacityThresholdIs(90);
       it.operation(scene, [sm = it.sm, &config] { sm->systemZodoConfigIs(config); });
     }},

    {"the fabric monitor is given another cell",
     [](Scene& scene) {
       const Monitored it(scene);
       auto& cell = scene.pass(Cell::cellStatusFactory());
       // The new chip has the name of the old one, so the monitor has to leave the old object and
       // take up another under the same key.
       const auto fap = Cell::fapStatusFactory("Fap0", fapTypeJericho2_);
       for (U32 link = 0; link < 2; ++link) {
         const auto serdes = Cell::serdesStatusFactory(SerdesId(link));
         serdes->connectedIs(true);
         serdes->linkUpIs(link == 0);
         fap->fabricSerdesStatusIs(serdes);
       }
       cell->fapStatusIs(fap);
       // Card's own agent still watches the old chip; this second watcher, with its own wording,
       // shows what is written to the new one.
       auto& agent = scene.make<Testing::Watcher<FapStatus>>(fap);
       agent.on(&FapStatus::operationalSerdesAttr, [&heard = it.card.heard, &agent](SerdesId id) {
         heard("new operational ", id, agent->operationalSerdesHas(id));
       });
       it.operation(scene, [sm = it.sm, &cell] { sm->cellStatusIs(cell); });
     }},
    {"the fabric monitor is given another system status",
     [](Scene& scene) {
       const Monitored it(scene);
       it.card.fap(0)->serdesBitRateIs(0);
       auto& status = scene.pass(statusFactory());
       // The type is set before the status is handed over, so the monitor finds it at once; the
       // rate was cleared above to make its return visible.
       status->systemFapTypeIs(fapTypeJericho2_);
       it.operation(scene, [sm = it.sm, &status] { sm->systemZodoStatusIs(status); });
     }},
    {"the fabric monitor is given an interface's new status",
     [](Scene& scene) {
       const Monitored it(scene);
       auto& intf = scene.pass(ethPhyIntfStatusFactory(port0));
       intf->speedIs(ethSpeed25G_);
       it.operation(scene, [sm = it.sm, &intf] { sm->ethPhyIntfStatusIs(intf); });
     }},
    {"an interface reactor starts",
     [](Scene& scene) {
       const Monitored it(scene);
       // The capture is evaluated during setup, so the scene has the reactor before the run and
       // the closure has just a plain pointer.
       it.operation(scene, [intf = it.intf(scene)] { intf->handleInitialized(); });
     }},
    {"an interface reactor hears its state",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.port(0, 0)->operStatusIs(operStatusDown_); });
       it.operation(scene, [intf = it.intf(scene)] { intf->handleIntfOperState(port0); });
     }},
    {"an interface goes down",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [&card = it.card] { card.port(0, 0)->operStatusIs(operStatusDown_); });
     }},
    {"an interface reactor hears its speed",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.port(0, 0)->speedIs(ethSpeed25G_); });
       it.operation(scene, [intf = it.intf(scene)] { intf->handleIntfSpeed(port0); });
     }},
    {"an interface slows down",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [&card = it.card] { card.port(0, 0)->speedIs(ethSpeed25G_); });
     }},
    {"an interface reactor cleans up",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [intf = it.intf(scene)] { intf->doCleanupIntfOperState(port0); });
     }},
    {"a chip reactor starts",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [chip = it.chip(scene)] { chip->handleInitialized(); });
     }},
    {"a chip reactor cleans up",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [chip = it.chip(scene)] { chip->doCleanupSerdesLinkUp("Fap0"); });
     }},
    {"a chip reactor is given a SERDES's new status",
     [](Scene& scene) {
       const Monitored it(scene);
       auto& serdes = scene.pass(Cell::serdesStatusFactory(SerdesId(1)));
       serdes->connectedIs(true);
       it.operation(scene, [chip = it.chip(scene), &serdes] { chip->serdesStatusIs(serdes); });
     }},
    {"a SERDES reactor hears its link",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.link(0, 1)->linkUpIs(false); });
       const auto serdes = it.held(scene, it.chip(scene)->serdesStatusEntries(), SerdesId(1));
       it.operation(scene, [serdes] { serdes->handleSerdesLinkUp(SerdesId(1)); });
     }},
    {"a link goes down",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [&card = it.card] { card.link(0, 1)->linkUpIs(false); });
     }},
    {"a link goes down as its chip goes",
     [](Scene& scene) {
       const Monitored it(scene);
       // The chip is taken out of the cell at the point of letting go, while the monitor is still
       // handling its link.
       it.operationWhile(
           scene, [&card = it.card] { card.cell->fapStatusDel("Fap0"); },
           [&card = it.card] { card.link(0, 1)->linkUpIs(false); });
     }},
    {"a link fails on a card short of fabric",
     [](Scene& scene) {
       const Monitored it(scene, short_);
       // Leaves link 0 alone, about 44 Gbps for 200. The operation then fails that last link, so
       // the fabric falls to nothing on a card that was short already.
       it.card.linksUpIs(1);
       it.operation(scene, [&card = it.card] { card.link(0, 0)->linkUpIs(false); });
     }},
    {"a local isolation reactor hears a SERDES",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.isolatedIs(0, 1, true); });
       it.operation(scene, [chip = it.localIsolation(scene)] {
         chip->handleLocalIsolatedSerdes("Fap0", SerdesId(1));
       });
     }},
    {"a SERDES is isolated",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [&card = it.card] { card.isolatedIs(0, 1, true); });
     }},
    {"a local isolation reactor cleans up",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.isolatedIs(0, 1, true); });
       it.operation(scene, [chip = it.localIsolation(scene)] { chip->doCleanupLocalIsolatedSerdes("Fap0"); });
     }},
    {"a slice reactor starts",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [slice = it.slice(scene)] { slice->handleInitialized(); });
     }},
    {"a slice reactor hears a peer SERDES",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.peerIsolatedIs(0, 1, true); });
       it.operation(scene, [slice = it.slice(scene)] {
         slice->handlePeerSliceIsolatedSerdes("Fabric0", "Fe1", peerSerdes);
       });
     }},
    {"a slice reactor cleans up",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.peerIsolatedIs(0, 1, true); });
       it.operation(scene, [slice = it.slice(scene)] { slice->doCleanupPeerIsolatedSliceSerdes("Fabric0"); });
     }},
    {"a peer chip reactor hears a SERDES",
     [](Scene& scene) {
       const Monitored it(scene);
       it.unheard([&card = it.card] { card.peerIsolatedIs(0, 1, true); });
       // Reached through its slice, as the monitor lists slices and each slice keeps the reactors
       // of its own chips.
       const auto peer = it.held(scene, it.slice(scene)->peerIsolatedChipSerdesEntries(), Kiro::Name("Fe1"));
       it.operation(scene, [peer] { peer->handlePeerIsolatedSerdes("Fe1", peerSerdes); });
     }},
    {"a peer SERDES is isolated",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operation(scene, [&card = it.card] { card.peerIsolatedIs(0, 1, true); });
     }},
    {"a peer SERDES is isolated as its slice goes",
     [](Scene& scene) {
       const Monitored it(scene);
       it.operationWhile(
           scene, [&card = it.card] { card.systemIsolation->sliceIsolatedSerdesDel("Fabric0"); },
           [&card = it.card] { card.peerIsolatedIs(0, 1, true); });
     }},

    // Reactors that the agent keeps after their monitor has ended do nothing, whatever lets go meanwhile.
    {"reactors kept after their monitor",
     [](Scene& scene) {
       const Monitored it(scene, roomy, Monitored::passed);
       // The references are taken out during setup, since the operation begins by ending the
       // monitor, and its collections go with it.
       auto& chip = scene.pass(it.sm->chipStatusEntries().get("Fap0"));
       auto& intf = scene.pass(it.sm->ethPhyIntfStatusEntries().get(port0));
       auto& local = scene.pass(it.sm->localIsolatedSerdesEntries().get("Fap0"));
       auto& slice = scene.pass(it.sm->peerIsolatedSliceSerdesEntries().get("Fabric0"));
       it.operation(scene, [&card = it.card, &monitor = *it.monitor, &chip, &intf, &local, &slice] {
         // Ends the monitor before all else. The two writes after it would reach a reactor that
         // was still listening, and the direct calls cover the handlers and cleanups.
         monitor = nullptr;
         card.link(0, 1)->linkUpIs(false);
         card.peerIsolatedIs(0, 1, true);
         // Tested each time, because the scene may have emptied the reference during an earlier
         // step.
         if (chip) chip->doCleanupSerdesLinkUp("Fap0");
         if (intf) intf->handleIntfOperState(port0);
         if (intf) intf->handleIntfSpeed(port0);
         if (intf) intf->doCleanupIntfOperState(port0);
         if (local) local->handleLocalIsolatedSerdes("Fap0", SerdesId(1));
         if (local) local->doCleanupLocalIsolatedSerdes("Fap0");
         if (slice) slice->handlePeerSliceIsolatedSerdes("Fabric0", "Fe1", peerSerdes);
         if (slice) slice->doCleanupPeerIsolatedSliceSerdes("Fabric0");
       });
     }},
    // A reactor whose parent has gone does nothing, also when the agent that watches the chips lets go as the
    // chip leaves.
    {"a SERDES reactor kept after its chip's",
     [](Scene& scene) {
       const Monitored it(scene);
       // Makes the removal of the chip a call out too, so the agent can let go in the midst of it.
       Testing::watchInSweep(scene, it.card.cell, &Cell::CellStatus::fapStatusAttr);
       auto& kept =
           scene.pass(it.sm->chipStatusEntries().get("Fap0")->serdesStatusEntries().get(SerdesId(1)));
       it.operation(scene, [&card = it.card, &kept] {
         // Removing the chip makes the monitor drop the chip's reactor, so the kept one is left
         // without a parent when it is called next.
         card.cell->fapStatusDel("Fap0");
         if (kept) kept->handleSerdesLinkUp(SerdesId(1));
       });
     }},
    {"a peer chip reactor kept after its slice's",
     [](Scene& scene) {
       const Monitored it(scene);
       auto& kept = scene.pass(
           it.sm->peerIsolatedSliceSerdesEntries().get("Fabric0")->peerIsolatedChipSerdesEntries().get(
               "Fe1"));
       it.operation(scene, [&card = it.card, &kept] {
         card.systemIsolation->sliceIsolatedSerdesDel("Fabric0");
         if (kept) kept->handlePeerIsolatedSerdes("Fe1", peerSerdes);
       });
     }},

    {"the port map starts",
     [](Scene& scene) {
       PortMaps& world = scene.make<PortMaps>();
       auto& current = scene.pass(std::move(world.current));
       auto& changed = scene.pass(std::move(world.changed));
       auto& helper = scene.pass(std::move(world.helper));
       scene.operation = [&world, &current, &changed, &helper] {
         // The returned machine is not kept, so with no other holder it ends within this statement
         // and what its end does is part of the result, unlike in the fabric monitor's start.
         zodoPortMapSmFactory(world.status, current, changed, helper);
         return world.heard.text;
       };
     }},
    {"the coprocessor port map starts",
     [](Scene& scene) {
       PortMaps& world = scene.make<PortMaps>();
       auto& current = scene.pass(std::move(world.current));
       auto& changed = scene.pass(std::move(world.changed));
       auto& helper = scene.pass(std::move(world.helper));
       scene.operation = [&world, &current, &changed, &helper] {
         zodoPortMapCopSmFactory(world.status, current, changed, helper, world.copStatus);
         return world.heard.text;
       };
     }},
    {"the port map marks an interface",
     [](Scene& scene) {
       const PortMapped it(scene);
       it.operation(scene, [sm = it.sm] { sm->handleSysPhyPortId(et1); });
     }},
    {"the port map marks every interface",
     [](Scene& scene) {
       const PortMapped it(scene);
       it.operation(scene, [sm = it.sm] { sm->handleSysPhyPortId(); });
     }},
    {"the port map starts again",
     [](Scene& scene) {
       const PortMapped it(scene);
       it.operation(scene, [sm = it.sm] { sm->handleInitialized(); });
     }},
    {"the port map works in a version",
     [](Scene& scene) {
       const PortMapped it(scene);
       it.nextVersionUnheard();
       // Et3 brings chip 1 and Et1 leaves a chip that stays, so the pass makes both a chip and a
       // port callback before the closing one.
       it.operation(scene, [sm = it.sm] { sm->handlePortMapUpdate(); });
     }},
    {"a version of the port map comes",
     [](Scene& scene) {
       const PortMapped it(scene);
       // The machine hears these edits and marks the interfaces, but nothing is worked in until
       // the operation raises the version.
       it.world.plug(et3, 1, 1);
       it.world.status->intfToSpidDel(et1);
       it.operation(scene, [&world = it.world] { world.status->portMapVersionInc(); });
     }},
    {"an interface moves",
     [](Scene& scene) {
       const PortMapped it(scene);
       // Et2 gets spid 1003 for 1002, and with no new version the current data keep port 2.
       it.operation(scene, [&world = it.world] { world.plug(et2, 0, 3); });
     }},
    {"the coprocessor port map works in a version",
     [](Scene& scene) {
       const PortMapped it(scene, true);
       it.nextVersionUnheard();
       // Only chip 0 is ready: Et1's removal is reported, whereas Et3 on chip 1 is held back.
       it.operation(scene, [cop = it.cop] { cop->handlePortMapUpdate(); });
     }},
    {"the coprocessor port map finds the ready chips",
     [](Scene& scene) {
       const PortMapped it(scene, true);
       it.cop->hasNotificationActiveIs(false);
       // Added while the machine is deaf, so the mask over both coprocessors, chips 0 and 1, is
       // first worked out inside the operation.
       it.world.copStatus->coprocessorIs("b", {SchanAccel::Fapmask::of({1}), 0});
       it.cop->hasNotificationActiveIs(true);
       it.operation(scene, [cop = it.cop] { cop->calculateReadyFapmask(); });
     }},
    {"a coprocessor comes",
     [](Scene& scene) {
       const PortMapped it(scene, true);
       it.nextVersionUnheard();
       // This pass leaves Et3 waiting and the version partly handled. The operation's new
       // coprocessor lists chip 1, and that alone, without another version, releases it.
       it.cop->handlePortMapUpdate();
       it.operation(scene, [&world = it.world] {
         world.copStatus->coprocessorIs("b", {SchanAccel::Fapmask::of({1}), 0});
       });
     }},

    {"the capacity helper polls",
     [](Scene& scene) {
       Capacities& world = scene.make<Capacities>();
       // The captured variable hides the function of the same name inside the closure only; its
       // initializer still calls the function.
       world.operation(scene, [poller = poller(scene, world)] { poller->handleClock(); });
     }},
    {"the capacity helper's clock rings",
     [](Scene& scene) {
       Capacities& world = scene.make<Capacities>();
       poller(scene, world)->handleInitialized();
       world.operation(scene, [&world] { world.time.advance(10); });
     }},
    {"the capacity helper starts",
     [](Scene& scene) {
       Capacities& world = scene.make<Capacities>();
       world.operation(scene, [poller = poller(scene, world)] { poller->handleInitialized(); });
     }},
    {"the capacity helper hears of a version",
     [](Scene& scene) {
       Capacities& world = scene.make<Capacities>();
       world.operation(scene, [poller = poller(scene, world)] { poller->handlePortMapVersion(); });
     }},
    {"a version comes to the capacity helper",
     [](Scene& scene) {
       Capacities& world = scene.make<Capacities>();
       poller(scene, world);
       world.operation(scene, [&world] { world.status->portMapVersionInc(); });
     }},

    {"a client is made",
     [](Scene& scene) {
       // What the client's end does comes after the run.
       struct Made : Egress {
         Kiro::Ptr<L3::Client> client;
       };
       Made& world = scene.make<Made>();
       auto& config = scene.pass(std::move(world.config));
       auto& status = scene.pass(std::move(world.status));
       scene.operation = [&world, &config, &status] {
         world.client = L3::clientFactory("Routing", config, status);
         return world.heard.text;
       };
     }},
    {"a client requests a key",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       world.operation(scene, [client = world.client(scene)] { client->requestArpOutlif(arp); });
     }},
    {"a client releases a key",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       L3::Client* const client = world.client(scene);
       client->requestArpOutlif(arp);
       client->requestArpOutlif(arp);
       world.operation(scene, [client] { client->releaseArpOutlif(arp); });
     }},
    {"a client ends its registration",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       L3::Client* const client = world.client(scene);
       client->requestArpOutlif(arp);
       // With two keys there is a second to withdraw after a letting go at the first.
       client->requestArpOutlif(otherArp);
       world.operation(scene, [client] { client->handleDelete(); });
     }},
    {"a client registers again",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       L3::Client* const client = world.client(scene);
       // Ends the registration made at construction, so that handleInit has one to make.
       client->handleDelete();
       world.operation(scene, [client] { client->handleInit(); });
     }},
    {"a client hears of its status",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       L3::Client* const client = world.client(scene);
       client->egressResStatusDel();
       world.status->clientIs("Routing");
       client->egressResStatusIs(world.status);
       world.operation(scene, [client] { client->handleClientStatus("Routing"); });
     }},
    {"the manager publishes a client's status",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       world.client(scene);
       world.operation(scene, [&world] { world.status->clientIs("Routing"); });
     }},
    {"a client configures a key",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       world.operation(scene, [client = world.client(scene)] { client->doConfigureArp(arp); });
     }},
    {"a client withdraws a key",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       L3::Client* const client = world.client(scene);
       client->requestArpOutlif(arp);
       world.operation(scene, [client] { client->doDeconfigureArp(arp); });
     }},
    {"a client withdraws every key",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       L3::Client* const client = world.client(scene);
       client->requestArpOutlif(arp);
       client->requestArpOutlif(otherArp);
       world.operation(scene, [client] { client->doHandleArpDelete(); });
     }},
    {"a client ends",
     [](Scene& scene) {
       Egress& world = scene.make<Egress>();
       // Made by the factory and passed as a reference, so that clearing it below ends the client.
       // Registration and request are logged during setup and are cleared from the text before
       // that.
       auto& client = scene.pass(L3::clientFactory("Routing", world.config, world.status));
       client->requestArpOutlif(arp);
       scene.operation = [&world, &client] {
         world.heard.text.clear();
         client = nullptr;
         return world.heard.text;
       };
     }},

    {"the thermostat finds the median",
     [](Scene& scene) {
       scene.make<Thermostat>().operation(
           scene, [](ThermostatSm& sm, const auto&, const auto&) { sm.findTemperatureMedian(); });
     }},
    {"the thermostat judges a sensor",
     [](Scene& scene) {
       Thermostat& world = scene.make<Thermostat>();
       // Sensor 3 reads 100, which is 40 from this median.
       world.sm->temperatureMedianIs(60);
       world.operation(
           scene, [](ThermostatSm& sm, const auto&, const auto& sensor) { sm.updateOutlier(3, sensor); });
     }},
    {"the thermostat publishes a reading",
     [](Scene& scene) {
       Thermostat& world = scene.make<Thermostat>();
       // Equal to what sensor 3 reads, so the sensor does not stand out, and 100 is over the 95
       // that raises the alert.
       world.sm->temperatureMedianIs(100);
       world.operation(scene, [](ThermostatSm& sm, const auto& config, const auto& sensor) {
         sm.updateEnvTempStatus(config, sensor);
       });
     }},
};

TESTING_SWEEP(Monitors, lines);

}  // namespace
