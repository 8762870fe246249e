/*
 * Checks which links the monitor holds as operational and connected, and which failures it reports
 * to syslog. A link is operational while it is up and isolated at neither its local nor its peer
 * end. The tests change link state, isolation, the peer configuration or the chip itself, and then
 * read the chip's sets, the published Gbps or the log. Several call handleLocalSerdess() to force
 * a pass over all links, which separates what a single event notices from what a full pass finds.
 */
#include "FabricFixture.h"

namespace {

using namespace FabricTesting;

// 600 Gbps of ports on 443 Gbps of fabric.
constexpr Sim::FabricCard::Shape underProvisioned{.links = 10, .ports = 6};

// With ten links, two may be down in silence: 8 up logs nothing and 7 up logs the link that failed
// last. The threshold of 100% is missed throughout, yet brings no message, because the ports
// exceed the fabric even with all links up.
TEST(FabricLinks, AnUnderProvisionedCardReportsFailuresFromTheThirdOnAndNeverTheThreshold) {
  MonitoredCard card(underProvisioned);
  card.config->fabricCapacityThresholdIs(100);
  card.linksUpIs(8);
  EXPECT_THAT(card.syslog.records(), IsEmpty());
  card.linksUpIs(7);
  EXPECT_THAT(card.syslog.records(),
              ElementsAre(testing::FieldsAre("ZODO_FABRICSERDES_LINK_FAILED", 4,
                                             "SERDES Fap0:7 failed to link up with SERDES Fe7:100")));
  card.linksUpIs(6);
  card.linksUpIs(10);
  // records() left the first message in place, so the two are links 7 and 6; the return to ten
  // links adds none.
  EXPECT_EQ(card.syslog.take().size(), 2u);
}

TEST(FabricLinks, WithOneLinkConnectedItsFailureIsReportedUnlessTheFabricWasEnough) {
  MonitoredCard card({.links = 1, .ports = 1});
  // Keeps the threshold message out, which the second failure would bring once the rate is raised.
  card.config->fabricCapacityLogEnabledIs(false);
  card.linksUpIs(0);
  EXPECT_EQ(card.syslog.take().size(), 1u);

  // One link at 100000 now matches the one 100G port, so the card no longer counts as short of
  // fabric.
  card.sm->jericho2SerdesBitRateMbpsIs(100000);
  card.linksUpIs(1);
  card.linksUpIs(0);
  EXPECT_THAT(card.syslog.take(), IsEmpty());
}

// Links 1 and 4 lie just outside the slot and links 2 and 3 are its two ends. When the slot is
// both removed and powered off, the removal is the excuse given.
TEST(FabricLinks, AFailureIsExcusedOnlyByTheRemovalOrPowerOffOfThePeersSlot) {
  // Fabric1 holds Fe2 and Fe3.
  const struct {
    U32 link;
    bool removed, poweredOff;
    const char* excuse;
  } cases[] = {
      {1, false, true, nullptr},  {2, false, true, "power off"}, {3, false, true, "power off"},
      {4, false, true, nullptr},  {2, true, false, "remove of"}, {2, true, true, "remove of"},
      {2, false, false, nullptr},
  };
  for (const auto& [link, removed, poweredOff, excuse] : cases) {
    SCOPED_TRACE(Kiro::concat("link ", link, " removed ", removed, " off ", poweredOff));
    MonitoredCard card(underProvisioned);
    // Eight links up is the last silent state, so the next failure is reported unless it is
    // excused.
    card.linksUpIs(8);
    card.fru->fapConfig("Fap0")->fabricSerdesConfig(SerdesId(link))->peerPresentIs(!removed);
    if (poweredOff) card.fuse->powerOffRequestedIs("Fabric1", "");
    // The excuse is traced at level 0; the mask keeps the other levels out, so that it is the last
    // record.
    Testing::TraceCapture traces("FapFabricCapacitySm", 1 << 0);
    card.link(0, link)->linkUpIs(false);

    const std::string failure =
        Kiro::format("SERDES Fap0:%d failed to link up with SERDES Fe%d:100", link, link);
    if (excuse) {
      EXPECT_THAT(card.syslog.take(), IsEmpty());
      EXPECT_EQ(traces.take().back(), failure + " due to " + excuse + " Fabric1. Please ignore.");
    } else {
      EXPECT_THAT(card.syslog.take(), ElementsAre(failure));
    }
  }
}

TEST(FabricLinks, AnUnknownPeerIsNeitherIsolatedNorExcused) {
  MonitoredCard card(underProvisioned);
  card.status->slotInfoIs("Everything", SlotInfo(FeId(0), 5000));
  card.fuse->powerOffRequestedIs("Everything", "");
  // Without an id, Fe7 cannot be matched to a slot, so the powered-off one does not excuse it.
  card.status->feNameToIdDel("Fe7");
  card.linksUpIs(8);
  card.linksUpIs(7);
  card.peerIsolatedIs(0, 6, true);
  // The configuration is what names the peer, so from here the failure of link 6 shows an empty
  // name and serdes 0.
  card.fru->fapConfig("Fap0")->fabricSerdesConfigDel(SerdesId(6));
  card.linksUpIs(6);
  card.fru->fapConfigDelAll();
  card.linksUpIs(5);
  EXPECT_THAT(card.syslog.take(), ElementsAre("SERDES Fap0:7 failed to link up with SERDES Fe7:100",
                                              "SERDES Fap0:6 failed to link up with SERDES :0",
                                              "SERDES Fap0:5 failed to link up with SERDES :0"));
  // Link 6 is operational again although its peer end is still isolated, because the monitor can
  // no longer tell which peer that is. The slice learnt for Fe6 earlier is kept.
  card.linksUpIs(7);
  EXPECT_TRUE(card.operational(6));
  EXPECT_EQ(card.sm->peerSliceName("Fe6"), "Fabric3");
}

struct FabricSerdes : testing::Test, MonitoredCard {};

TEST_F(FabricSerdes, TheConnectedFlagIsReadWhenALinkIsEvaluatedButNotWhenItFails) {
  link(0, 11)->connectedIs(false);
  // The failure lowers the operational figure to 11 * 44316, or 487 Gbps, but the full figure
  // stays at 531 as the flag is not read.
  linksUpIs(11);
  EXPECT_EQ(gbps(), (Gbps{487, 400, 400, 531}));
  // Coming up evaluates the link, which now leaves the connected set: the full figure drops to 487
  // while all twelve links are operational.
  linksUpIs(12);
  EXPECT_EQ(gbps(), (Gbps{531, 400, 400, 487}));
}

TEST_F(FabricSerdes, ARemovedSerdesKeepsItsEntriesUntilItsChipsReactorGoes) {
  // Once it is out of the chip, neither its own failure, nor isolation, nor a full pass takes link
  // 0 out of the set.
  fap(0)->fabricSerdesStatusDel(SerdesId(0))->linkUpIs(false);
  isolatedIs(0, 0, true);
  sm->handleLocalSerdess();
  EXPECT_TRUE(operational(0));

  // Removing the reactor empties the operational set, but leaves the connected set and the
  // published figures as they were.
  EXPECT_EQ(sm->chipStatusDel("Fap0"), fap(0));
  EXPECT_EQ(operationalLinks(), 0u);
  EXPECT_EQ(fap(0)->connectedSerdesEntries().size(), 12u);
  EXPECT_EQ(gbps(), (Gbps{531, 400, 400, 531}));
}

// The first chip had links 0 to 11, so 3 is known and evaluated at once, while 40 is new and has
// to change before it counts.
TEST_F(FabricSerdes, AReplacedChipHasItsKnownSerdesEvaluatedAndItsNewOnesWatched) {
  const auto replacement = Cell::fapStatusFactory("Fap0", fapTypeJericho2_);
  for (const U32 number : {3, 40}) {
    replacement->fabricSerdesStatusIs(Cell::serdesStatusFactory(SerdesId(number)));
    replacement->fabricSerdesStatus(SerdesId(number))->linkUpIs(true);
  }
  cell->fapStatusIs(replacement);
  EXPECT_TRUE(operational(3));
  EXPECT_FALSE(operational(40));
  // It is already up, and only a real change is noticed, so it has to go down first.
  link(0, 40)->linkUpIs(false);
  link(0, 40)->linkUpIs(true);
  EXPECT_TRUE(operational(40));
}

TEST_F(FabricSerdes, IsolationEndsWithItsLocalChipOrItsPeerSliceButNotWithItsPeerChip) {
  isolatedIs(0, 0, true);
  localIsolation->chipIsolatedSerdesDel("Fap0");
  EXPECT_TRUE(operational(0));

  const auto slice = sliceIsolatedSerdesFactory("Fabric1");
  slice->chipIsolatedSerdesIs(chipIsolatedSerdesFactory("Fe2"));
  systemIsolation->sliceIsolatedSerdesIs(slice);
  peerIsolatedIs(0, 2, true);
  // The chip's removal from its slice does not evaluate link 2 again; the slice's removal does.
  slice->chipIsolatedSerdesDel("Fe2");
  EXPECT_FALSE(operational(2));
  systemIsolation->sliceIsolatedSerdesDel("Fabric1");
  EXPECT_TRUE(operational(2));
}

TEST_F(FabricSerdes, APeersSliceIsLearntWhenItIsIsolatedAndForgottenWhenTheSliceIsEmptyOrGone) {
  const auto slice = sliceIsolatedSerdesFactory("Spare");
  systemIsolation->sliceIsolatedSerdesIs(slice);
  // The planted name tells the outcomes apart: an empty result means it was cleared, Before that
  // it was left alone, and another name that it was learnt.
  const auto sliceAfterAsking = [&](const char* name) {
    sm->peerSliceNameIs("Fe0", "Before");
    sm->isPeerSerdesIsolated(name, "Fe0", SerdesId(100));
    return sm->peerSliceName("Fe0");
  };
  EXPECT_EQ(sliceAfterAsking("Gone"), "");
  EXPECT_EQ(sliceAfterAsking("Spare"), "");
  EXPECT_EQ(sliceAfterAsking("Fabric1"), "Before");
  peerIsolatedIs(0, 0, true);
  EXPECT_EQ(sliceAfterAsking("Fabric0"), "Fabric0");
}

TEST_F(FabricSerdes, TheChipCountersWrapInSixteenBitsAndNoLinkOrIsolationMovesThem) {
  // Taking one from a count of zero gives 65535, and adding one to 65535 below gives zero, while
  // the entry itself remains.
  EXPECT_EQ(sm->linkUpSerdesesDec("Fap0", 1), 65535);
  sm->isolatedSerdesesIs("Fap0", 65535);
  EXPECT_EQ(sm->isolatedSerdesesInc("Fap0", 1), 0);
  linksUpIs(3);
  isolatedIs(0, 1, true);
  peerIsolatedIs(0, 2, true);
  EXPECT_EQ(sm->linkUpSerdesesDel("Fap0"), 65535);
  EXPECT_TRUE(sm->isolatedSerdesesHas("Fap0"));
  EXPECT_EQ(sm->isolatedSerdeses("Fap0"), 0);
}

// A peer's isolation is traced back to the local link through the mapping, which here has no Fe0,
// no serdes for Fe1 and another chip for Fe2. The pass over the local links starts from the other
// end and finds all three, leaving 12 - 3 = 9.
TEST_F(FabricSerdes, APeerThatTheMappingLacksIsSeenOnlyFromTheLocalEnd) {
  peerMapping->serdesMappingDel("Fe0");
  peerMapping->serdesMapping("Fe1")->serdesDelAll();
  peerMapping->serdesMapping("Fe2")->serdesIs(SerdesId(100), ChipSerdes("Fap9", SerdesId(2)));
  for (const U32 number : {0, 1, 2}) peerIsolatedIs(0, number, true);
  EXPECT_EQ(operationalLinks(), 12u);
  sm->handleLocalSerdess();
  EXPECT_EQ(operationalLinks(), 9u);
}

}  // namespace
