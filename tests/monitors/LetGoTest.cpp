// Each operation that calls out and then goes on keeps what it uses alive: when a trace's sink lets go of
// the agent's last pointers to the monitors, or of the inputs and elements they use, and when an agent
// keeps a monitor's reactor after the monitor has ended.
#include "brontel/monitors/ZodoL3EgressResourceClient.h"
#include "brontel/monitors/ZodoPortMapHelperSm.h"
#include "brontel/monitors/ZodoThermostatSm.h"
#include "fabric/FabricFixture.h"
#include "support/LetGo.h"

namespace {

using namespace FabricTesting;
using Brontel::FapFabricCapacitySm;
using Hardware::Zodo::ArpKey;
using L3EgressResource::Client;

struct LetGoTest;

struct Case {
  std::string name;
  const char* facility;  // none if the call itself lets go
  std::string line;      // the start of the trace line whose sink lets go
  // Readies the objects, which may notify, before the sink exists; gives the call that is then made
  // through plain pointers.
  std::function<std::function<void()>(LetGoTest&)> prepare;
  // What the sink does besides dropping the agent's pointers to the monitors.
  std::function<void(LetGoTest&)> alsoLetGo = [](LetGoTest&) {};
};

struct LetGoTest : testing::TestWithParam<Case>, MonitoredCard {
  LetGoTest() {
    status->portMapValidIs(true);
    status->portMapVersionIs(1);
    copStatus->coprocessorIs("a", {SchanAccel::Fapmask::of({0}), 0});
  }

  void dropMonitors() {
    sm = nullptr;
    portMap = nullptr;
    copPortMap = nullptr;
    thermostat = nullptr;
    client = nullptr;
  }
  template <class Child>
  static Child* child(const Kiro::Collection<Kiro::Name, Kiro::Ptr<Child>>& children, const Kiro::Name& key) {
    return children.get(key).get();
  }

  Kiro::Ptr<FapPortData> current = fapPortDataFactory("current");
  Kiro::Ptr<FapPortData> changed = fapPortDataFactory("changed");
  Kiro::Ptr<ZodoPortMapHelper> helper = zodoPortMapHelperFactory(current, changed);
  Kiro::Ptr<ZodoPortMapSm> portMap = zodoPortMapSmFactory(status, current, changed, helper);
  Kiro::Ptr<SchanAccel::CoprocessorStatus> copStatus = SchanAccel::coprocessorStatusFactory();
  Kiro::Ptr<ZodoPortMapCopSm> copPortMap =
      zodoPortMapCopSmFactory(status, fapPortDataFactory("cop"), changed, nullptr, copStatus);
  Kiro::Ptr<ThermostatSm> thermostat = ThermostatSm::ThermostatSmIs(nullptr);
  Kiro::Ptr<L3EgressResource::Config> egressConfig = Kiro::make<L3EgressResource::Config>();
  Kiro::Ptr<L3EgressResource::Status> egressStatus = Kiro::make<L3EgressResource::Status>();
  Kiro::Ptr<Client> client = L3EgressResource::clientFactory("Routing", egressConfig, egressStatus);
};

TEST_P(LetGoTest, TheOperationGoesOnWithWhatItHolds) {
  const Case& test = GetParam();
  const std::function<void()> call = test.prepare(*this);
  if (!test.facility) return call();
  Testing::LetGo drop(test.facility, test.line, [&] {
    test.alsoLetGo(*this);
    dropMonitors();
  });
  call();
  EXPECT_TRUE(drop.happened());
}

const ArpKey arp(Bruvik::IntfId("Et1"), 1);
const char* const l3 = "ZodoL3EgressResourceClient";
const char* const portMaps = "ZodoPortMap";
const char* const fabric = "FapFabricCapacitySm";

const Case cases[] = {
    {"ClientReleases", l3, "Client::releaseArpOutlif",
     [](LetGoTest& test) {
       test.client->requestArpOutlif(arp);
       test.client->requestArpOutlif(arp);
       return [client = test.client.get()] { client->releaseArpOutlif(arp); };
     }},
    {"ClientEnds", l3, "Client::handleDelete",
     [](LetGoTest& test) { return [client = test.client.get()] { client->handleDelete(); }; }},
    {"ClientHearsAStatus", l3, "Client::handleClientStatus",
     [](LetGoTest& test) { return [client = test.client.get()] { client->handleClientStatus("Routing"); }; }},
    {"ClientConfigures", l3, "Client::doConfigureArp",
     [](LetGoTest& test) { return [client = test.client.get()] { client->doConfigureArp(arp); }; }},
    {"ThermostatFindsTheMedian", "ZodoThermostatSm", " Median for Arad",
     [](LetGoTest& test) {
       return [thermostat = test.thermostat.get()] { thermostat->findTemperatureMedian(); };
     }},
    {"PortMapMarksAnInterface", portMaps, "ZodoPortMapSm::handleSysPhyPortId intf",
     [](LetGoTest& test) {
       return [sm = test.portMap.get()] { sm->handleSysPhyPortId(Sim::FabricCard::intfId(0, 1)); };
     }},
    {"PortMapUpdates", portMaps, "ZodoPortMapSm::handlePortMapUpdate",
     [](LetGoTest& test) { return [sm = test.portMap.get()] { sm->handlePortMapUpdate(); }; }},
    {"CoprocessorPortMapFindsTheReadyChips", portMaps, "ZodoPortMapCopSm::calculateReadyFapmask",
     [](LetGoTest& test) { return [sm = test.copPortMap.get()] { sm->calculateReadyFapmask(); }; }},
    {"MonitorHearsOfTheOldestChip", fabric, "void Brontel::FapFabricCapacitySm::handleOldestFapInSystem()",
     [](LetGoTest& test) { return [sm = test.sm.get()] { sm->handleOldestFapInSystem(); }; }},
    {"MonitorFindsAnInterfacesChip", fabric, "intfIdToFapName",
     [](LetGoTest& test) {
       test.status->intfToSpidDel(Sim::FabricCard::intfId(0, 1));
       return [sm = test.sm.get()] { sm->intfIdToFapName(Sim::FabricCard::intfId(0, 1)); };
     }},
    {"MonitorRetries", fabric, "FapFabricCapacitySm::handleClock",
     [](LetGoTest& test) { return [sm = test.sm.get()] { sm->handleClock(); }; }},
    {"MonitorChecksTheThreshold", fabric, "doCheckFabricCapacityThreshold",
     [](LetGoTest& test) { return [sm = test.sm.get()] { sm->doCheckFabricCapacityThreshold("Fap0"); }; }},
    {"MonitorChecksALocalSerdes", fabric, "doCheckLocalSerdesOperational fapName",
     [](LetGoTest& test) {
       return [sm = test.sm.get()] { sm->doCheckLocalSerdesOperational("Fap0", SerdesId(3)); };
     }},
    {"MonitorChecksAPeerSerdes", fabric, "doCheckPeerSerdesOperational feSliceName",
     [](LetGoTest& test) {
       return [sm = test.sm.get()] { sm->doCheckPeerSerdesOperational("Fabric1", "Fe3", SerdesId(100)); };
     }},
    {"ThePeerLeavesTheMappingWhileItsSerdesIsChecked", fabric, "doCheckPeerSerdesOperational peerIsolated",
     [](LetGoTest& test) {
       return [sm = test.sm] { sm->doCheckPeerSerdesOperational("Fabric1", "Fe3", SerdesId(100)); };
     },
     [](LetGoTest& test) { test.peerMapping->serdesMappingDel("Fe3"); }},
    {"TheChipGoesWhileItsLinkIsHandled", fabric, "handleSerdesLinkUp",
     [](LetGoTest& test) { return [&test] { test.link(0, 3)->linkUpIs(false); }; },
     [](LetGoTest& test) { test.cell->fapStatusDel("Fap0"); }},
    {"AnInterfaceReactorHearsItsState", fabric, "handleIntfOperState",
     [](LetGoTest& test) {
       const auto intf = Sim::FabricCard::intfId(0, 1);
       return [intf, reactor = test.sm->ethPhyIntfStatusEntries().get(intf).get()] {
         reactor->handleIntfOperState(intf);
       };
     }},
    {"AnInterfaceReactorHearsItsSpeed", fabric, "handleIntfSpeed",
     [](LetGoTest& test) {
       const auto intf = Sim::FabricCard::intfId(0, 1);
       return [intf, reactor = test.sm->ethPhyIntfStatusEntries().get(intf).get()] {
         reactor->handleIntfSpeed(intf);
       };
     }},
    {"AnInterfaceReactorCleansUp", fabric, "doCleanupIntfOperState",
     [](LetGoTest& test) {
       const auto intf = Sim::FabricCard::intfId(0, 1);
       return [intf, reactor = test.sm->ethPhyIntfStatusEntries().get(intf).get()] {
         reactor->doCleanupIntfOperState(intf);
       };
     }},
    {"ALocalIsolationReactorHearsASerdes", fabric, "handleLocalIsolatedSerdes",
     [](LetGoTest& test) {
       return [reactor = LetGoTest::child(test.sm->localIsolatedSerdesEntries(), "Fap0")] {
         reactor->handleLocalIsolatedSerdes("Fap0", SerdesId(3));
       };
     }},
    {"ThePeersSliceGoesWhileItsIsolationIsHandled", fabric, "handlePeerIsolatedSerdes",
     [](LetGoTest& test) { return [&test] { test.peerIsolatedIs(0, 3, true); }; },
     [](LetGoTest& test) { test.systemIsolation->sliceIsolatedSerdesDel("Fabric1"); }},
    {"AChipReactorStarts", fabric, "void Brontel::FapFabricCapacitySm::KiroChipStatus::handleInitialized()",
     [](LetGoTest& test) {
       return [reactor = LetGoTest::child(test.sm->chipStatusEntries(), "Fap0")] {
         reactor->handleInitialized();
       };
     }},
    {"AnInterfaceReactorStarts", fabric,
     "void Brontel::FapFabricCapacitySm::KiroEthPhyIntfStatus::handleInitialized()",
     [](LetGoTest& test) {
       const auto intf = Sim::FabricCard::intfId(0, 1);
       return
           [reactor = test.sm->ethPhyIntfStatusEntries().get(intf).get()] { reactor->handleInitialized(); };
     }},
    {"ASliceReactorStarts", fabric, "handleInitialized",
     [](LetGoTest& test) {
       return [reactor = LetGoTest::child(test.sm->peerIsolatedSliceSerdesEntries(), "Fabric1")] {
         reactor->handleInitialized();
       };
     }},
    {"MonitorWatchesAChip", fabric, "void Brontel::FapFabricCapacitySm::KiroChipStatus::handleInitialized()",
     [](LetGoTest& test) {
       return [sm = test.sm.get(), chip = Cell::fapStatusFactory("Fap9", fapTypeJericho2_)] {
         sm->chipStatusIs(chip);
       };
     }},
    {"MonitorWatchesAnInterface", fabric,
     "void Brontel::FapFabricCapacitySm::KiroEthPhyIntfStatus::handleInitialized()",
     [](LetGoTest& test) {
       return [sm = test.sm.get(), intf = ethPhyIntfStatusFactory(Sim::FabricCard::intfId(9, 1))] {
         sm->ethPhyIntfStatusIs(intf);
       };
     }},
    {"MonitorWatchesAPeerSlice", fabric, "handleInitialized",
     [](LetGoTest& test) {
       return [sm = test.sm.get(), slice = sliceIsolatedSerdesFactory("Fabric9")] {
         sm->peerIsolatedSliceSerdesIs(slice);
       };
     }},
    {"AChipReactorKeptAfterTheMonitorHearsALink", nullptr, "",
     [](LetGoTest& test) {
       return [&test, kept = test.sm->chipStatusEntries().get("Fap0")] {
         test.sm = nullptr;
         test.link(0, 3)->linkUpIs(false);
         kept->doCleanupSerdesLinkUp("Fap0");
       };
     }},
    {"ASliceReactorKeptAfterTheMonitorHearsAnIsolation", nullptr, "",
     [](LetGoTest& test) {
       return [&test, kept = test.sm->peerIsolatedSliceSerdesEntries().get("Fabric1")] {
         test.sm = nullptr;
         test.peerIsolatedIs(0, 3, true);
         kept->handlePeerSliceIsolatedSerdes("Fabric1", "Fe3", SerdesId(100));
         kept->doCleanupPeerIsolatedSliceSerdes("Fabric1");
       };
     }},
    {"ASerdesReactorKeptAfterItsChipIsCalled", nullptr, "",
     [](LetGoTest& test) {
       const auto chip = test.sm->chipStatusEntries().get("Fap0");
       return [&test, kept = chip->serdesStatusEntries().get(SerdesId(3))] {
         test.cell->fapStatusDel("Fap0");
         kept->handleSerdesLinkUp(SerdesId(3));
       };
     }},
    {"APeerChipReactorKeptAfterItsSliceIsCalled", nullptr, "",
     [](LetGoTest& test) {
       const auto slice = test.sm->peerIsolatedSliceSerdesEntries().get("Fabric1");
       return [&test, kept = slice->peerIsolatedChipSerdesEntries().get("Fe3")] {
         test.systemIsolation->sliceIsolatedSerdesDel("Fabric1");
         kept->handlePeerIsolatedSerdes("Fe3", SerdesId(100));
       };
     }},
    {"AnInterfaceReactorKeptAfterTheMonitorIsCalled", nullptr, "",
     [](LetGoTest& test) {
       const auto intf = Sim::FabricCard::intfId(0, 1);
       return [&test, intf, kept = test.sm->ethPhyIntfStatusEntries().get(intf)] {
         test.sm = nullptr;
         kept->handleIntfOperState(intf);
         kept->handleIntfSpeed(intf);
         kept->doCleanupIntfOperState(intf);
       };
     }},
    {"ALocalIsolationReactorKeptAfterTheMonitorIsCalled", nullptr, "",
     [](LetGoTest& test) {
       return [&test, kept = test.sm->localIsolatedSerdesEntries().get("Fap0")] {
         test.sm = nullptr;
         kept->handleLocalIsolatedSerdes("Fap0", SerdesId(3));
         kept->doCleanupLocalIsolatedSerdes("Fap0");
       };
     }},
};

void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }

INSTANTIATE_TEST_SUITE_P(EachOperation, LetGoTest, testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
