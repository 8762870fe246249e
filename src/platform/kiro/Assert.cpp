#include "platform/kiro/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Kiro {
namespace {

void writeError(const String& line) { std::fwrite(line.data(), 1, line.size(), stderr); }

}  // namespace

void assertionFailed(std::string_view condition, std::string_view function, SourcePlace place) {
  writeError(concat(place.file, ':', place.line, ": ", function, ": Assertion `", condition, "' failed.\n"));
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
