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

const Record sample("it's a \\", Span{1, 2}, Record::Mode::on, true, 0.1, -3);
const Kiro::String sampleText =
    R"(Value('Samples::Record', ** {'name': 'it\'s a \\', 'span': Value('Samples::Span', ** {'first': 1, 'last': 2}), )"
    R"('mode': on, 'flag': True, 'ratio': 0.1, 'delta': -3}))";

TEST(Value, PrintsAndParsesBack) {
  EXPECT_EQ(valueToStrep(sample), sampleText);
  EXPECT_EQ(parse<Record>(sampleText), sample);
  EXPECT_EQ(parse<Record>(sampleText).hash(), sample.hash());
  EXPECT_EQ((std::ostringstream() << Level(7) << Limits()).str(), "7");
}

TEST(Value, OrdersAndHashesByEveryAttribute) {
  EXPECT_LT((Span{1, 9}), (Span{2, 3}));
  EXPECT_LT((Span{1, 2}), (Span{1, 3}));
  EXPECT_NE((Span{1, 2}).hash(), (Span{1, 3}).hash());
  EXPECT_NE((Span{1, 3}).hash(), (Span{2, 3}).hash());
}

TEST(Value, EveryTruncationIsRefusedAndConsumesNothing) {
  for (size_t length = 0; length < sampleText.size(); ++length) {
    const Kiro::String text = sampleText.substr(0, length);
    auto at = text.cbegin();
    EXPECT_THROWS(Record(at, text.cend()), Kiro::ParseException, "Samples::Record::") << text;
    EXPECT_EQ(at, text.cbegin());
  }
}

TEST(Value, AParseErrorNamesTheAttribute) {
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
  EXPECT_THROW(parse<Record>(sampleText + " "), Kiro::ParseException);
}

TEST(Value, IsValidatedWhereverItIsMadeOrChanged) {
  Span span{3, 4};
  EXPECT_THROW((Span{5, 4}), Kiro::RangeException);
  EXPECT_THROW(span.firstIs(5), Kiro::RangeException);
  EXPECT_EQ(span, (Span{3, 4}));
  EXPECT_THROWS(parse<Span>("Value('Samples::Span', ** {'first': 5, 'last': 4})"), Kiro::RangeException,
                "Span::first >");
}

TEST(Number, ChecksItsRangeBeforeNarrowing) {
  EXPECT_EQ(Level().value(), 2);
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
  std::vector<T> numbers = {T(0), Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min()};
  if constexpr (std::is_floating_point_v<T>) {
    numbers.insert(numbers.end(), {T(-0.0), -Limits::min(), -Limits::denorm_min(),
                                   std::nextafter(Limits::max(), T(0)), std::nextafter(Limits::min(), T(0))});
  }
  std::mt19937_64 bits(20261229);
  while (numbers.size() < 20000) {
    const U64 pattern = bits();
    T number;
    std::memcpy(&number, &pattern, sizeof number);
    if constexpr (std::is_floating_point_v<T>) {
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
  EXPECT_EQ(parse<float>("3.40282356e+38"), std::numeric_limits<float>::max());
  EXPECT_THROWS(parse<float>("3.40282357e+38"), Kiro::ParseException, "expected a real number, found '3.4");
  EXPECT_EQ(parse<float>("1e-50"), 0.0f);
}

TEST(Enum, ConvertsBetweenNumbersAndNames) {
  EXPECT_EQ(ColourInstance("green"), Colour(5));
  EXPECT_EQ(stringValue(ColourInstance("crimson")), "red");
  EXPECT_EQ(stringValue(ColourInstance(1)), "blue");
  EXPECT_EQ(textForm(Colour(77)), "77");
  EXPECT_EQ(parse<Colour>("5"), green_);
  EXPECT_EQ(Record::ModeInstance("on"), Record::Mode::on);
  EXPECT_THROW(ColourInstance(77), Kiro::RangeException);
  EXPECT_THROW(ColourInstance("red_"), Kiro::RangeException);
  EXPECT_THROW(parse<Colour>("77"), Kiro::RangeException);
}

}  // namespace
}  // namespace Samples
