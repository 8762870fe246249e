// The text form of a value, which parses back to an equal value.
//
//   Kiro::textForm(TableIndex{0, 5})   "Value('Hardware::Zodo::TableIndex', ** {'outerIndex': 0,
//   'innerIndex': 5})" Kiro::parse<TableIndex>(text)
//
// Numbers are decimal, a bool is True or False, a string is quoted. Bad text throws a ParseException
// that names the attribute being read, and leaves the caller's iterator where it was.
#pragma once

#include <iosfwd>
#include <limits>

#include "platform/kiro/Exception.h"

namespace Kiro {

using TextIterator = String::IteratorConst;

namespace Text {

String quote(std::string_view text);
String real(double number);
String real(float number);
std::ostream& write(std::ostream& out, std::string_view text);

// Each reader consumes what it reads, or throws and consumes nothing.
void expect(TextIterator& at, TextIterator end, std::string_view literal);
void expectEnd(TextIterator at, TextIterator end);
String readWord(TextIterator& at, TextIterator end);
bool readBool(TextIterator& at, TextIterator end);
U64 readUnsigned(TextIterator& at, TextIterator end, U64 max);
S64 readSigned(TextIterator& at, TextIterator end, S64 min, S64 max);
double readReal(TextIterator& at, TextIterator end, double max);
float readReal(TextIterator& at, TextIterator end, float max);
String readQuoted(TextIterator& at, TextIterator end);

[[noreturn]] void rethrowIn(const std::type_info& type, const char* attribute, const ParseException& error);

}  // namespace Text

template <class T>
String textForm(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<T>) {
    return Text::real(value);
  } else if constexpr (std::is_same_v<T, String>) {
    return Text::quote(value);
  } else {
    return concat(value);
  }
}

// Reads one value and moves `at` past it.
template <class T>
T parse(TextIterator& at, TextIterator end) {
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_same_v<T, bool>) {
    return Text::readBool(at, end);
  } else if constexpr (std::is_floating_point_v<T>) {
    return T(Text::readReal(at, end, Limits::max()));
  } else if constexpr (std::is_unsigned_v<T>) {
    return T(Text::readUnsigned(at, end, Limits::max()));
  } else if constexpr (std::is_signed_v<T>) {
    return T(Text::readSigned(at, end, Limits::min(), Limits::max()));
  } else if constexpr (std::is_same_v<T, String>) {
    return Text::readQuoted(at, end);
  } else if constexpr (std::is_enum_v<T> && !requires(T * type) { sequenceToValue(at, end, type); }) {
    return T(parse<std::underlying_type_t<T>>(at, end));
  } else {
    return sequenceToValue(at, end, static_cast<T*>(nullptr));
  }
}

// Reads a whole text as one value.
template <class T>
T parse(const String& text) {
  TextIterator at = text.begin();
  T value = parse<T>(at, text.end());
  Text::expectEnd(at, text.end());
  return value;
}

}  // namespace Kiro
