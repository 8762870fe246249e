/*
 * Applies thousands of random changes to links, ports and the threshold of three chips, and after
 * each one compares the monitor's figures with a recount. The recount comes from a small model
 * that the test updates alongside the card. Incremental sums that drift, or a change that leaks
 * into another chip, therefore show up at the step that caused them.
 */
#include <random>

#include "FabricFixture.h"

namespace {

using namespace FabricTesting;

constexpr U32 faps = 3;
constexpr U32 links = 8;
constexpr U32 ports = 4;

constexpr struct {
  EthSpeed speed;
  U32 mbps;
} speeds[] = {{ethSpeedUnknown_, 0}, {EthSpeed(4), 0},        {ethSpeed10M_, 10},
              {ethSpeed25G_, 25000}, {ethSpeed100G_, 100000}, {ethSpeed200G_, 200000}};

// What the test has done to one chip, kept apart from anything that the monitor reads or writes.
struct Chip {
  struct Link {
    bool up = true, isolated = false, peerIsolated = false;
  };
  struct Port {
    U32 mbps = 100000;
    bool accounted = true;  // from its first change after it was added
    bool counted = true;    // up more lately than down
  };
  Link link[links];
  Port port[ports];
};

struct FabricRandom : testing::Test, MonitoredCard {
  FabricRandom() : MonitoredCard({faps, links, ports}) {}

  U32 below(U32 limit) { return U32(random() % limit); }

  void changeLink(U32 number) {
    const U32 at = below(links);
    Chip::Link& model = chips[number].link[at];
    // Four in five changes are good ones, so enough links stay operational for both sides of the
    // threshold to be met.
    const bool good = below(5) != 0;
    switch (below(4)) {
      case 0: return link(number, at)->linkUpIs(model.up = good);
      case 1: return linkIs(number, at, model.up = good);
      case 2: return isolatedIs(number, at, model.isolated = !good);
      default: return peerIsolatedIs(number, at, model.peerIsolated = !good);
    }
  }

  // A missing port is always added. For one that exists, 0 removes it, 1 and 2 replace it, 3 to 5
  // set its status and 6 and 7 its speed.
  void changePort(U32 number) {
    const U32 at = below(ports);
    Chip::Port& model = chips[number].port[at];
    const auto [speed, mbps] = speeds[below(std::size(speeds))];
    const auto operStatus = IntfOperStatus(below(4));
    const auto before = port(number, at);
    const U32 choice = below(8);
    if (before && choice == 0) {
      interfaces->intfStatusDel(intfId(number, at));
      model = {0, false, false};
      return;
    }
    if (!before || choice <= 2) {
      portIs(number, at, operStatus, speed);
      model.mbps = mbps;
      // An addition is not accounted yet, so only the speed is noted until the port's next change.
      if (!before) return;
    } else if (choice <= 5) {
      // Writing the same value again is no change for the monitor, so the model must not mark the
      // port as accounted.
      if (before->operStatus() == operStatus) return;
      before->operStatusIs(operStatus);
    } else {
      if (before->speed() == speed) return;
      before->speedIs(speed);
      model.mbps = mbps;
    }
    const IntfOperStatus now = port(number, at)->operStatus();
    model.accounted = true;
    model.counted = now == operStatusUp_ || (model.counted && now != operStatusDown_);
  }

  void compare(U32 number) {
    U32 fabric = 0, oper = 0, all = 0;
    for (const Chip::Link& one : chips[number].link) {
      fabric += one.up && !one.isolated && !one.peerIsolated ? 44316 : 0;
    }
    for (const Chip::Port& one : chips[number].port) {
      oper += one.counted ? one.mbps : 0;
      all += one.accounted ? one.mbps : 0;
    }
    ASSERT_EQ(sm->operIntfsCapacity(fapName(number)), oper);
    ASSERT_EQ(sm->allIntfsCapacity(fapName(number)), all);
    ASSERT_EQ(gbps(number), (Gbps{fabric / 1000, oper / 1000, all / 1000, 354}));

    // Compares products instead of dividing, which keeps the recount exact. The largest, 800000 *
    // 199, fits in 32 bits.
    const U32 needed = oper * config->fabricCapacityThreshold();
    // Eight links carry 354 Gbps. With more than that in ports the chip gets no threshold event,
    // and an exact tie leaves the last event standing, so neither case says which event to expect.
    if (all / 1000 <= 354 && fabric * 100 != needed) {
      ASSERT_EQ(fap(number)->lastFabricCapacityMonitorEvent() == Cell::capacityBelowThreshold_,
                fabric * 100 < needed);
      ++(fabric * 100 < needed ? timesBelow : timesAbove);
    }
  }

  // The fixed seed and the plain remainder in below() repeat the same sequence on each run, so a
  // reported step can be reached again.
  std::mt19937 random{1};
  Chip chips[faps];
  U32 timesBelow = 0, timesAbove = 0;
};

TEST_F(FabricRandom, TheFiguresAlwaysEqualARecount) {
  for (U32 step = 0; step < 5000; ++step) {
    // One step in 41 moves the threshold; the other forty are split evenly between links and
    // ports.
    const U32 choice = below(41);
    if (choice == 0) {
      config->fabricCapacityThresholdIs(U8(below(200)));
    } else {
      choice % 2 ? changeLink(below(faps)) : changePort(below(faps));
    }
    for (U32 number = 0; number < faps; ++number) {
      // An ASSERT inside compare() only leaves compare(), so this is what stops the test at the
      // first mismatch.
      ASSERT_NO_FATAL_FAILURE(compare(number)) << "step " << step << ", chip " << number;
    }
  }
  // Guards against a run in which the event comparison was mostly skipped or stayed on one side.
  EXPECT_GT(std::min(timesBelow, timesAbove), 500u);
}

}  // namespace
