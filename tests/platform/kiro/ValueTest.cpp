/*
 * Checks that values, numbers and enumerations print to a text and read back as the same thing,
 * and that bad input is refused. A parse from iterators moves the first one past what it took and
 * leaves it in place on failure; a parse of a whole text must use all of it. Malformed text gives
 * a ParseException, while a well-formed value outside its type's rules gives a RangeException.
 * Real numbers get most of the care: rounding, limits, consumed length and the caller's errno are
 * compared bit for bit or letter for letter.
 */
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Samples.h"
#include "support/Expect.h"

namespace Samples {
namespace {

using Kiro::parse;
using Kiro::textForm;

// The name holds a quote and a backslash, the two letters that the text form has to escape.
const Record sample("it's a \\", Span{1, 2}, Record::Mode::on, true, 0.1, -3);
const Kiro::String sampleText =
    R"(Value('Samples::Record', ** {'name': 'it\'s a \\', 'span': Value('Samples::Span', ** {'first': 1, 'last': 2}), )"
    R"('mode': on, 'flag': True, 'ratio': 0.1, 'delta': -3}))";

TEST(Value, PrintsAndParsesBack) {
  EXPECT_EQ(valueToStrep(sample), sampleText);
  EXPECT_EQ(parse<Record>(sampleText), sample);
  EXPECT_EQ(parse<Record>(sampleText).hash(), sample.hash());
  // A holder of constants has no state to show and prints nothing, so the 7 stands alone.
  EXPECT_EQ((std::ostringstream() << Level(7) << Limits()).str(), "7");
}

TEST(Value, OrdersAndHashesByEveryAttribute) {
  // The first attribute decides before the last is looked at, so 9 against 3 does not matter here.
  EXPECT_LT((Span{1, 9}), (Span{2, 3}));
  EXPECT_LT((Span{1, 2}), (Span{1, 3}));
  EXPECT_NE((Span{1, 2}).hash(), (Span{1, 3}).hash());
  EXPECT_NE((Span{1, 3}).hash(), (Span{2, 3}).hash());
}

TEST(Value, EveryTruncationIsRefusedAndConsumesNothing) {
  for (size_t length = 0; length < sampleText.size(); ++length) {
    const Kiro::String text = sampleText.substr(0, length);
    // The parser takes this iterator by reference, so the test can see whether a refused text
    // moved it.
    auto at = text.cbegin();
    EXPECT_THROWS(Record(at, text.cend()), Kiro::ParseException, "Samples::Record::") << text;
    EXPECT_EQ(at, text.cbegin());
  }
}

TEST(Value, AParseErrorNamesTheAttribute) {
  // Each case swaps one piece of the good text for a bad one and names the attribute that the
  // error must mention. An error inside the nested span names the span's attribute. A misspelt
  // name is reported under the attribute expected at that place.
  const std::array<const char*, 3> cases[] = {
      {"'last': 2", "'last': 256", "Span::last"},
      {"'first': 1", "'first': -1", "Span::first"},
      {"'first': 1", "'first': 99999999999999999999999", "Span::first"},
      {"'mode': on", "'mode': dim", "Record::mode"},
      {"True", "1", "Record::flag"},
      {"-3", "-32769", "Record::delta"},
      {"'ratio'", "'ration'", "Record::ratio"},
  };
  for (const auto& [good, bad, attribute] : cases) {
    Kiro::String text = sampleText;
    text.replace(text.find(good), std::strlen(good), bad);
    EXPECT_THROWS(parse<Record>(text), Kiro::ParseException, attribute);
  }
  // Anything left after the value is refused, even a single space.
  EXPECT_THROW(parse<Record>(sampleText + " "), Kiro::ParseException);
}

TEST(Value, IsValidatedWhereverItIsMadeOrChanged) {
  Span span{3, 4};
  EXPECT_THROW((Span{5, 4}), Kiro::RangeException);
  // The check fails because 5 is greater than the last, 4, and the span keeps its old 3.
  EXPECT_THROW(span.firstIs(5), Kiro::RangeException);
  EXPECT_EQ(span, (Span{3, 4}));
  // The text is well formed, so the failure comes from validate and keeps its own exception type.
  EXPECT_THROWS(parse<Span>("Value('Samples::Span', ** {'first': 5, 'last': 4})"), Kiro::RangeException,
                "Span::first >");
}

TEST(Number, ChecksItsRangeBeforeNarrowing) {
  // Without an argument a Level takes its least value, not 0, which would be out of range.
  EXPECT_EQ(Level().value(), 2);
  // 256 + 5 is the telling case: cut to a U8 it would be 5, which lies within 2 to 9.
  for (const S64 number : {-1, 1, 10, 256 + 5}) {
    EXPECT_THROWS(Level{number}, Kiro::RangeException,
                  "Level::value < Level::min or > Level::max not allowed");
  }
  EXPECT_THROW(parse<Level>("261"), Kiro::RangeException);
}

template <class T>
class EveryNumber : public testing::Test {};
using NumberTypes = testing::Types<U8, U16, U32, U64, S16, S32, S64, float, double>;
TYPED_TEST_SUITE(EveryNumber, NumberTypes);

// The same bits back, so that a float's sign of zero counts too.
TYPED_TEST(EveryNumber, ParsesBackFromItsOwnTextForm) {
  using T = TypeParam;
  using Limits = std::numeric_limits<T>;
  // For integers some of these coincide, which does no harm. For floating point, min is the
  // smallest normal number and lowest the most negative one.
  std::vector<T> numbers = {T(0), Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min()};
  if constexpr (std::is_floating_point_v<T>) {
    numbers.insert(numbers.end(), {T(-0.0), -Limits::min(), -Limits::denorm_min(),
                                   std::nextafter(Limits::max(), T(0)), std::nextafter(Limits::min(), T(0))});
  }
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937_64 bits(20261229);
  while (numbers.size() < 20000) {
    const U64 pattern = bits();
    T number;
    // Random bits, rather than random values, spread the floating-point numbers over all
    // exponents, subnormal ones included.
    std::memcpy(&number, &pattern, sizeof number);
    if constexpr (std::is_floating_point_v<T>) {
      // Infinities and NaNs are left out here; the table of real numbers below has them.
      if (!std::isfinite(number)) continue;
    }
    numbers.push_back(number);
  }
  for (const T number : numbers) {
    const Kiro::String text = textForm(number);
    const T parsed = parse<T>(text);
    ASSERT_EQ(std::memcmp(&parsed, &number, sizeof number), 0) << text;
  }
}

TEST(Number, AFloatRoundsAsAFloatAndRefusesWhatItCannotHold) {
  // The largest float is about 3.40282347e+38, and a text rounds to it up to half a unit above.
  // This one lies just below that half-way point and the next one just past it.
  EXPECT_EQ(parse<float>("3.40282356e+38"), std::numeric_limits<float>::max());
  EXPECT_THROWS(parse<float>("3.40282357e+38"), Kiro::ParseException, "expected a real number, found '3.4");
  // Too small for a float but not for a double, so it becomes zero. A text too small even for a
  // double is refused, as 1e-400 is below.
  EXPECT_EQ(parse<float>("1e-50"), 0.0f);
}

// How many letters of a text a real number takes, as a double and as a float, and the value, or
// `refused`. Past a tie, the last of many digits decides.
TEST(Number, ARealTakesTheLongestDecimalNumberAndRefusesWhatItCannotHold) {
  // Zero can serve as the mark, since a text that is accepted takes at least one letter.
  constexpr size_t refused = 0;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double tiniest = std::numeric_limits<double>::denorm_min();
  // This is 2^53 + 1, half-way between two doubles. Alone it rounds to the even neighbour, ...992;
  // any further digit that is not zero, however far out, must lift it to ...994.
  const Kiro::String tie = "9007199254740993.";
  // Where a text goes on past the longest number, the rest is left: "1e+" takes only the 1, "0x10"
  // only the 0, and "infinit" only "inf".
  const struct {
    Kiro::String text;
    size_t doubleLength;
    double asDouble;
    size_t floatLength;
    float asFloat;
  } cases[] = {
      {"0", 1, 0.0, 1, 0.0f},
      {"-0", 2, -0.0, 2, -0.0f},
      {".5", 2, 0.5, 2, 0.5f},
      {"5.", 2, 5.0, 2, 5.0f},
      {"1e+", 1, 1.0, 1, 1.0f},
      {"1E+05x", 5, 1e5, 5, 1e5f},
      {"0x10", 1, 0.0, 1, 0.0f},
      {"+1", refused, 0, refused, 0},
      {" 1", refused, 0, refused, 0},
      {"", refused, 0, refused, 0},
      {"-", refused, 0, refused, 0},
      {".", refused, 0, refused, 0},
      {"infinity", 8, inf, 8, float(inf)},
      {"-INF", 4, -inf, 4, float(-inf)},
      {"infinit", 3, inf, 3, float(inf)},
      {"nan", 3, nan, 3, float(nan)},
      {"-nan", 4, -nan, 4, float(-nan)},
      {"nan(123)", 8, nan, 8, float(nan)},
      {"1.7976931348623158e308", 22, std::numeric_limits<double>::max(), refused, 0},
      {"1.7976931348623159e308", refused, 0, refused, 0},
      {"-1e309", refused, 0, refused, 0},
      {"1e-400", refused, 0, refused, 0},
      {"0e999999", 8, 0.0, 8, 0.0f},
      {"2.2250738585072011e-308", 23, 2.2250738585072011e-308, 23, 0.0f},
      {"4.9e-324", 8, tiniest, 8, 0.0f},
      {"2.4703282292062328e-324", 23, tiniest, 23, 0.0f},
      {"2.4703282292062327e-324", refused, 0, refused, 0},
      {"1e-46", 5, 1e-46, 5, 0.0f},
      {"7.1e-46", 7, 7.1e-46, 7, std::numeric_limits<float>::denorm_min()},
      {"0.1000000000000000055511151231257827021181583404541015625", 57, 0.1, 57, 0.1f},
      {"9007199254740993", 16, 9007199254740992.0, 16, 9007199254740992.0f},
      {tie + Kiro::String(14, '0') + "1", 32, 9007199254740994.0, 32, 9007199254740992.0f},
      {tie + Kiro::String(15, '0') + "1", 33, 9007199254740994.0, 33, 9007199254740992.0f},
      {tie + Kiro::String(800, '0') + "1", 818, 9007199254740994.0, 818, 9007199254740992.0f},
      {"1." + Kiro::String(800, '0') + "1", 803, 1.0, 803, 1.0f},
      {Kiro::String(400, '9'), refused, 0, refused, 0},
  };
  // The type of the expected value selects the type to parse.
  const auto expectRead = [](const Kiro::String& text, size_t length, auto expected) {
    auto at = text.cbegin();
    if (length == refused) {
      EXPECT_THROWS(parse<decltype(expected)>(at, text.cend()), Kiro::ParseException,
                    "expected a real number");
      EXPECT_EQ(at, text.cbegin());
      return;
    }
    const auto number = parse<decltype(expected)>(at, text.cend());
    EXPECT_EQ(at - text.cbegin(), std::ptrdiff_t(length));
    // Compares bits because a NaN is not equal to itself, and because -0.0 would pass for 0.0.
    EXPECT_EQ(std::memcmp(&number, &expected, sizeof number), 0) << number;
  };
  for (const auto& [text, doubleLength, asDouble, floatLength, asFloat] : cases) {
    // Some texts run to hundreds of digits, so the message shows the first 40 letters.
    SCOPED_TRACE(text.substr(0, 40));
    expectRead(text, doubleLength, asDouble);
    expectRead(text, floatLength, asFloat);
  }
}

// Reads each text as each type, accepted or refused, and expects the caller's errno as it was.
template <class... T>
void expectReadsKeepErrno(const std::vector<Kiro::String>& texts) {
  // The null pointer only carries the type to read and is not followed.
  const auto read = []<class Type>(Type*, const Kiro::String& text) {
    // A refusal is as good as a value here, since only errno is judged.
    try {
      parse<Type>(text);
    } catch (const std::exception&) {
    }
  };
  // Starting from 0 shows a read that sets errno; starting from EDOM also shows one that clears
  // it.
  for (const int callers : {0, EDOM}) {
    for (const Kiro::String& text : texts) {
      const auto keeps = [&](auto* type) {
        errno = callers;
        read(type, text);
        // Saved at once, before the expectation or its message can call anything that changes
        // errno.
        const int after = errno;
        EXPECT_EQ(after, callers) << Kiro::typeName(typeid(*type)) << " from " << text.substr(0, 40);
      };
      (keeps(static_cast<T*>(nullptr)), ...);
    }
  }
}

// The C reader sets ERANGE for a subnormal or a number at the edge of the range.
TEST(Number, AReadLeavesErrnoAsTheCallerHadIt) {
  // The whole numbers sit at or just past the ends of the integer types, such as 255 and 256 for
  // U8, so each type meets texts that it accepts and texts that it refuses.
  expectReadsKeepErrno<U8, U16, U32, U64, S16, S32, S64, float, double, Level, Colour>({
      "0",
      "-1",
      "255",
      "256",
      "65536",
      "4294967296",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      Kiro::String(400, '9'),
      "",
      "x",
      "-",
      "nan",
      "-inf",
      "2.2250738585072011e-308",
      "2.2250738585072009e-308",
      "4.9e-324",
      "2.4703282292062328e-324",
      "2.4703282292062327e-324",
      "1e-400",
      "1.7976931348623158e308",
      "1.7976931348623159e308",
      "-1e309",
      "1.17549435e-38",
      "1.17549421e-38",
      "1.4e-45",
      "7.1e-46",
      "1e-46",
      "3.40282356e+38",
      "3.40282357e+38",
  });
}

template <class T>
class EveryReal : public testing::Test {};
using RealTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(EveryReal, RealTypes);

// 10^k = 2^k * 5^k is exact while 5^k fits in the mantissa.
template <class T>
constexpr int exactPowersOfTen() {
  int count = 0;
  // For a float, with 24 bits, 5^10 = 9765625 still fits and 5^11 does not, which gives 10. For a
  // double, with 53 bits, the result is 22.
  for (U64 five = 5; five < U64(1) << std::numeric_limits<T>::digits; five *= 5) ++count;
  return count;
}

// Readers commonly take a short cut for a mantissa of a few digits times a power of ten that T holds
// exactly: one product or quotient in floating point, which must round once. Each number here is
// made so, with SSE arithmetic, and must read back from its text with the same bits.
TYPED_TEST(EveryReal, ParsesBackWhereAReaderMultipliesByAPowerOfTen) {
  using T = TypeParam;
  constexpr int powers = exactPowersOfTen<T>();
  // That is 7 digits for a float and 16 for a double.
  constexpr int mostDigits = std::numeric_limits<T>::digits10 + 1;
  std::array<T, powers + 1> tens{T(1)};
  // Each product is exact, because the table stops at the last power that T can hold.
  for (int power = 1; power <= powers; ++power) tens[power] = tens[power - 1] * T(10);
  std::array<U64, mostDigits + 1> wholeTens{1};
  for (int digits = 1; digits <= mostDigits; ++digits) wholeTens[digits] = wholeTens[digits - 1] * 10;

  // Gives an assertion result instead of a bool, so that a failure shows both texts.
  const auto readsBack = [](T number) {
    const Kiro::String text = textForm(number);
    const T parsed = parse<T>(text);
    if (std::memcmp(&parsed, &number, sizeof number) == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << text << " reads back as " << textForm(parsed);
  };
  if constexpr (std::is_same_v<T, double>) {
    // A double that a reader rounding twice, in the x87 unit, reads one unit too high.
    const double twiceRounded = std::bit_cast<double>(U64(0x4458fffe393d402b));
    // Makes sure that the bit pattern is the number meant before its reading is tested.
    ASSERT_EQ(textForm(twiceRounded), "1.844672407312071e+21");
    ASSERT_TRUE(readsBack(twiceRounded));
  }
  std::mt19937_64 random(20261229);
  std::uniform_int_distribution<int> drawDigits(1, mostDigits);
  std::uniform_int_distribution<int> drawPower(-powers, powers);
  for (int drawn = 0; drawn < 1000000; ++drawn) {
    const int digits = drawDigits(random);
    // Drawing the number of digits first makes short mantissas as common as long ones; evenly
    // drawn mantissas would nearly all be long. For 3 digits the range is 100 to 999, and zero
    // does not occur.
    const U64 mantissa =
        std::uniform_int_distribution<U64>(wholeTens[digits - 1], wholeTens[digits] - 1)(random);
    const int power = drawPower(random);
    // A negative power divides by the exact 10^k. Multiplying by 10^-k would bring in a second
    // rounding, since that factor is not exact in binary.
    ASSERT_TRUE(readsBack(power >= 0 ? T(mantissa) * tens[power] : T(mantissa) / tens[-power]));
  }
}

TEST(Enum, ConvertsBetweenNumbersAndNames) {
  EXPECT_EQ(ColourInstance("green"), Colour(5));
  // Either name of the value 4 is understood, but the number does not remember which, and the
  // first declared is printed.
  EXPECT_EQ(stringValue(ColourInstance("crimson")), "red");
  EXPECT_EQ(stringValue(ColourInstance(1)), "blue");
  // A number without a name can still be held and printed, as its digits. Converting it through
  // ColourInstance or parse is refused.
  EXPECT_EQ(textForm(Colour(77)), "77");
  EXPECT_EQ(parse<Colour>("5"), green_);
  EXPECT_EQ(Record::ModeInstance("on"), Record::Mode::on);
  EXPECT_THROW(ColourInstance(77), Kiro::RangeException);
  // The underscore belongs to the C++ identifier and not to the name.
  EXPECT_THROW(ColourInstance("red_"), Kiro::RangeException);
  EXPECT_THROW(parse<Colour>("77"), Kiro::RangeException);
}

}  // namespace
}  // namespace Samples
