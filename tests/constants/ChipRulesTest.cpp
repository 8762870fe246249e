/*
 * Pins down small rules that turn a chip type, a revision or a packet size into a family, a flag
 * or a hardware code. Each test pairs a table of accepted inputs with inputs just outside the
 * rule, which must stop the process with a given message.
 */
#include "brontel/constants/BrontelCommonUtils.h"
#include "brontel/constants/BrontelEedbConstants.h"
#include "brontel/constants/BrontelSnoopUtils.h"
#include "support/Expect.h"

namespace {

using namespace Hardware::Zodo;
using Hardware::ChipType;
using Mirroring::TruncationSize;

TEST(ChipFamily, IsKnownForChipTypes1To13) {
  // The first and last chip type of each family, so that a shifted boundary shows; 0 and 14 lie
  // just outside.
  const std::pair<U32, FapType> cases[] = {{1, fapTypeArad_},     {3, fapTypeArad_},
                                           {4, fapTypeJericho_},  {8, fapTypeJericho_},
                                           {9, fapTypeJericho2_}, {13, fapTypeJericho2_}};
  for (const auto& [chipType, family] : cases)
    EXPECT_EQ(chipTypeToFapType(ChipType(chipType)), family) << chipType;
  EXPECT_STOPS(chipTypeToFapType(ChipType(0)), "Failed(false) Unhandled chipType 0\n");
  EXPECT_STOPS(chipTypeToFapType(ChipType(14)), "Failed(false) Unhandled chipType 14\n");
}

TEST(EedbRules, AnswerForTheRevisionsThatTheyKnow) {
  const struct {
    FapRevMajor major;
    bool outrifInEedb;
    U8 phaseBits;
  } cases[] = {{majorArad_, true, 2},
               {majorAradPlus_, true, 2},
               {majorJericho_, true, 2},
               {majorJerichoPlus_, false, 3},
               {majorQumranAx_, false, 3}};
  for (const auto& [major, outrifInEedb, phaseBits] : cases) {
    EXPECT_EQ(EedbConstants::outrifInEedb({major, 1}), outrifInEedb) << major;
    EXPECT_EQ(EedbConstants::eedbOutlifAccessPhaseBitPerBank({major, 1}), phaseBits) << major;
  }
  EXPECT_TRUE(EedbConstants::outrifInEedb(FapRevision::fapRevJericho2()));
  EXPECT_EQ(EedbConstants::eedbBankSize(fapTypeUnknown_), 4096u);

  // The two rules know different revisions: Jericho2 has an answer to the first and none to the
  // second, and Jericho2c has none even to the first.
  EXPECT_ASSERTS(EedbConstants::outrifInEedb(FapRevision::fapRevJericho2c()), "false");
  EXPECT_ASSERTS(EedbConstants::eedbOutlifAccessPhaseBitPerBank(FapRevision::fapRevJericho2()), "false");
}

struct SizeCase {
  FapRevMajor major;
  U16 size;
  U8 code;
};

TEST(SizeCodes, SnoopingTakesAnyRevisionButOnlyKnownSizes) {
  // Size 0 is code 3 except on Qumran AX, where it is 0, and where 100, refused for Jericho below,
  // gives 1.
  const SizeCase cases[] = {{majorArad_, 64, 0},   {majorJericho_, 128, 1}, {majorJericho2_, 192, 2},
                            {majorUnknown_, 0, 3}, {majorQumranAx_, 0, 0},  {majorQumranAx_, 100, 1}};
  for (const auto& [major, size, code] : cases) {
    EXPECT_EQ(snoopSizeHwValue(FapRevision(major), size), code) << major << ' ' << size;
  }
  EXPECT_ASSERTS(snoopSizeHwValue(FapRevision::fapRevJericho(), 100), "false && \"Unsupported snoop size\"");
}

TEST(SizeCodes, MirroringTakesAnySizeButNotTheAradFamily) {
  // The codes differ from those for snooping: size 0 is 2 here, and 65535 is 3. Qumran AX has 0
  // for 65535 and 1 for size 0, the reverse of what its snooping codes might suggest.
  const SizeCase cases[] = {{majorJericho_, 64, 0},    {majorJericho_, 128, 1},    {majorJericho2_, 0, 2},
                            {majorUnknown_, 65535, 3}, {majorQumranAx_, 65535, 0}, {majorQumranAx_, 0, 1}};
  for (const auto& [major, size, code] : cases) {
    EXPECT_EQ(mirrorSizeHwValue(FapRevision(major), TruncationSize(size)), code) << major << ' ' << size;
  }
  // 128 is a size that Jericho accepts, so the refusal can come from the chip alone.
  EXPECT_ASSERTS(mirrorSizeHwValue(FapRevision::fapRevAradPlus(), TruncationSize(128)),
                 "false && \"Unsupported chip type\"");
}

}  // namespace
