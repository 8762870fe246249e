/*
 * Checks how the monitor starts, loses inputs and ends, and what it leaves behind on the card.
 * Some tests build it late or by type name, others detach its inputs or drop it while a watcher
 * looks on. Watchers run inside the monitor's own writes, which lets a test record the order of a
 * teardown or pull the card apart in the middle of a handler. The last test pins the trace text
 * line by line.
 */
#include "FabricFixture.h"
#include "platform/kiro/Type.h"
#include "support/Watcher.h"

namespace {

using namespace FabricTesting;

struct FabricLife : testing::Test, MonitoredCard {};

TEST(FabricStart, NothingIsCheckedUntilAllLinksAreCounted) {
  Testing::LogCapture syslog;
  // A plain card is used because MonitoredCard would build its monitor before the threshold and
  // the failed link are set.
  const Sim::FabricCard card({.faps = 2});
  card.config->fabricCapacityThresholdIs(130);
  card.link(1, 11)->linkUpIs(false);
  // Chip 1 has 11 * 44316 / 400000 = 121.869%, while chip 0 with twelve links has 132.9% and
  // passes. A check made halfway through the counting would also report chip 0, so a single
  // message shows that the links were complete first.
  const auto sm = card.monitor();
  EXPECT_THAT(syslog.take(),
              ElementsAre("Fabric capacity for ports on Fap1 reduced to 121.869% (Threshold 130%)"));
}

TEST(FabricStart, AnyInputsMayBeMissingAlsoWhenBuiltByName) {
  // Bit n stands for element n of the inputs list below, so the two must be kept in the same
  // order.
  constexpr U32 neededToAccount = 1 << 0 | 1 << 2 | 1 << 7;  // the interfaces, the cell and the status
  for (U32 missing = 0; missing < 1 << 9; ++missing) {
    MonitoredCard card({.links = 1, .ports = 1});
    // The fixture's own monitor has to go first, or two would write to the same chip.
    card.sm = nullptr;
    Kiro::Arguments inputs{
        card.interfaces, card.fru,    card.cell, card.localIsolation, card.systemIsolation, card.peerMapping,
        card.config,     card.status, card.fuse};
    for (U32 input = 0; input < inputs.size(); ++input) {
      if (missing >> input & 1) inputs[input] = nullptr;
    }
    // Built through the type registry, the monitor comes back as an untyped value, hence the reads
    // by attribute name further down.
    const Kiro::Any sm = Kiro::Type::named("Brontel::FapFabricCapacitySm").construct(inputs);
    card.linksUpIs(0);
    card.linksUpIs(1);
    card.peerIsolatedIs(0, 0, false);
    card.port(0, 0)->speedIs(ethSpeed400G_);
    // Twenty seconds leave room for two rounds of the ten-second retry, so that path runs with
    // missing inputs too.
    card.time.advance(20);

    // When accounted, the one port shows its new 400G speed; without any of the three needed
    // inputs the sum reads as zero.
    const bool accounts = (missing & neededToAccount) == 0;
    ASSERT_TRUE(Kiro::get(sm, "initialized").as<bool>());
    ASSERT_EQ(Kiro::get(sm, "operIntfsCapacity", {"Fap0"}).as<float>(), accounts ? 400000 : 0) << missing;
  }
}

// Fap0 comes from the fixture and already has its rate. The others are families 0 to 3 under the
// names Fap1 to Fap4, and they stay at zero until the system's type is set. Family 2 is the one
// that depends on that type: 19287 with Arad in the system, 21600 with Jericho.
TEST_F(FabricLife, TheBitRateFollowsTheChipsFamilyAndTheOldestInTheSystem) {
  for (U32 family = 0; family <= 3; ++family) {
    cell->fapStatusIs(Cell::fapStatusFactory(fapName(family + 1), FapType(family)));
  }
  const auto rates = [&] {
    std::vector<float> all;
    for (const auto& [name, chip] : cell->fapStatusEntries()) all.push_back(chip->serdesBitRate());
    return all;
  };
  EXPECT_THAT(rates(), ElementsAre(44316, 0, 0, 0, 0));
  status->systemFapTypeIs(fapTypeArad_);
  EXPECT_THAT(rates(), ElementsAre(44316, 0, 10035, 19287, 44316));
  status->systemFapTypeIs(fapTypeJericho_);
  EXPECT_THAT(rates(), ElementsAre(44316, 0, 10035, 21600, 44316));
}

TEST_F(FabricLife, ADetachedInputLeavesItsElementsReactorsAndReadsAsEmpty) {
  // From here on the port changes go unseen, so the figures stay at 400 although one port is down,
  // one is slower and one is gone.
  EXPECT_EQ(sm->ethPhyIntfStatusDirDel(), interfaces);
  port(0, 0)->operStatusIs(operStatusDown_);
  port(0, 1)->speedIs(ethSpeed10G_);
  interfaces->intfStatusDel(intfId(0, 2));
  sm->sliceIsolatedSerdesDel();
  isolatedIs(0, 0, true);
  EXPECT_EQ(gbps(), (Gbps{531, 400, 400, 531}));

  sm->systemIsolatedSerdesDel();
  sm->cellStatusDel();
  linksUpIs(0);
  EXPECT_EQ(operationalLinks(), 12u);
  // The reactors outlive the detached inputs: four ports, one chip, one local isolation entry, and
  // six peer slices, since twelve peers sit two to a slice.
  EXPECT_THAT((std::array{sm->ethPhyIntfStatuss(), sm->chipStatuss(), sm->localIsolatedSerdess(),
                          sm->peerIsolatedSliceSerdess()}),
              ElementsAre(4, 1, 1, 6));
  EXPECT_THROWS(sm->chipStatusIs(nullptr), Kiro::NullArgumentException, "FapFabricCapacitySm::chipStatus");
}

TEST_F(FabricLife, ItsEndTakesOutTheInterfacesThenTheLinksAndIsolationPutsTheLinksBack) {
  linksUpIs(4);
  // Drops the message about the fall to 44.316%, so that what is left comes from the teardown.
  syslog.take();
  std::vector<std::string> seen;
  Testing::Watcher watcher(fap(0));
  watcher.on(&Cell::FapStatus::lastFullFapCapacityAttr, [&] { seen.push_back(Kiro::concat(gbps()[2], "G")); })
      .on(&Cell::FapStatus::operationalSerdesAttr, [&] { seen.push_back(Kiro::concat(operationalLinks())); });
  sm = nullptr;
  // The ports go first, 100G at a time, and then the links one by one. The rise from 0 to 4 at the
  // end is the links being put back, so the chip keeps its operational set after the monitor is
  // gone.
  EXPECT_THAT(seen, ElementsAre("300G", "200G", "100G", "0G", "3", "2", "1", "0", "1", "2", "3", "4"));
  // With one port out, 177264 / 300000 is 59.088%, back over 50. Taking the links out later
  // reports no fall, because the port sum is zero by then.
  EXPECT_THAT(syslog.take(), ElementsAre(testing::HasSubstr("increased to 59.088")));
  EXPECT_EQ(Kiro::activityLoop().nextDue(), Kiro::endOfTime);
}

TEST_F(FabricLife, TakingTheTearDownMarkOffRunsTheHooksAgainAndResumesWatching) {
  sm->kiroDoZombieReactors(true);
  linksUpIs(10);
  EXPECT_EQ(operationalLinks(), 12u);
  // Running the hooks again catches up with the two links that failed while the mark was on.
  sm->kiroDoZombieReactors(false);
  EXPECT_EQ(operationalLinks(), 10u);
  linksUpIs(9);
  EXPECT_EQ(gbps(), (Gbps{398, 0, 0, 531}));
}

// Each entry enters the monitor by a different path, and the watcher then removes the chip, the
// isolation data and the card's reference to the monitor while that path is still running. The
// handler must therefore cope with all of them being gone when its write returns.
TEST(FabricReentry, AWatcherMayRemoveTheChipAndDropTheMonitorInsideAnyHandler) {
  void (*const changes[])(MonitoredCard&) = {
      [](MonitoredCard& card) { card.link(0, 0)->linkUpIs(false); },
      [](MonitoredCard& card) { card.linkIs(0, 0, false); },
      [](MonitoredCard& card) { card.isolatedIs(0, 0, true); },
      [](MonitoredCard& card) { card.peerIsolatedIs(0, 0, true); },
      [](MonitoredCard& card) { card.portIs(0, 0, operStatusDown_, ethSpeed10G_); },
      [](MonitoredCard& card) { card.sm->ethPhyIntfStatusDelAll(); },
      [](MonitoredCard& card) { card.sm->chipStatusDelAll(); },
      [](MonitoredCard& card) {
        // Changing the flag evaluates nothing by itself; the pass that follows reads it and writes
        // the connected set, which sets off the watcher.
        card.link(0, 0)->connectedIs(false);
        card.sm->handleLocalSerdess();
      },
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(&change - changes);
    MonitoredCard card({.faps = 2, .links = 2});
    Testing::Watcher watcher(card.fap(0));
    const auto pullEverything = [&] {
      // The watcher is detached first, since the teardown writes the same attributes and would
      // call this again.
      watcher.notifierDel();
      card.cell->fapStatusDel("Fap0");
      card.localIsolation->chipIsolatedSerdesDelAll();
      card.systemIsolation->sliceIsolatedSerdesDelAll();
      card.sm = nullptr;
    };
    watcher.on(&Cell::FapStatus::operationalSerdesAttr, pullEverything)
        .on(&Cell::FapStatus::connectedSerdesAttr, pullEverything)
        .on(&Cell::FapStatus::lastOperationalFapCapacityAttr, pullEverything);
    change(card);
    EXPECT_EQ(card.cell->notifieeList()->size(), 0u);
    // The second chip was not touched by the watcher, so its zero shows that the monitor's end
    // still ran in full and took its ports out.
    EXPECT_EQ(card.fap(1)->lastFullFapCapacity(), 0u);
  }
}

TEST(FabricTraces, TellWhatBecameOfAFailedLinkAnIsolatedPeerAndASlowerPort) {
  MonitoredCard card({.links = 1, .ports = 1});
  Testing::TraceCapture traces("FapFabricCapacitySm");
  // Returns the records as level|text lines and empties the capture, so each call covers what
  // happened since the one before.
  const auto lines = [&] {
    std::string text = "\n";
    for (const Kiro::TraceLine& line : traces.records()) {
      text += Kiro::concat(line.level, '|', line.text, '\n');
    }
    traces.take();
    return text;
  };

  card.linksUpIs(0);
  // The literal is split so that the blank at the end of the third trace line stays visible in the
  // source. The limit in the text is two less than the number of links in unsigned arithmetic, so
  // a single link gives 4294967295.
  EXPECT_EQ(lines(), R"(
1|handleSerdesLinkUp
1|handleSerdesLinkUp starts handling link: 0
1| fap Fap0 serdes 0 linkUp false )"
                     R"(
1|doCheckFabricCapacityThreshold Fap0
1| operationalSerdes 0 bitRate 44316 fabricCapacity 0
1| fapCapacity 100000
1| curCapacityPercent 0
1| lastOpeFapCapacity 100
1| fabricFullCapacity:44 fapFullCapacity: 100
1|logEnable is False. The card has insufficent fabric capacity by design.
1|This card has insufficent fabric capacity.
1|link 0 is down
1|fullFabricCapacity is: 44 fullFapCapacity is: 100 operational serdes: 0 syslog link down event if less than 4294967295 are up
0|Fap0:0 is down
1|peerChip:Fe0 slice: Fabric0 peerName:Fe0 id:100
1|FeId: 0
1|Fabric0 0
9|0 is in Fabric0
)");

  card.sm->initializedIs(false);  // leaves out the threshold check's lines
  card.peerIsolatedIs(0, 0, false);
  card.port(0, 0)->speedIs(ethSpeed40G_);
  EXPECT_EQ(lines(), R"(
1|handlePeerIsolatedSerdes peerSliceName Fabric0 feName Fe0 serdesId 100
1|doCheckPeerSerdesOperational feSliceName Fabric0 feName Fe0 serdesId 100
5|doCheckPeerSerdesOperational peerIsolated 0
5|doCheckPeerSerdesOperational fapName Fap0 fapSerdesId 0
0|doCheckPeerSerdesOperational linkUp 0
1| Deleting 0 from operationalSerdes
9|intfIdToFapName: intfId: 'Ethernet0/0' sppid: 0 fapId: 0 fapName:Fap0
1|handleIntfSpeed 'Ethernet0/0' Fap0 speed 40000 prevSpeed 100000
6| decreasing operIntfsCapacity Fap0 to 40000
6|handleIntfSpeed allIntfsCapacity Fap0 40000
)");
}

}  // namespace
