/*
 * Checks the conversion between an index and its encoded pointer, and the bank sizes on which it
 * depends. In the cases that move, the pointer is four banks plus twice the index: with banks of
 * 2048, index 5 becomes 8192 + 10 = 8202. The sizes are process-wide and change only when
 * refreshed from the environment, so the fixture puts them back after each of its tests.
 */
#include "brontel/constants/EedbCoding.h"

#include <array>
#include <cstdlib>

#include "platform/chip/SystemDescription.h"
#include "support/Expect.h"

namespace {

using namespace Hardware::Zodo;

Kiro::Ptr<Status> systemOf(FapRevMajor major) { return describeSystem({{0, FapRevision(major)}}); }

TEST(EedbCoding, OnlyAradMovesItsIndicesWhileJerichoGlemIsOn) {
  EXPECT_EQ(encodeEedbIndex(5, systemOf(majorArad_)), 8202u);
  for (const FapRevMajor major : {majorJericho_, majorJericho2_}) {
    const auto status = systemOf(major);
    status->forceJerichoEedbCodingIs(true);
    EXPECT_EQ(encodeEedbIndex(5, status), 5u) << major;
  }
  // A status with no chips, and without the forced coding, uses banks of 4096: 16384 + 10.
  EXPECT_EQ(encodeEedbIndex(5, statusFactory()), 16394u);
}

TEST(EedbCoding, Decodes) {
  // For Arad 65536 is taken off first, so 65536 + 8202 is again 5. Otherwise it stays in: (65536 +
  // 16394 - 16384) / 2 = 32773. Pointer 0 decodes to 0, but 16382, two below the base, gives -1 as
  // an unsigned number.
  const struct {
    U32 pointer;
    bool arad, direct, directOff;
    U32 index;
  } cases[] = {
      {8202, true, true, false, 5},   {65536 + 8202, true, false, false, 5},
      {65536, true, false, false, 0}, {16394, false, true, false, 16394},
      {16394, false, true, true, 5},  {65536 + 16394, false, false, false, 32773},
      {0, false, false, false, 0},    {16382, false, false, false, 0xffffffff},
  };
  for (const auto& [pointer, arad, direct, directOff, index] : cases) {
    EXPECT_EQ(decodeEedbIndex(pointer, arad, direct, directOff), index) << pointer;
  }
}

class BankSizes : public testing::Test {
 protected:
  using Sizes = std::array<U32, 3>;
  static constexpr Sizes defaults{2048, 4096, 4096};

  static Sizes sizes() {
    return {errmBankSz(fapTypeArad_), errmBankSz(fapTypeJericho_), errmBankSz(fapTypeJericho2_)};
  }
  static void environmentIs(bool simulation, const char* size) {
    simulation ? setenv("SIMULATION_VMID", "", 1) : unsetenv("SIMULATION_VMID");
    size ? setenv("ERRM_BANK_SIZE", size, 1) : unsetenv("ERRM_BANK_SIZE");
  }

  void TearDown() override {
    // The environment has to be cleared first, because the refresh reads it.
    environmentIs(false, nullptr);
    errmBankSzRefresh(fapTypeArad_);
  }
};

TEST_F(BankSizes, FollowASimulationsEnvironmentAtEachRefresh) {
  const struct {
    bool simulation;
    const char* size;
    FapType family;
    Sizes expected;
  } cases[] = {
      {true, "1000", fapTypeArad_, {1000, 2000, 1000}},
      {true, nullptr, fapTypeArad_, defaults},
      {true, "010 banks", fapTypeJericho_, {10, 10, 10}},
      {true, "large", fapTypeArad_, defaults},
      {true, "4294967297", fapTypeArad_, {0x7fffffff, 0xfffffffe, 0x7fffffff}},
      {false, "-1", fapTypeArad_, defaults},
  };
  for (const auto& [simulation, size, family, expected] : cases) {
    // Changing the environment alone must not move the sizes; the refresh does that.
    const Sizes before = sizes();
    environmentIs(simulation, size);
    EXPECT_EQ(sizes(), before);
    errmBankSzRefresh(family);
    EXPECT_EQ(sizes(), expected);
  }
}

TEST_F(BankSizes, MoveThePointers) {
  environmentIs(true, "1000");
  errmBankSzRefresh(fapTypeArad_);
  EXPECT_EQ(encodeEedbIndex(5, systemOf(majorArad_)), 4010u);
  // Jericho's bank is 2000 here, so the base is 8000 and (8010 - 8000) / 2 = 5.
  EXPECT_EQ(decodeEedbIndex(8010, false, false, false), 5u);
}

TEST_F(BankSizes, ANegativeSizeOrAnUnknownFamilyStops) {
  environmentIs(true, "-1");
  EXPECT_ASSERTS(errmBankSzRefresh(fapTypeArad_), "value >= 0");
  EXPECT_STOPS(errmBankSz(FapType(4)), "Failed(( errmBankSize.count( fapType ) )) Unsupported fap type: 4\n");
  EXPECT_ASSERTS(errmBankSz(fapTypeUnknown_), "\"( errmBankSize.count( fapType ) )\" == nullptr");
}

}  // namespace
