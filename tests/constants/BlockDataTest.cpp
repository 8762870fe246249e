/*
 * Checks the tables that translate block names to addresses for each chip revision. A container
 * holds one table object per revision and fills it from the constant address-to-name map, which
 * also serves here as the reference for the way back. Two look-ups are compared throughout: one by
 * the exact revision given, and one by chip, which disregards the stepping. The remaining tests
 * cover changes to a single object, the assertions, and access through the type registry.
 */
#include "brontel/constants/BlockData.h"

#include "platform/kiro/Type.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace {

using namespace Hardware::Zodo;

TEST(BlockNames, EachRevisionTranslatesItsOwnBlocksBothWays) {
  const struct {
    FapRevMajor major;
    U32 blocks;
    const char* name;
    U32 addr;
  } cases[] = {
      {majorArad_, 27, "ire", 49},         {majorAradPlus_, 27, "ire", 49},
      {majorJericho_, 53, "egq0", 46},     {majorJerichoPlus_, 51, "egq0", 50},
      {majorQumranAx_, 37, "ipsec0", 114}, {majorJericho2_, 166, "ire0", 71},
      {majorJericho2c_, 127, "ire0", 67},  {majorJericho2cPlus_, 260, "ire0", 199},
      {majorQumran2a_, 84, "ire0", 172},
  };
  const auto revisions = fapRevBlockNameToAddrFactory();
  // The container is already full before anything has been looked up in it.
  EXPECT_EQ(revisions->fapRevMajorOnlyBlockNameToAddrs(), std::size(cases));
  for (const auto& [major, blocks, name, addr] : cases) {
    SCOPED_TRACE(major);
    const auto byName = revisions->blockNameToAddr(FapRevision(major));
    EXPECT_EQ(byName->blockNameToAddrs(), blocks);
    EXPECT_EQ(byName->blockNameToAddr(name), addr);
    // Names are case sensitive, and an unknown one gives 0 rather than an assertion.
    EXPECT_EQ(byName->blockNameToAddr("IRE0"), 0u);
    for (const auto& [blockAddr, blockName] : fapRevBlockAddrToName.at(FapRevision(major))) {
      EXPECT_EQ(byName->blockNameToAddr(blockName), blockAddr) << blockName;
    }
  }
}

TEST(BlockNames, OnlyTheLookUpByChipIgnoresTheStepping) {
  const auto revisions = fapRevBlockNameToAddrFactory();
  const FapRevision stepped(majorJericho_, 1);
  // The exact look-up finds nothing for stepping 1, although the container holds an entry for the
  // major.
  EXPECT_FALSE(revisions->fapRevMajorOnlyBlockNameToAddr(stepped));

  const auto exact = revisions->fapRevMajorOnlyBlockNameToAddrIs(stepped);
  EXPECT_EQ(exact->fapRevisionMajorOnly(), stepped);
  EXPECT_EQ(exact->blockNameToAddr("egq0"), 46u);
  // Even with an entry for stepping 1 in place, the look-up by chip goes to the one without a
  // stepping.
  EXPECT_EQ(revisions->blockNameToAddr(stepped)->fapRevisionMajorOnly(), FapRevision::fapRevJericho());

  // With that entry gone the look-up by chip asserts; it does not fall back on the entry for
  // stepping 1, which is still there.
  revisions->fapRevMajorOnlyBlockNameToAddrDel(FapRevision::fapRevJericho());
  EXPECT_ASSERTS(revisions->blockNameToAddr(stepped), "genericMap");
  // The whole line: the source as named from the top of the tree, and the function as GCC writes it
  // (the compilers qualify its result differently).
  EXPECT_EXIT(revisions->blockNameToAddr(stepped), testing::KilledBySignal(SIGABRT),
              testing::MatchesRegex(
                  "src/brontel/constants/BlockData\\.cpp:[0-9]+: [A-Za-z:]*BlockNameToAddr::PtrConst "
                  "Hardware::Zodo::FapRevBlockNameToAddr::blockNameToAddr\\(const "
                  "Hardware::Zodo::FapRevision&\\) const: Assertion `genericMap' failed\\.\n"));
}

TEST(BlockNames, AnAgentsChangeIsSilentAndStaysInThatObject) {
  const auto revisions = fapRevBlockNameToAddrFactory();
  // Asking again for a revision that is there returns the same object, contents included;
  // otherwise the 7 written below would be lost by the next call.
  const auto arad = [&] { return revisions->fapRevMajorOnlyBlockNameToAddrIs(FapRevision::fapRevArad()); };
  Testing::Watcher watcher(arad());
  watcher.on(&BlockNameToAddr::blockNameToAddrAttr, [] { ADD_FAILURE(); });

  arad()->blockNameToAddrIs("ire", 7);
  EXPECT_EQ(arad()->blockNameToAddrDel("egq"), 2u);
  EXPECT_EQ(arad()->blockNameToAddr("ire"), 7u);
  EXPECT_EQ(revisions->blockNameToAddr(FapRevision::fapRevAradPlus())->blockNameToAddr("ire"), 49u);

  // Once deleted, the object is made afresh from the constant map, so "ire" is back at 49.
  revisions->fapRevMajorOnlyBlockNameToAddrDelAll();
  EXPECT_EQ(arad()->blockNameToAddr("ire"), 49u);
}

TEST(BlockNames, FillingStopsAtAnUnknownMajorOrANameThatIsThere) {
  const auto revisions = fapRevBlockNameToAddrFactory();
  EXPECT_ASSERTS(revisions->fapRevMajorOnlyBlockNameToAddrIs(FapRevision()),
                 "fapBlockAddrToNameIter != fapRevBlockAddrToName.end()");
  // The object was filled when it was created, so filling it a second time meets a name that is
  // already there.
  EXPECT_ASSERTS(revisions->fapRevMajorOnlyBlockNameToAddrIs(FapRevision::fapRevArad())->handleInitialized(),
                 "!blockNameToAddrHas( blockName )");
}

TEST(BlockNames, WorkByName) {
  const Kiro::Any revisions = Kiro::Type::named("Hardware::Zodo::FapRevBlockNameToAddr").construct();
  // Stepping 2 is disregarded here too, and 71 is the address the first test expects for this
  // major.
  const Kiro::Any jericho2 = Kiro::call(revisions, "blockNameToAddr", {FapRevision(majorJericho2_, 2)});
  EXPECT_EQ(Kiro::get(jericho2, "blockNameToAddr", {"ire0"}).as<U32>(), 71u);

  const Kiro::Any arad =
      Kiro::Type::named("Hardware::Zodo::BlockNameToAddr").construct({FapRevision::fapRevArad()});
  EXPECT_TRUE(Kiro::call(arad, "blockNameToAddrHas", {"ire"}).as<bool>());
}

}  // namespace
