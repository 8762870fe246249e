#include "platform/kiro/TextForm.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ostream>
#include <utility>

#include "platform/kiro/Assert.h"

namespace Kiro::Text {
namespace {

[[noreturn]] void refuse(std::string_view wanted, TextIterator at, TextIterator end) {
  constexpr std::ptrdiff_t mostShown = 24;
  const String found = at == end ? "the end" : quote(String(at, at + std::min(mostShown, end - at)));
  throw ParseException(concat("expected ", wanted, ", found ", found));
}

// The standard reader decides what is a number, where it ends and what is out of range; `settle` may
// then take the number's value again from the text that was read.
template <class Number, class Admits, class Settle>
Number readNumber(TextIterator& at, TextIterator end, std::string_view wanted, Admits admits, Settle settle) {
  const std::string_view text(at, end);
  Number number{};
  const auto [after, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc()) number = settle(number, std::string_view(text.data(), after));
  if (error != std::errc() || !admits(number)) refuse(wanted, at, end);
  at += after - text.data();
  return number;
}

// The value of a decimal number's text, rounded once: the standard reader can round twice on the
// target, whose standard library computes in the x87 unit. The C reader would go on past the text
// that the standard reader took ("0x10"), so it reads a copy of that text, and in the C locale, so
// that '.' is the decimal point whatever the locale of the process or of the thread.
double roundedOnce(std::string_view number) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t());
  KIRO_ASSERT(cLocale);
  constexpr size_t usualLength = 32;  // more than any double's own text
  char usual[usualLength + 1];
  String unusual;
  const char* text = usual;
  if (number.size() <= usualLength) {
    *std::copy(number.begin(), number.end(), usual) = '\0';
  } else {
    unusual = String(number);
    text = unusual.c_str();
  }
  const int callers = errno;  // which the C reader sets to ERANGE for a subnormal; a read leaves it as it was
  const locale_t former = uselocale(cLocale);
  const double value = strtod(text, nullptr);
  uselocale(former);
  errno = callers;
  return value;
}

constexpr auto asRead = [](auto number, std::string_view) { return number; };

template <class Number>
String shortest(Number number) {
  char digits[32];
  return String(digits, std::to_chars(digits, std::end(digits), number).ptr);
}

}  // namespace

String quote(std::string_view text) {
  String quoted = "'";
  for (const char letter : text) {
    if (letter == '\'' || letter == '\\') quoted += '\\';
    quoted += letter;
  }
  return quoted + '\'';
}

String real(double number) { return shortest(number); }
String real(float number) { return shortest(number); }

std::ostream& write(std::ostream& out, std::string_view text) { return out << text; }

void expect(TextIterator& at, TextIterator end, std::string_view literal) {
  if (!std::string_view(at, end).starts_with(literal)) refuse(concat('"', literal, '"'), at, end);
  at += std::ssize(literal);
}

void expectEnd(TextIterator at, TextIterator end) {
  if (at != end) refuse("the end", at, end);
}

String readWord(TextIterator& at, TextIterator end) {
  const TextIterator after = std::find_if(at, end, [](char letter) { return !isNameCharacter(letter); });
  if (after == at) refuse("a name", at, end);
  return String(std::exchange(at, after), after);
}

bool readBool(TextIterator& at, TextIterator end) {
  TextIterator after = at;
  const String word = readWord(after, end);
  if (word != "True" && word != "False") refuse("True or False", at, end);
  at = after;
  return word == "True";
}

U64 readUnsigned(TextIterator& at, TextIterator end, U64 max) {
  return readNumber<U64>(
      at, end, concat("a number up to ", max), [&](U64 number) { return number <= max; }, asRead);
}

S64 readSigned(TextIterator& at, TextIterator end, S64 min, S64 max) {
  return readNumber<S64>(
      at, end, concat("a number from ", min, " to ", max),
      [&](S64 number) { return min <= number && number <= max; }, asRead);
}

double readReal(TextIterator& at, TextIterator end, double max) {
  return readNumber<double>(
      at, end, "a real number",
      [&](double number) { return !std::isfinite(number) || std::abs(number) <= max; },
      [](double number, std::string_view taken) {
        return std::isfinite(number) ? roundedOnce(taken) : number;
      });
}

float readReal(TextIterator& at, TextIterator end, float max) {
  // Read as a float, so that every float's own text reads back equal: the shortest text of the
  // largest float is just above it as a double. What a float cannot hold is judged as a double.
  const std::string_view text(at, end);
  float number = 0;
  const auto [after, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) return float(readReal(at, end, double(max)));
  at += after - text.data();
  return number;
}

String readQuoted(TextIterator& at, TextIterator end) {
  TextIterator next = at;
  expect(next, end, "'");
  String text;
  for (; next != end && *next != '\''; ++next) {
    if (*next == '\\' && ++next == end) break;
    text += *next;
  }
  expect(next, end, "'");
  at = next;
  return text;
}

void rethrowIn(const std::type_info& type, const char* attribute, const ParseException& error) {
  throw ParseException(concat(typeName(type), "::", attribute, ": ", error.what()));
}

}  // namespace Kiro::Text
