// Strings, and the text of any value.
//
//   Kiro::concat("chip ", fapId, " has ", cores, " cores")
//   Kiro::format("fap%02d-%s", fapId, name)
//
// Numbers print in decimal, U8 too. A type of one's own prints as its valueToStrep().
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/kiro/Types.h"

namespace Kiro {

class String : public std::string {
 public:
  using IteratorConst = std::string::const_iterator;

  using std::string::string;
  String() = default;
  String(std::string text) : std::string(std::move(text)) {}
  String(std::string_view text) : std::string(text) {}
};

// The name of an entity, or the key under which a directory holds one.
using Name = String;

// The full name of a type, such as "Hardware::Zodo::FapId".
String typeName(const std::type_info& type);

// "0x1f".
String hex(U64 number);

// A letter, digit or underscore, of which names are made.
bool isNameCharacter(char c);

// How one argument of concat(), format(), a trace or a check is shown. It only refers to the
// argument, so that a call site costs two words for each.
class Piece {
 public:
  template <class T>
  Piece(const T& value) : value_(&value), append_(&append<T>) {}
  Piece(const char* text) : value_(text), append_(&appendLiteral) {}

  void appendTo(String& out) const { append_(out, value_); }

 private:
  template <class T>
  static void append(String& out, const void* address) {
    const T& value = *static_cast<const T*>(address);
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      out += std::string_view(value);
    } else if constexpr (std::is_same_v<T, char>) {
      out += value;
    } else if constexpr (std::is_floating_point_v<T>) {
      appendReal(out, value);
    } else if constexpr (std::is_integral_v<T>) {
      std::is_signed_v<T> ? appendSigned(out, S64(value)) : appendUnsigned(out, U64(value));
    } else if constexpr (std::is_pointer_v<T>) {
      out += hex(reinterpret_cast<std::uintptr_t>(value));
    } else if constexpr (std::is_enum_v<T> && !requires { valueToStrep(value); }) {
      appendUnsigned(out, U64(value));
    } else {
      out += valueToStrep(value);
    }
  }

  static void appendLiteral(String& out, const void* text);
  static void appendSigned(String& out, S64 number);
  static void appendUnsigned(String& out, U64 number);
  static void appendReal(String& out, double number);

  const void* value_;
  void (*append_)(String&, const void*);
};

using Pieces = std::initializer_list<Piece>;

String concat(Pieces pieces);

// The arguments' texts one after the other, as a stream shows them: a bool as 0 or 1, a real
// number with six significant digits.
template <class... Arguments>
String concat(const Arguments&... arguments) {
  return concat(Pieces{Piece(arguments)...});
}

String format(std::string_view pattern, Pieces pieces);

// Fills each conversion of a printf-like pattern with the next argument's text, so no argument can
// be of the wrong type. A width, a leading zero, %x and %% mean what they do to printf. A
// conversion without an argument stays as written.
template <class... Arguments>
String format(std::string_view pattern, const Arguments&... arguments) {
  return format(pattern, Pieces{Piece(arguments)...});
}

}  // namespace Kiro

template <>
struct std::hash<Kiro::String> : std::hash<std::string> {};
