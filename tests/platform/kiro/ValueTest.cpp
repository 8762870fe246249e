#include <cstring>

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
