/*
 * Checks which chips land in the tap aggregation masks in each mode, how the choice is traced and
 * logged, which chip numbers are refused, and which truncation size wins. The mask tests share a
 * fixture that holds a status with chips and cards and a config with the slice profile. They set
 * the mode or replace a card before they ask for a mask, because a mask follows from both objects
 * as they stand at the call.
 */
#include "brontel/constants/BrontelLorrinUtils.h"
#include "platform/chip/SystemDescription.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace {

using namespace Hardware::Zodo;
using namespace TapAgg;
using SchanAccel::Fapmask;
using testing::ElementsAre;

// Linecard3 has a slice profile, chips of two families and a gap; Linecard4 has no profile.
class TapAggMasks : public testing::Test {
 protected:
  TapAggMasks() {
    // Linecard4 goes in before Linecard3, yet the trace test expects Linecard3 first, so the walk
    // over the cards does not follow the order of insertion.
    status->cardInfoIs("Linecard4", {cardKindLinecard_, 3, 1, 0});
    status->cardInfoIs("Linecard3", {cardKindLinecard_, 0, 3, 0});
    // A linecard without chips: it adds nothing to a mask and gets no trace line.
    status->cardInfoIs("Linecard5", {cardKindLinecard_, 9, 0, 0});
    status->cardInfoIs("Supervisor1", {cardKindSupervisor_, 4, 1, 0});
    config->sliceProfileConfigIs("Linecard3", "");
  }

  const Kiro::Ptr<Status> status = describeSystem({{0, FapRevision::fapRevJericho()},
                                                   {2, FapRevision::fapRevJericho2()},
                                                   {3, FapRevision::fapRevJericho2()},
                                                   {4, FapRevision::fapRevJericho2()}});
  const Kiro::Ptr<CliConfig> config = cliConfigFactory();
};

TEST_F(TapAggMasks, FollowTheMode) {
  // With the mode off, asking for Jericho2 still gives {2}, the one such chip on the profiled
  // Linecard3. In mode all the profile no longer matters, so chip 3 on Linecard4 joins it. Mode 3
  // is none of the three named ones and leaves both plain masks empty.
  const struct {
    TapAggMode mode;
    Fapmask tapAgg, normal, tapAggJericho2, withoutProfile;
  } cases[] = {
      {tapAggModeOff_, {}, Fapmask::allFaps(), Fapmask::of({2}), Fapmask::of({3})},
      {tapAggModeAll_, Fapmask::allFaps(), {}, Fapmask::of({2, 3}), Fapmask::of({0, 2, 3})},
      {tapAggModeMixed_, Fapmask::of({0, 2}), Fapmask::of({3}), Fapmask::of({2}), Fapmask::of({3})},
      {TapAggMode(3), {}, {}, Fapmask::of({2}), Fapmask::of({3})},
  };
  for (const auto& [mode, tapAgg, normal, tapAggJericho2, withoutProfile] : cases) {
    SCOPED_TRACE(mode);
    config->modeIs(mode);
    EXPECT_EQ(getTapAggFapmask(status, config), tapAgg);
    EXPECT_EQ(getNormalFapmask(status, config), normal);
    EXPECT_EQ(getTapAggFapmaskOfType(status, config, fapTypeJericho2_), tapAggJericho2);
    EXPECT_EQ(fapmaskGet(status, config, fapTypeUnknown_, false), withoutProfile);
  }
}

TEST_F(TapAggMasks, TraceNamesAndLogNumbers) {
  Testing::TraceCapture trace("BrontelLorrinUtils");
  Testing::SkimlogCapture skimlog;
  config->modeIs(tapAggModeAll_);
  getTapAggFapmask(status, config);
  getNormalFapmask(status, config);
  getTapAggFapmaskOfType(status, config, fapTypeJericho_);

  std::vector<U32> levels;
  for (const Kiro::TraceLine& line : trace.records()) levels.push_back(line.level);
  // The two lines at level 9 come from the third call, which walks the cards. Linecard4 is traced
  // although its chip is a Jericho2 and Jericho was asked for, so the line tells of the card, not
  // of a chip that matched.
  EXPECT_THAT(levels, ElementsAre(8, 8, 8, 9, 9));
  EXPECT_THAT(
      trace.take(),
      ElementsAre("getTapAggFapmask: tapAggConfig->mode: tapAggModeAll",
                  "getNormalFapmask: tapAggConfig->mode: tapAggModeAll",
                  "getTapAggFapmaskOfType: tapAggConfig->mode: tapAggModeAll fapType: fapTypeJericho",
                  "fapmaskGet: adding Linecard: Linecard3", "fapmaskGet: adding Linecard: Linecard4"));
  EXPECT_THAT(
      skimlog.take(),
      ElementsAre("getTapAggFapmask: tapAggConfig->mode: 1", "getNormalFapmask: tapAggConfig->mode: 1",
                  "getTapAggFapmaskOfType: tapAggConfig->mode: 1 fapType: 2",
                  "fapmaskGet: adding Linecard: Linecard3", "fapmaskGet: adding Linecard: Linecard4"));
}

TEST_F(TapAggMasks, RefuseChipNumbersOutOfRange) {
  const char* refusal = "FapId::value < FapId::min or > FapId::null not allowed";
  const auto maskOfCard = [&](U16 firstFapId, U32 numFaps) {
    status->cardInfoIs("Linecard3", {cardKindLinecard_, firstFapId, numFaps, 0});
    return fapmaskGet(status, config, fapTypeUnknown_, true);
  };
  // The card covers 2047 and 2048, which are allowed but belong to no chip here. A third chip
  // would be 2049, which is refused.
  EXPECT_EQ(maskOfCard(2047, 2), Fapmask());
  EXPECT_THROWS(maskOfCard(2047, 3), Kiro::RangeException, refusal);

  for (const U32 chip : {127, 128, 257}) status->fapNameIs(FapId(chip), "Fap");
  EXPECT_EQ(maskOfCard(127, 3), Fapmask::of({127}));
  EXPECT_THROWS(maskOfCard(257, 1), Kiro::RangeException, refusal);
}

TEST(TapAggTruncation, TheConfiguredSizeOverridesTheOneInForce) {
  const auto config = cliConfigFactory();
  const auto hardware = hwStatusFactory();
  hardware->truncationSizeIs(169);
  EXPECT_EQ(getTapAggGlobalTruncationSize(config, hardware), 169u);
  config->truncationSizeIs(100);
  EXPECT_EQ(getTapAggGlobalTruncationSize(config, hardware), 100u);

  // With both arguments null the status is the one reported, so it is checked before the config.
  EXPECT_ASSERTS(getTapAggGlobalTruncationSize(nullptr, nullptr), "tapAggStatus");
  EXPECT_ASSERTS(getTapAggGlobalTruncationSize(nullptr, hardware), "tapAggCliConfig");
}

}  // namespace
