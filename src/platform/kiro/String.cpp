/*
 * Builds the text behind concat() and format(). Each Piece appends its argument's text to a
 * String; concat() joins these texts in order, while format() walks a pattern and passes one Piece
 * to convert() for each conversion that takes an argument. Numbers go through std::to_chars, so
 * the locale does not change them.
 */
#include "platform/kiro/String.h"

#include <cxxabi.h>
#include <cctype>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>

namespace Kiro {
namespace {

template <class Number, class... Style>
void appendChars(String& out, Number number, Style... style) {
  char digits[32];
  out.append(digits, std::to_chars(digits, std::end(digits), number, style...).ptr);
}

// The text of one conversion; `flags` is what stands between its '%' and its letter.
String convert(const Piece& piece, std::string_view flags, char letter) {
  String text;
  piece.appendTo(text);
  const char* const end = text.data() + text.size();
  // The argument's type is gone by now, so %x reads the decimal text back: "255" becomes "ff".
  // Text that is not wholly an unsigned number, such as "-1", stays as it is.
  if (U64 number = 0;
      letter == 'x' && !text.empty() && std::from_chars(text.data(), end, number).ptr == end) {
    text.clear();
    appendChars(text, number, 16);
  }
  size_t width = 0;
  // The width stays 0 if no digits lead the flags. "%02d" gives the flags "02", so 5 becomes "05".
  std::from_chars(flags.data(), flags.data() + flags.size(), width);
  if (width > text.size()) text.insert(0, width - text.size(), flags.starts_with('0') ? '0' : ' ');
  return text;
}

}  // namespace

String typeName(const std::type_info& type) {
  // The demangler allocates its result with malloc, hence std::free.
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  return name ? name.get() : type.name();
}

// std::isalnum is undefined for a negative char, hence the cast.
bool isNameCharacter(char c) { return std::isalnum(U8(c)) || c == '_'; }

String hex(U64 number) {
  String text = "0x";
  appendChars(text, number, 16);
  return text;
}

void Piece::appendLiteral(String& out, const void* text) {
  out += text ? static_cast<const char*>(text) : "(null)";
}
void Piece::appendSigned(String& out, S64 number) { appendChars(out, number); }
void Piece::appendUnsigned(String& out, U64 number) { appendChars(out, number); }
void Piece::appendReal(String& out, double number) {
  appendChars(out, number, std::chars_format::general, 6);
}

String concat(Pieces pieces) {
  String text;
  for (const Piece& piece : pieces) piece.appendTo(text);
  return text;
}

String format(std::string_view pattern, Pieces pieces) {
  String text;
  const Piece* next = pieces.begin();
  for (size_t at = 0; at < pattern.size(); ++at) {
    const size_t letter =
        pattern[at] == '%' ? pattern.find_first_not_of("0123456789l", at + 1) : pattern.npos;
    // Copies just the '%'; the rest of the conversion follows as ordinary characters.
    if (letter == pattern.npos || (pattern[letter] != '%' && next == pieces.end())) {
      text += pattern[at];
      continue;
    }
    text += pattern[letter] == '%'
                ? "%"
                : convert(*next++, pattern.substr(at + 1, letter - at - 1), pattern[letter]);
    at = letter;
  }
  return text;
}

}  // namespace Kiro
