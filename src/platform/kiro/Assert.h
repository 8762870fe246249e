// Assertions. They are on in every build, write one line to standard error and abort.
//
//   KIRO_ASSERT(inputBuf);
//   KIRO_ASSERT_AS(!has, "!config()->batchHas( id() )");     // with the condition's text given
//   KIRO_FAIL("false && \"Invalid core Id\"");               // where control must not arrive
//   KIRO_CHECK(length <= limit, "fill", " length: ", length);  // first writes "Failed(<condition>) ..."
//
// Texts and context are evaluated on the failure path only.
#pragma once

#include "platform/kiro/String.h"

namespace Kiro {

struct SourcePlace {
  const char* file;
  int line;
};

[[noreturn, gnu::cold]] void assertionFailed(std::string_view condition, std::string_view function,
                                             SourcePlace place);
[[noreturn, gnu::cold]] void checkFailed(std::string_view condition, Pieces context,
                                         std::string_view function, SourcePlace place);
[[noreturn, gnu::cold]] void verifyFailed(std::string_view condition, Pieces context,
                                          std::string_view function, SourcePlace place);

// Only the "Failed(" line, for a refusal that does not stop the process.
[[gnu::cold]] void reportFailure(std::string_view condition, Pieces context);

// A function's __PRETTY_FUNCTION__ with references and pointers spaced as GCC writes them, whichever
// compiler built it: Clang's "const U64 &X::f(char *const *)" reads "const U64& X::f(char* const*)".
String functionText(std::string_view pretty);

}  // namespace Kiro

#define KIRO_HERE (Kiro::SourcePlace{__FILE__, __LINE__})

#define KIRO_FAIL(text) Kiro::assertionFailed(text, __PRETTY_FUNCTION__, KIRO_HERE)
#define KIRO_ASSERT_AS(condition, text) ((condition) ? void() : KIRO_FAIL(text))
#define KIRO_ASSERT(condition) KIRO_ASSERT_AS(condition, #condition)

#define KIRO_CHECK_FAIL(text, ...) Kiro::checkFailed(text, {__VA_ARGS__}, __PRETTY_FUNCTION__, KIRO_HERE)
#define KIRO_CHECK_AS(condition, text, ...) ((condition) ? void() : KIRO_CHECK_FAIL(text, __VA_ARGS__))
#define KIRO_CHECK(condition, ...) KIRO_CHECK_AS(condition, #condition, __VA_ARGS__)

// A check whose assertion reads `"<condition>" == nullptr`.
#define KIRO_VERIFY_FAIL(text, ...) Kiro::verifyFailed(text, {__VA_ARGS__}, __PRETTY_FUNCTION__, KIRO_HERE)
#define KIRO_VERIFY_AS(condition, text, ...) ((condition) ? void() : KIRO_VERIFY_FAIL(text, __VA_ARGS__))
#define KIRO_VERIFY(condition, ...) KIRO_VERIFY_AS(condition, #condition, __VA_ARGS__)
