/*
 * Checks when the monitor records and logs that a chip's fabric has fallen below, or risen back
 * over, the configured percentage of its operational port capacity. The tests move links, speeds
 * or settings and read the chip's last event, its time and the log. The check publishes the
 * capacity figures as well, and does so even where a setting holds the event back.
 */
#include "FabricFixture.h"
#include "support/Watcher.h"

namespace {

using namespace FabricTesting;
using Event = Cell::FabricCapacityMonitorEvent;

// Four links of 44316 over 400000 of ports; a fifth makes 55.395%, so the default card crosses 50%
// between the two.
const char* const fallToFourLinks = "Fabric capacity for ports on Fap0 reduced to 44.316% (Threshold 50%)";

struct FabricThreshold : testing::Test, MonitoredCard {};

TEST_F(FabricThreshold, EachCrossingIsRecordedAndReportedOnce) {
  linksUpIs(5);
  EXPECT_THAT(syslog.take(), IsEmpty());
  linksUpIs(4);
  EXPECT_EQ(gbps(), (Gbps{177, 400, 400, 531}));
  time.advance(7);
  // Still below, so neither the event nor its time is touched, and the time stays at 1000 instead
  // of 1007.
  linksUpIs(2);
  EXPECT_EQ(fap(0)->lastFabricCapacityMonitorEvent(), Event(2));
  EXPECT_EQ(fap(0)->lastFabricCapacityMonitorEventTime(), 1000);

  // The links come up one at a time and the fifth makes the crossing, which is why the message
  // says 55.395 and not the figure for nine.
  linksUpIs(9);
  EXPECT_EQ(fap(0)->lastFabricCapacityMonitorEvent(), Event(1));
  EXPECT_EQ(fap(0)->lastFabricCapacityMonitorEventTime(), 1007);
  EXPECT_THAT(syslog.records(),
              ElementsAre(testing::FieldsAre("ZODO_FABRIC_CAPACITY_BELOW_THRESHOLD", 4, fallToFourLinks),
                          testing::FieldsAre(
                              "ZODO_FABRIC_CAPACITY_ABOVE_THRESHOLD", 6,
                              "Fabric capacity for ports on Fap0 increased to 55.395 (Threshold 50%)")));
}

// Only the last event tells which crossing is possible: a fall from 0 or 1, a rise from 2. At a
// rate of 10000, 240000 of ports is exactly 50%. For 10000.9 the fraction is dropped, as 50.004%
// would not be a fall. 3579140 * 1200 is 4294968000, which wraps to 704 in 32 bits and so lands
// far below. NaN compares false both ways and moves nothing.
TEST_F(FabricThreshold, TheEventMovesOnlyWhenThePercentageIsStrictlyOnTheOtherSide) {
  // With all twelve links up, the percentage is 1200 * rate / ports.
  const struct {
    const char* name;
    float rate, ports;
    U32 before, after;
  } cases[] = {
      {"equal, coming from above", 10000, 240000, 1, 1},
      {"equal, coming from below", 10000, 240000, 2, 2},
      {"just below", 10000, 240001, 1, 2},
      {"just above", 10000, 239999, 2, 1},
      {"above without a fall", 10000, 1, 0, 0},
      {"the rate is truncated", 10000.9F, 240001, 0, 2},
      {"infinite", 10000, 0, 2, 1},
      {"NaN after a fall", 0, 0, 2, 2},
      {"NaN before a fall", 0, 0, 0, 0},
      {"negative", 10000, -5000, 0, 2},
      {"the product wraps", 3579140, 240000, 0, 2},
      {"an unknown event, below", 10000, 240001, 3, 3},
      {"an unknown event, above", 10000, 1, 3, 3},
  };
  // Twelve links at 10000 are less than the 400000 of all ports, which would count as too little
  // fabric by design and hold the events back.
  sm->allIntfsCapacityDelAll();
  for (const auto& [name, rate, ports, before, after] : cases) {
    SCOPED_TRACE(name);
    sm->jericho2SerdesBitRateMbpsIs(rate);
    sm->operIntfsCapacityIs("Fap0", ports);
    fap(0)->lastFabricCapacityMonitorEventIs(Event(before));
    sm->doCheckFabricCapacityThreshold("Fap0");
    EXPECT_EQ(fap(0)->lastFabricCapacityMonitorEvent(), Event(after));
    EXPECT_EQ(syslog.take().size(), before == after ? 0u : 1u);
    // A negative sum is published as zero, and the rest is cut to whole Gbps, so 240001 gives 240.
    EXPECT_EQ(fap(0)->lastOperationalFapCapacity(), U32(std::max(ports, 0.0F)) / 1000);
  }
}

// At four links an open gate would record a fall, so event 0 and an empty log show that each of
// the four stops it alone.
TEST(FabricThresholdGates, TheFiguresAreWrittenEvenWhereNoEventIsRaised) {
  void (*const gates[])(MonitoredCard&) = {
      [](MonitoredCard& card) { card.config->fabricCapacityLogEnabledIs(false); },
      [](MonitoredCard& card) { card.status->fabricCapacityEventsEnabledIs(false); },
      [](MonitoredCard& card) { card.sm->systemZodoConfigDel(); },
      [](MonitoredCard& card) { card.sm->systemZodoStatusDel(); },
  };
  for (const auto& close : gates) {
    SCOPED_TRACE(&close - gates);
    MonitoredCard card;
    close(card);
    card.linksUpIs(4);
    EXPECT_EQ(card.gbps(), (Gbps{177, 400, 400, 531}));
    EXPECT_EQ(card.fap(0)->lastFabricCapacityMonitorEvent(), Event(0));
    EXPECT_THAT(card.syslog.take(), IsEmpty());
  }
}

TEST_F(FabricThreshold, EitherSettingHasTheChipsCheckedAgain) {
  config->fabricCapacityLogEnabledIs(false);
  linksUpIs(4);
  config->fabricCapacityLogEnabledIs(true);
  EXPECT_THAT(syslog.take(), ElementsAre(fallToFourLinks));
  // 44.316% is just over the new limit, so the setting alone makes the crossing, with no link
  // changed.
  config->fabricCapacityThresholdIs(44);
  EXPECT_THAT(syslog.take(), ElementsAre(testing::HasSubstr("increased to 44.316 (Threshold 44%)")));
}

TEST_F(FabricThreshold, ACheckThatAWatcherInterruptsDoesNotActOnWhatWasTrueBefore) {
  linksUpIs(5);
  Testing::Watcher watcher(fap(0));
  watcher.on(&Cell::FapStatus::lastOperationalFabricCapacityAttr,
             [&] { port(0, 0)->operStatusIs(operStatusDown_); });
  // The port goes down while the check is still writing, which makes it 177264 / 300000, or 59%.
  // Going on with the earlier 400000 would report a fall to 44.316% that no longer holds.
  linksUpIs(4);
  EXPECT_EQ(gbps(), (Gbps{177, 300, 400, 531}));
  EXPECT_THAT(syslog.take(), IsEmpty());
}

}  // namespace
