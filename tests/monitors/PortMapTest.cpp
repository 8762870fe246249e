/*
 * Drives the port map state machine through a writable Status and checks two outputs: the
 * callbacks heard by a recording helper, and the contents of the current and changed FapPortData.
 * The fixture offers version 1 with two interfaces; a test builds the machine, edits the status
 * and raises the version, and the callbacks have been made by the time that write returns. Edits
 * alone stay pending until a valid higher version arrives. The helper shares both data collections
 * with the machine, which has to put a removed interface into changed before it calls the helper.
 */
#include "brontel/monitors/ZodoPortMapHelperSm.h"
#include "platform/chip/SystemDescription.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace Hardware::Zodo {
namespace {

using Bruvik::IntfId;
using testing::ElementsAre;
using testing::IsEmpty;

const IntfId et1("Et1"), et2("Et2"), et3("Et3");

struct Recorder : ZodoPortMapHelper {
  using ZodoPortMapHelper::ZodoPortMapHelper;

  void doOnFapChange(FapId fapId) override { hear(Kiro::concat("fap ", fapId)); }
  void doOnFapPortChange(FapId fapId, IntfId intf) override {
    // A removed interface is still found in the changed data, so Et2 taken off port 2 reads "port
    // 0 Et2 was 2". One that is new or only moves within its chip has no entry there and gives no
    // former number.
    const FapPortId former = changedFapPortData()->intfToPortMap(intf).fapPortId();
    hear(
        Kiro::concat("port ", fapId, ' ', intf.name(), former.isNull() ? "" : Kiro::concat(" was ", former)));
  }
  void doOnPortMapChange(bool somethingChanged) override { hear(somethingChanged ? "changed" : "unchanged"); }
  void doOnInitDone() override { hear("init"); }

  void hear(const std::string& callback) {
    log.push_back(callback);
    // The hook is cleared before it runs, so callbacks made while it is running, or after it has
    // thrown, do not run it again. The entry is logged first and therefore survives a throw.
    if (atNextCallback) std::exchange(atNextCallback, nullptr)();
  }

  std::vector<std::string> log;
  std::function<void()> atNextCallback;
};

// Version 1 is valid, with Et1 and Et2 on chip 0.
struct PortMapTest : testing::Test {
  PortMapTest() {
    plug(et1, 0, 1);
    plug(et2, 0, 2);
    status->portMapValidIs(true);
    status->portMapVersionIs(1);
  }

  void plug(const IntfId& intf, U32 fap, U32 port) {
    // The number encodes chip and port, as 1109 for chip 1 port 9, and stays unique while ports
    // are below 100. Moving an interface thus changes its spid, which is what makes the machine
    // read it again.
    const SystemPhyPortId spid(fap * 100 + port + 1000);
    status->portMapIs(spid, {FapId(fap), FapPortId(port)});
    status->intfToSpidIs(intf, spid);
  }
  void start() {
    sm = zodoPortMapSmFactory(status, current, changed, helper);
    heard();
  }
  std::vector<std::string> heard() { return std::exchange(helper->log, {}); }
  std::vector<std::string> nextVersion() {
    status->portMapVersionInc();
    return heard();
  }
  void serve(const char* coprocessor, std::initializer_list<U32> chips) {
    copStatus->coprocessorIs(coprocessor, {SchanAccel::Fapmask::of(chips), 0});
  }

  Kiro::Ptr<Status> status = describeSystem({{1, FapRevision::fapRevJericho2()}});
  Kiro::Ptr<SchanAccel::CoprocessorStatus> copStatus = SchanAccel::coprocessorStatusFactory();
  Kiro::Ptr<FapPortData> current = fapPortDataFactory("current");
  Kiro::Ptr<FapPortData> changed = fapPortDataFactory("changed");
  Kiro::Ptr<Recorder> helper = Kiro::make<Recorder>(current, changed);
  Kiro::Ptr<ZodoPortMapSmBase> sm;
};

TEST_F(PortMapTest, QueriesAnswerNullWhereverTheChainBreaks) {
  // Three different breaks: Et1 is listed on chip 0 but has no entry from interface to chip, Et2
  // has that entry but is not among the chip's ports, and Et3 points to a chip that does not
  // exist.
  current->fapIs(FapId(0))->portIs(et1)->fapPortIdIs(FapPortId(7));
  current->intfIdToFapIs(et2, FapId(0));
  current->intfIdToFapIs(et3, FapId(1));
  for (const IntfId& intf : {et1, et2, et3}) {
    EXPECT_EQ(current->intfToPortMap(intf), PortMap(FapId(2048), FapPortId(256))) << intf;
    EXPECT_EQ(current->intfToLocalCoreId(intf), LocalCoreId(4)) << intf;
    EXPECT_EQ(current->intfToSystemTcamId(intf), SystemTcamId(2048)) << intf;
  }
  EXPECT_EQ(current->portMapToIntf({FapId(0), FapPortId(7)}), et1);
  EXPECT_EQ(current->portMapToIntf({FapId(0), FapPortId(8)}), IntfId());
  EXPECT_EQ(current->portMapToIntf({FapId(1), FapPortId(7)}), IntfId());
}

TEST_F(PortMapTest, APortsAttributesArePublishedAndKeptForOnePassAfterItsRemoval) {
  plug(et3, 1, 9);
  status->coreMapIs(SystemPhyPortId(1109), CoreMap(LocalCoreId(1)));
  const auto expectEt3In = [](const FapPortData& data) {
    // Fatal, so the lambda returns before the next line dereferences a chip or port that is
    // absent.
    ASSERT_EQ(data.intfToPortMap(et3), PortMap(FapId(1), FapPortId(9)));
    EXPECT_EQ(data.fap(FapId(1))->port(et3)->spid(), SystemPhyPortId(1109));
    EXPECT_EQ(data.intfToLocalCoreId(et3), LocalCoreId(1));
    EXPECT_EQ(data.intfToSystemTcamId(et3), SystemTcamId(coreIdsPerFap + 1));
  };
  sm = zodoPortMapSmFactory(status, current, changed, helper);
  EXPECT_THAT(heard(), ElementsAre("init", "fap 0", "fap 1", "changed"));
  expectEt3In(*current);
  EXPECT_TRUE(current->intfToLocalCoreId(et1).isNull());

  status->intfToSpidDel(et3);
  EXPECT_THAT(nextVersion(), ElementsAre("fap 1", "changed"));
  EXPECT_FALSE(current->fapHas(FapId(1)) || current->intfIdToFapHas(et3));
  expectEt3In(*changed);

  EXPECT_THAT(nextVersion(), ElementsAre("unchanged"));
  EXPECT_EQ(changed->faps() + changed->intfIdToFaps(), 0u);
}

TEST_F(PortMapTest, ARemovedInterfaceIsKeptAsideBeforeItsPairIsMarked) {
  start();
  std::vector<std::string> order;
  Testing::Watcher<FapPortData> kept(changed), touched(sm->dirtyFapPort());
  kept.on(&FapPortData::intfIdToFapAttr,
          [&](const IntfId& intf) { order.push_back(Kiro::concat("kept ", intf.name())); });
  touched.on(&FapPortData::fapAttr, [&](FapId fapId) { order.push_back(Kiro::concat("touched ", fapId)); });
  status->intfToSpidDel(et2);
  EXPECT_THAT(nextVersion(), ElementsAre("port 0 Et2 was 2", "changed"));
  // The helper looks up the former port in changed while it handles the pair, so the entry must be
  // there before the pair is marked.
  EXPECT_THAT(order, ElementsAre("kept Et2", "touched 0", "touched 0"));
}

TEST_F(PortMapTest, AChipThatComesOrGoesIsReportedInPlaceOfItsPorts) {
  start();
  plug(et2, 0, 5);
  plug(et3, 1, 1);
  plug(IntfId("Et4"), 1, 2);
  EXPECT_THAT(nextVersion(), ElementsAre("fap 1", "port 0 Et2", "changed"));

  status->intfToSpidIs(et2, SystemPhyPortId());
  status->intfToSpidDel(et3);
  status->intfToSpidDel(IntfId("Et4"));
  EXPECT_THAT(nextVersion(), ElementsAre("fap 1", "port 0 Et2 was 5", "changed"));
  EXPECT_EQ(current->fap(FapId(0))->ports(), 1u);
}

TEST_F(PortMapTest, OnlyInterfacesWhoseSpidChangedToAKnownOneAreReadAgain) {
  start();
  // Et1 keeps spid 1001, so its new port 77 goes unnoticed; spid 5 has no port map entry, so Et2
  // keeps port 2; Et3 comes and goes between versions. Version 2 still counts as handled.
  status->portMapIs(status->intfToSpid(et1), {FapId(0), FapPortId(77)});
  status->intfToSpidIs(et2, SystemPhyPortId(5));
  plug(et3, 0, 3);
  status->intfToSpidDel(et3);
  EXPECT_THAT(nextVersion(), ElementsAre("unchanged"));
  EXPECT_EQ(current->intfToPortMap(et1).fapPortId(), FapPortId(1));
  EXPECT_EQ(current->intfToPortMap(et2).fapPortId(), FapPortId(2));
  EXPECT_EQ(sm->portMapVersionNumberHandled(), 2u);
}

TEST_F(PortMapTest, AnInterfaceThatMovesStaysInItsOldChipsList) {
  start();
  plug(et1, 1, 4);
  EXPECT_THAT(nextVersion(), ElementsAre("fap 1", "changed"));
  EXPECT_EQ(current->intfToPortMap(et1), PortMap(FapId(1), FapPortId(4)));
  EXPECT_TRUE(current->fap(FapId(0))->portHas(et1));
}

TEST_F(PortMapTest, OnlyAValidHigherVersionIsWorkedIn) {
  status->portMapVersionIs(5);
  start();
  plug(et3, 0, 3);
  status->portMapVersionIs(4);
  status->portMapVersionIs(5);
  status->portMapValidIs(false);
  // The top bit is set, so a signed comparison would take this version for one lower than 5 and
  // drop it.
  status->portMapVersionIs(0x80000006);
  EXPECT_THAT(heard(), IsEmpty());
  status->portMapValidIs(true);
  EXPECT_THAT(heard(), ElementsAre("port 0 Et3", "changed"));
}

TEST_F(PortMapTest, ABareBaseWaitsToBeInitializedAndNeedsNoHelperOrStatus) {
  sm = ZodoPortMapSmBase::ZodoPortMapSmBaseIs(status, current, changed, nullptr);
  plug(et3, 0, 3);
  nextVersion();
  EXPECT_FALSE(current->initDone());

  // Without a status handleInitialized leaves the machine unfinished; setting the status
  // afterwards completes the start at once and picks up Et3.
  sm->zodoStatusDel();
  sm->handleInitialized();
  EXPECT_FALSE(current->initDone());
  sm->zodoStatusIs(status);
  EXPECT_TRUE(current->initDone() && current->intfIdToFapHas(et3));
}

TEST_F(PortMapTest, AVersionRaisedByACallbackFollowsTheOneUnderWay) {
  start();
  plug(et3, 1, 1);
  status->intfToSpidDel(et2);
  // Runs inside the "fap 1" callback of version 2. The rest of that pass comes first, and only
  // then does version 3 report Et1 on port 6.
  helper->atNextCallback = [&] {
    plug(et1, 0, 6);
    status->portMapVersionInc();
  };
  EXPECT_THAT(nextVersion(), ElementsAre("fap 1", "port 0 Et2 was 2", "changed", "port 0 Et1", "changed"));
  EXPECT_EQ(sm->portMapVersionNumberHandled(), 3u);
}

TEST_F(PortMapTest, APassOutlivesACallbackThatDropsTheMachineAndItsInputs) {
  start();
  plug(et3, 1, 1);
  plug(et1, 0, 6);
  // Deaf to the write, the machine does its pass inside the direct call below, where the hook then
  // drops references in the middle of it.
  sm->hasNotificationActiveIs(false);
  status->portMapVersionIs(2);
  helper->atNextCallback = [&] {
    sm->zodoStatusDel();
    sm->dirtyFapPortIs(nullptr);
    sm = nullptr;
    status = nullptr;
  };
  sm->handlePortMapUpdate();
  EXPECT_THAT(heard(), ElementsAre("fap 1", "port 0 Et1", "changed"));
}

TEST_F(PortMapTest, WhatACallbackThatThrewLeftUnreportedComesWithTheNextVersion) {
  start();
  plug(et3, 1, 1);
  helper->atNextCallback = [] { throw Kiro::RangeException("refused"); };
  EXPECT_THROW(nextVersion(), Kiro::RangeException);
  // The first "fap 1" was logged before the throw and never taken, as nextVersion did not return;
  // the second is the repeated report.
  EXPECT_THAT(nextVersion(), ElementsAre("fap 1", "fap 1", "changed"));
}

TEST_F(PortMapTest, InterfacesAreHeldBackUntilACoprocessorListsTheirChip) {
  plug(et3, 95, 1);
  plug(IntfId("Et4"), 96, 1);
  sm = zodoPortMapCopSmFactory(status, current, changed, helper, copStatus);
  // Chips 0 and 95 wait for a mask that lists them, whereas chip 96 is taken in without one. The
  // version number handled stays 0 until no interface is held back.
  EXPECT_THAT(heard(), ElementsAre("init", "fap 96", "changed"));
  serve("a", {7});
  EXPECT_THAT(heard(), IsEmpty());
  serve("b", {0});
  EXPECT_THAT(heard(), ElementsAre("fap 0", "changed"));
  EXPECT_EQ(sm->portMapVersionNumberHandled(), 0u);
  serve("a", {95});
  EXPECT_THAT(heard(), ElementsAre("fap 95", "changed"));
  EXPECT_EQ(sm->portMapVersionNumberHandled(), 1u);

  copStatus->coprocessorDel("b");
  EXPECT_THAT(heard(), IsEmpty());
  plug(et1, 0, 6);
  status->intfToSpidDel(et2);
  // With b gone chip 0 is no longer ready: Et1's move is held back, but Et2's removal is reported
  // without waiting.
  EXPECT_THAT(nextVersion(), ElementsAre("port 0 Et2 was 2", "changed"));
}

TEST_F(PortMapTest, TracesEachStepWhenCreatedByName) {
  Testing::TraceCapture entries("ZodoPortMap", 1 << 8);
  const Kiro::Any byName = Kiro::Type::named("Hardware::Zodo::ZodoPortMapCopSm")
                               .construct({status, current, changed, helper, copStatus});
  Kiro::call(byName, "handleSysPhyPortId", {et1});
  EXPECT_THAT(entries.take(),
              ElementsAre("ZodoPortMapSm::handleInitialized", "ZodoPortMapSm::handleSysPhyPortId",
                          "ZodoPortMapCopSm::handlePortMapUpdate", "ZodoPortMapSm::handlePortMapUpdate",
                          "ZodoPortMapSm::handleSysPhyPortId intf: 'Et1'"));

  Testing::TraceCapture steps("ZodoPortMap", 1 << 3);
  const std::string mask = "ZodoPortMapCopSm::calculateReadyFapmask readyFapmask: ";
  Kiro::call(byName, "handlePortMapUpdate");
  EXPECT_THAT(steps.take(), ElementsAre(mask + "[]", "handling version 1", "spid: 1001", "spid: 1002",
                                        "partially handled version 1"));
  serve("a", {0});
  EXPECT_THAT(
      steps.take(),
      ElementsAre(mask + "[0]", "handling version 1", "spid: 1001", "Marking fap 0 dirty ", "spid: 1002",
                  "adding fap 0 intf 'Et2' to dirtyFapPort ", "fully handled version 1"));
  // The mask is worked out before the validity and the version are judged, so it is traced even
  // when nothing is then handled.
  status->portMapValidIs(false);
  status->portMapValidIs(true);
  EXPECT_THAT(steps.take(), ElementsAre(mask + "[0]", "PortMapValid is not true", mask + "[0]",
                                        "PortMapVersion not changed"));
}

}  // namespace
}  // namespace Hardware::Zodo
