/*
 * Checks the values that identify chips and revisions, the Fapmask set of chips, and the Status
 * that ties them together. A Status comes filled from describeSystem or bare from statusFactory;
 * the tests then change it and compare what its queries, its change counter and a Watcher report.
 */
#include "platform/chip/SystemDescription.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;

// The default is the null id, 2048, which is also the greatest value accepted. SchanAccel::FapId
// is a separate type with a smaller range and refuses 256 already.
TEST(FapId, DefaultsToNullAndRefusesWhatIsBeyond) {
  EXPECT_EQ(FapId(), FapId(2048));
  EXPECT_THROWS(FapId(2049), Kiro::RangeException, "FapId::value < FapId::min or > FapId::null not allowed");
  EXPECT_THROWS(SchanAccel::FapId(256), Kiro::RangeException,
                "FapId::value < FapId::min or > FapId::null not allowed");
}

TEST(FapRevision, ChipTypesFollowTheSteppingsAndNotTheMajors) {
  const std::pair<FapRevision, U32> cases[] = {
      {{}, 0},
      {{majorJericho_, 1}, 5},
      {{majorJericho_, 9}, 5},
      {FapRevision::fapRevJerichoPlus(), 8},
      {FapRevision::fapRevQumranAx(), 6},
      {{majorJericho2_, 3}, 12},
      {{majorQumran2a_, 1}, 16},
      {FapRevision(FapRevMajor(10)), 0},
  };
  for (const auto& [revision, chipType] : cases) EXPECT_EQ(revision.chipType(), chipType) << revision;
}

TEST(Fapmask, WalksAcrossItsWordsAndParsesBack) {
  // The chips are given out of order but print in ascending order. 31 and 32 lie on either side of
  // a multiple of 32, and 127 is the last chip, since parsing 128 fails below.
  const Fapmask mask = Fapmask::of({127, 0, 31, 32, 96});
  EXPECT_EQ(valueToStrep(mask), "[0, 31, 32, 96, 127]");
  EXPECT_EQ(Kiro::parse<Fapmask>(valueToStrep(mask)), mask);
  EXPECT_EQ(mask & Fapmask::of({1, 96}), Fapmask::of({96}));
  EXPECT_NE(mask, Fapmask::of({0, 31, 32, 96}));
  for (const char* text : {"[128]", "[1,", "[1 2]", ""})
    EXPECT_THROW(Kiro::parse<Fapmask>(text), Kiro::ParseException);
}

TEST(Fapmask, SetOperationsReachEveryWord) {
  for (const U32 chip : {0u, 31u, 32u, 63u, 64u, 95u, 96u, 127u}) {
    // Flipping the lowest bit gives a neighbour, 30 for 31 and 33 for 32. Passing it through
    // allFaps also proves that the full mask holds it, or the union below would lack it.
    const Fapmask one = Fapmask::of({chip}), others = Fapmask::allFaps() & Fapmask::of({chip ^ 1});
    EXPECT_FALSE(one.empty()) << chip;
    EXPECT_TRUE((one & others).empty()) << chip;
    EXPECT_EQ(one | others, Fapmask::of({chip, chip ^ 1})) << chip;
    EXPECT_EQ((one | others) & one, one) << chip;
  }
}

TEST(Fapmask, NeverHoldsTheNullChip) {
  // The null chip is set in an empty mask and deleted from a full one, and neither may change. The
  // third mask stays untouched for comparison.
  Fapmask masks[] = {Fapmask(), Fapmask::allFaps(), Fapmask::allFaps()};
  masks[0].fapIdIs(SchanAccel::FapId(), true);
  masks[1].fapIdDel(SchanAccel::FapId());
  EXPECT_TRUE(masks[0].empty());
  EXPECT_EQ(masks[1], masks[2]);
  EXPECT_FALSE(masks[1].fapId(SchanAccel::FapId()));
}

TEST(Status, ADescriptionKeepsTheCollectionsInStep) {
  const FapRevision arad = FapRevision::fapRevArad(), jericho2 = FapRevision::fapRevJericho2();
  const auto status = describeSystem({{0, jericho2}, {5, arad}, {2, jericho2, 1, "Fap3/0"}});
  const auto major = [](FapRevMajor number) { return U32(number); };
  EXPECT_EQ(status->fapmaskForRevision(jericho2), Fapmask::of({0, 2}));
  // One arad chip decides the type of the whole system; once chip 5 is removed below, the type
  // becomes that of the remaining chips.
  EXPECT_EQ(status->systemFapType(), fapTypeArad_);
  EXPECT_EQ(maxForFapRevMajors(status, fapTypeUnknown_, major), 6u);
  EXPECT_EQ(maxForFapRevMajors(status, fapTypeArad_, major), 1u);
  EXPECT_EQ(fapNameToLinecardName(status->fapName(FapId(2))), "Linecard3");
  EXPECT_TRUE(fapLocalCoreIdToSystemTcamId(status, FapId(2), LocalCoreId(1)).isNull());

  removeChip(*status, FapId(5));
  EXPECT_EQ(status->systemFapType(), fapTypeJericho2_);
  // Only chips 0 and 2 remain, so this is not a count of the chips present.
  EXPECT_EQ(status->numFaps(), 3);
  EXPECT_EQ(status->coreIdToFapIds(), 3u);
  EXPECT_FALSE(status->fapmaskForRevisionHas(arad));
  EXPECT_EQ(maxForFapRevMajors(nullptr, fapTypeUnknown_, major), 0u);
}

TEST(Status, CountsEachChangeBeforeAnyWatcherHearsOfIt) {
  const auto status = statusFactory();
  Testing::Watcher<Status> watcher(status);
  std::vector<U32> heard;
  // The handler reads the counter while it is being notified, so a change counted after its
  // notification would be recorded one too low.
  const auto hear = [&] { heard.push_back(status->changes()); };
  watcher.on(&Status::numFapsAttr, hear)
      .on(&Status::fapRevisionAttr, hear)
      .on(&Status::portMapVersionAttr, hear);

  status->numFapsIs(2);
  // Setting the same value again neither counts nor notifies.
  status->numFapsIs(2);
  status->fapRevisionIs(FapId(0), FapRevision::fapRevJericho());
  status->fapRevisionIs(FapId(0), FapRevision::fapRevJericho());
  status->fapRevisionIs(FapId(1), FapRevision::fapRevArad());
  status->portMapVersionInc();
  // Two revisions are held, so this counts twice, as 5 and 6, and leaves nothing for the deletion
  // after it to change.
  status->fapRevisionDelAll();
  status->fapRevisionDel(FapId(0));
  EXPECT_THAT(heard, testing::ElementsAre(1, 2, 3, 4, 5, 6));
  status->systemFapTypeIs(fapTypeJericho_);
  EXPECT_EQ(status->changes(), 7u);
}

}  // namespace
}  // namespace Hardware::Zodo
