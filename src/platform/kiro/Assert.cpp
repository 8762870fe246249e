/*
 * Formats failure lines and writes each to standard error with a single call. The check and verify
 * variants print their context through reportFailure() and then end in assertionFailed(), which
 * aborts; reportFailure() alone returns to its caller.
 */
#include "platform/kiro/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Kiro {
namespace {

void writeError(const String& line) { std::fwrite(line.data(), 1, line.size(), stderr); }

}  // namespace

String functionText(std::string_view pretty) {
  String text;
  bool moved = false;  // a space taken from before a declarator, owed after it
  for (const char c : pretty) {
    const bool declarator = c == '&' || c == '*';
    const char last = text.empty() ? '\0' : text.back();
    if (declarator && last == ' ' && text.size() >= 2) {
      const char before = text[text.size() - 2];
      // For "U64 &X::f" the space after U64 is dropped here and added again before X, giving "U64&
      // X::f".
      if (isNameCharacter(before) || before == '>') text.pop_back(), moved = true;
    } else if (!declarator && std::exchange(moved, false) && isNameCharacter(c)) {
      text += ' ';
    }
    text += c;
  }
  return text;
}

void assertionFailed(std::string_view condition, std::string_view function, SourcePlace place) {
  writeError(concat(place.file, ':', place.line, ": ", functionText(function), ": Assertion `", condition,
                    "' failed.\n"));
  std::abort();
}

void reportFailure(std::string_view condition, Pieces context) {
  writeError(concat("Failed(", condition, ") ", concat(context), '\n'));
}

void checkFailed(std::string_view condition, Pieces context, std::string_view function, SourcePlace place) {
  reportFailure(condition, context);
  assertionFailed(condition, function, place);
}

void verifyFailed(std::string_view condition, Pieces context, std::string_view function, SourcePlace place) {
  reportFailure(condition, context);
  assertionFailed(concat('"', condition, "\" == nullptr"), function, place);
}

}  // namespace Kiro
