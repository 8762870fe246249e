/*
 * Checks how a peak rate becomes a mantissa and an exponent, how such a pair turns back into a
 * rate, and the same for plain ratios. The helpers encode and decode fix one clock and one set of
 * field widths, so the tests deal in rates and pairs alone. A pair stands for about mantissa / 64
 * of the full rate, halved once per exponent step, but {63, 0} means the full rate itself.
 */
#include "brontel/constants/TmRateMathUtils.h"

#include "support/Expect.h"

namespace {

using Pair = std::pair<U32, U32>;

// A byte every second cycle, a 6-bit mantissa and a 4-bit exponent.
constexpr U32 clockHz = 512'000'000;
constexpr U32 fullRate = 2'048'000'000;

Pair encode(U32 rate, bool rateTimes64 = false) {
  U8 mantissa, exponent;
  U16 burst = 0;
  rateToPeakRateManAndExp(rate, 1, 2, &mantissa, 6, &exponent, 4, &burst, 12, clockHz, rateTimes64);
  return {mantissa, exponent};
}

U32 decode(Pair pair, bool rateTimes64 = false) {
  return peakRateManAndExpToAbsRate(1, 2, U8(pair.first), 6, U8(pair.second), 4, clockHz, rateTimes64);
}

TEST(PeakRate, WorkedValues) {
  const struct {
    const char* what;
    U32 rate;
    Pair pair;
    U32 decoded;
  } cases[] = {
      {"no limit", 0, {63, 0}, fullRate},
      {"no limit", 0xffffffff, {63, 0}, fullRate},
      {"above the full rate", 3'000'000'000, {63, 0}, fullRate},
      {"exact", 1'024'000'000, {32, 0}, 1'024'000'000},
      {"corrected", 300'000'000, {38, 2}, 304'111'368},
      {"corrected up to the largest mantissa", 1'000'000'000, {63, 1}, 1'008'246'153},
      {"corrected with a carry", 1'015'000'000, {32, 0}, 1'024'000'000},
      {"even at exponent 15", 41'000, {42, 15}, 41'015},
      {"odd at exponent 15", 41'500, {22, 14}, 42'969},
      {"too slow to encode", 1, {1, 14}, 1953},
  };
  // 300,000,000 is 37.5 / 64 of a quarter of the full rate, and 37.5 goes up to 38. On the way
  // back (64 << 2) / 38 is 431 in 64ths, and fullRate * 64 / 431 is 304,111,368. For 1,015,000,000
  // the mantissa would reach 64, so it becomes 32 at the exponent below. At exponent 15 an odd 43
  // becomes 22 at exponent 14.
  for (const auto& [what, rate, pair, decoded] : cases) {
    EXPECT_EQ(encode(rate), pair) << what;
    EXPECT_EQ(decode(pair), decoded) << what;
  }
}

TEST(PeakRate, ComesBackNoSlowerAndAtMostAStepFaster) {
  // The sweep starts above the rates that need exponent 15, where steps are twice as wide: 41,500
  // comes back as 42,969, which would break the upper bound. From 64,000 on the mantissa is at
  // least 32, so a step is at most 1/32.
  for (U32 rate = 64'000; rate < fullRate; rate += rate / 97) {
    const double ratio = double(decode(encode(rate))) / rate;
    EXPECT_GE(ratio, 0.9999) << rate;
    EXPECT_LE(ratio, 1.035) << rate;
  }
}

TEST(PeakRate, InUnitsOf64) {
  EXPECT_EQ(encode(300'000'000 / 64, true), Pair(38, 2));
  EXPECT_EQ(decode({38, 2}, true), 304'111'368u / 64);
  // The added 1 << 26 units of 64 make 2^32, which drops out of a 32-bit rate.
  EXPECT_EQ(encode((1 << 26) + 300'000'000 / 64, true), Pair(38, 2));
}

TEST(PeakRate, DecodingWrapsTheFullRateSaturatesAndNeverDividesByZero) {
  // This is 720,000,000 * 8 * 64 / 2 modulo 2^32; the last 999 Hz of the clock do not count.
  EXPECT_EQ(peakRateManAndExpToAbsRate(64, 2, 63, 6, 0, 4, 720'000'999, false), 3'931'373'568u);
  EXPECT_EQ(decode({255, 0}), 0xffffffffu);
  // The rate saturates before it is divided by 64, as 0xffffffff / 64 is 0x3ffffff.
  EXPECT_EQ(decode({255, 0}, true), 0x3ffffffu);
  EXPECT_EQ(decode({0, 3}), 0u);
  EXPECT_EQ(peakRateManAndExpToAbsRate(1, 2, 40, 6, 3, 4, 999, false), 0u);
  EXPECT_ASSERTS(peakRateManAndExpToAbsRate(1, 0, 40, 6, 3, 4, clockHz, false), "unitCycles != 0");
}

TEST(PeakRate, TheBurstBecomesWholeUnitsThatFitItsField) {
  const struct {
    U16 bytes;
    U16 bits;
    bool rateTimes64;
    U16 units;
  } cases[] = {{0, 8, false, 0},       {64, 8, false, 1},        {65, 8, false, 2},
               {20000, 8, false, 255}, {65535, 40, false, 1024}, {65, 8, true, 320}};
  for (const auto& [bytes, bits, rateTimes64, units] : cases) {
    U8 mantissa, exponent;
    U16 burst = bytes;
    rateToPeakRateManAndExp(0, 64, 2, &mantissa, 6, &exponent, 4, &burst, bits, clockHz, rateTimes64);
    EXPECT_EQ(burst, units) << bytes;
  }
}

TEST(Ratio, ToAPair) {
  const struct {
    const char* what;
    U32 value, exponentBits, limit;
    Pair pair;
  } cases[] = {
      {"ten", 640, 4, 1000, {51, 3}},
      {"one, under a small limit", 64, 4, 20, {19, 0}},
      {"the limit as divisor", 1'000'000, 4, 1000, {32, 3}},
      {"the exponent runs out", 5000, 4, 50, {63, 0}},
      {"a shift past 32 bits", 640, 5, 1000, {1, 31}},
  };
  for (const auto& [what, value, exponentBits, limit, expected] : cases) {
    Pair pair;
    valueToResExpMnt(value, 64, 6, exponentBits, limit, &pair.first, &pair.second);
    EXPECT_EQ(pair, expected) << what;
  }
}

TEST(Ratio, FromAPair) {
  const struct {
    const char* what;
    Pair pair;
    U32 exponentBits, limit;
    Pair fraction;
  } cases[] = {
      {"ten", {51, 3}, 4, 1000, {642, 64}},
      {"limited", {51, 3}, 4, 5, {320, 64}},
      {"whole", {3, 15}, 4, 0xffffffff, {699'050, 1}},
      {"one, whatever the limit", {63, 0}, 4, 0, {1, 1}},
      {"no mantissa", {0, 3}, 4, 1000, {0, 1}},
      {"a shift past 32 bits", {51, 3}, 6, 1000, {0, 1}},
  };
  for (const auto& [what, pair, exponentBits, limit, expected] : cases) {
    Pair fraction;
    // For {51, 3}, 512 / 51 is 10.04, or 642 in 64ths, and a limit of 5 cuts that to 320.
    expMntToResValue(6, exponentBits, limit, pair.first, pair.second, &fraction.first, &fraction.second);
    EXPECT_EQ(fraction, expected) << what;
  }
}

}  // namespace
