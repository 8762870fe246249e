/*
 * Checks the two sums of port speed that the monitor keeps for each chip, one over the operational
 * ports and one over those it has accounted. The tests change ports, the port map or the cell,
 * then read the sums or the published Gbps. A port is tied to its chip through the port map and
 * the chip is then looked up in the cell, so these two steps decide whether a port is counted,
 * retried or left out.
 */
#include <functional>

#include "FabricFixture.h"
#include "support/Watcher.h"

namespace {

using namespace FabricTesting;

struct FabricIntfs : testing::Test, MonitoredCard {
  const Bruvik::IntfId first = intfId(0, 0);
};

TEST_F(FabricIntfs, EachSpeedCountsWithItsRateAndAnUnlistedOneWithNone) {
  // The index is the numeric value of the speed, so 6 expects 300000 + 10000, while 0, 4, 5 and 13
  // add nothing.
  const U32 mbps[] = {0, 10, 100, 1000, 0, 0, 10000, 25000, 40000, 50000, 100000, 200000, 400000, 0};
  for (U32 speed = 0; speed < std::size(mbps); ++speed) {
    port(0, 0)->speedIs(EthSpeed(speed));
    EXPECT_EQ(sm->operIntfsCapacity("Fap0"), 300000 + mbps[speed]) << speed;
  }
}

// Only the first port changes; the other three stay up at 100 Gbps.
TEST_F(FabricIntfs, TheOperationalSumHoldsWhateverStateTheSpeedChangesInAndWhenTheStatusIsReplaced) {
  // Each step starts from the state that the one before it left, so their order matters. The
  // latest up or down decides whether the port counts: testing after up keeps it in, unknown after
  // down keeps it out.
  const struct {
    const char* change;
    std::function<void()> apply;
    float oper, all;
  } steps[] = {
      {"testing", [&] { port(0, 0)->operStatusIs(operStatusTesting_); }, 400000, 400000},
      {"faster while testing", [&] { port(0, 0)->speedIs(ethSpeed200G_); }, 500000, 500000},
      {"up again", [&] { port(0, 0)->operStatusIs(operStatusUp_); }, 500000, 500000},
      {"down", [&] { port(0, 0)->operStatusIs(operStatusDown_); }, 300000, 500000},
      {"unknown", [&] { port(0, 0)->operStatusIs(operStatusUnknown_); }, 300000, 500000},
      {"slower while unknown", [&] { port(0, 0)->speedIs(ethSpeed10G_); }, 300000, 310000},
      {"up at the recorded speed", [&] { port(0, 0)->operStatusIs(operStatusUp_); }, 310000, 310000},
      {"replaced, down and slower", [&] { portIs(0, 0, operStatusDown_, ethSpeed1G_); }, 300000, 301000},
      {"replaced, up and faster", [&] { portIs(0, 0, operStatusUp_, ethSpeed400G_); }, 700000, 700000},
      {"replaced, testing and slower", [&] { portIs(0, 0, operStatusTesting_, ethSpeed25G_); }, 325000,
       325000},
  };
  for (const auto& [change, apply, oper, all] : steps) {
    apply();
    EXPECT_EQ(sm->operIntfsCapacity("Fap0"), oper) << change;
    EXPECT_EQ(sm->allIntfsCapacity("Fap0"), all) << change;
  }
}

TEST_F(FabricIntfs, OneWhoseChipIsUnknownIsRetriedEveryTenSecondsUntilItIsFound) {
  sm = nullptr;
  const SystemPhyPortId spid = status->intfToSpidDel(first);
  sm = monitor();
  EXPECT_EQ(gbps(), (Gbps{531, 300, 300, 531}));
  time.advance(15);
  EXPECT_TRUE(sm->intfNotProcessed(first));
  // The retry at 1010 has failed by now, 1015, and the next one is due ten seconds after it.
  EXPECT_EQ(Kiro::activityLoop().nextDue(), 1020);

  // The retry publishes the sums, but leaves the threshold to the next check.
  config->fabricCapacityThresholdIs(150);
  status->intfToSpidIs(first, spid);
  // At 1020 four ports make the percentage 531792 / 400000, or 133%, which is under 150, yet
  // nothing is logged.
  time.advance(5);
  EXPECT_EQ(gbps(), (Gbps{531, 400, 400, 531}));
  EXPECT_EQ(sm->intfNotProcesseds(), 0u);
  EXPECT_EQ(Kiro::activityLoop().nextDue(), Kiro::endOfTime);
  EXPECT_THAT(syslog.take(), IsEmpty());
}

TEST_F(FabricIntfs, OneOnAChipThatTheCellLacksIsNeitherCountedNorRetried) {
  const auto chip = cell->fapStatusDel("Fap0");
  sm = monitor();
  port(0, 0)->speedIs(ethSpeed10G_);
  port(0, 1)->operStatusIs(operStatusDown_);
  EXPECT_EQ(sm->intfSpeeds() + sm->intfNotProcesseds(), 0u);

  // The chip's return alone counts nothing; each port waits for its own next change, so the sum is
  // one port's 25000.
  cell->fapStatusIs(chip);
  port(0, 0)->speedIs(ethSpeed25G_);
  EXPECT_EQ(sm->operIntfsCapacity("Fap0"), 25000);
}

TEST_F(FabricIntfs, OneThatLeavesAfterItsPortMapEntryStaysInTheSums) {
  // Without this entry the leaving port cannot be tied to Fap0, so its 100000 stay in the sum.
  status->portMapDel(status->intfToSpid(first));
  interfaces->intfStatusDel(first);
  EXPECT_EQ(sm->allIntfsCapacity("Fap0"), 400000);
  EXPECT_TRUE(sm->intfNotProcessed(first));
}

TEST_F(FabricIntfs, AWatcherMayTakeAnInterfaceDownWhileItIsBeingAccounted) {
  interfaces->intfStatusDelAll();
  // Adding a port does not account it, so the pass below is the first to do so and the watcher
  // fires inside it.
  portIs(0, 0, operStatusUp_, ethSpeed100G_);
  Testing::Watcher watcher(fap(0));
  watcher.on(&Cell::FapStatus::lastOperationalFapCapacityAttr,
             [&] { port(0, 0)->operStatusIs(operStatusDown_); });
  sm->handleEthPhyIntfs();
  EXPECT_EQ(gbps(), (Gbps{531, 0, 100, 531}));
}

}  // namespace
