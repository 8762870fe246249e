/*
 * Fixes the exact texts that formatting, failed assertions, traces and logs give. Captures turn
 * traces and logs into lists of texts to compare, and each collects while it is in scope. An
 * allocation counter shows what a trace costs while it is off, and a clock moved by hand makes the
 * rate limit independent of the machine's speed.
 */
#include "platform/kiro/ActivityLoop.h"
#include "support/Allocations.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace {

using testing::ElementsAre;

TEST(Format, FillsConversionsWithTexts) {
  EXPECT_EQ(Kiro::format("fap%02d-%s%d", U8(3), "iqm", -1), "fap03-iqm-1");
  // The argument's own type decides how it prints, so %d shows 62.5. The "%n" that comes in as an
  // argument is padded to four places and not read as a conversion.
  EXPECT_EQ(Kiro::format("%d%% of %4s, 0x%04x", 62.5F, Kiro::String("%n"), 255), "62.5% of   %n, 0x00ff");
  // A conversion left without an argument stays in the text as written, and so does a percent sign
  // at the end.
  EXPECT_EQ(Kiro::format("%s and %s, 100%", 1), "1 and %s, 100%");
}

TEST(Assert, NamesTheConditionAndTheFunction) {
  const U8 length = 7;
  EXPECT_STOPS(KIRO_ASSERT(length < 4), "TestBody(): Assertion `length < 4' failed.");
  EXPECT_ASSERTS(KIRO_ASSERT_AS(length < 4, Kiro::concat("len_ >= ", length)), "len_ >= 7");
  EXPECT_STOPS(KIRO_CHECK(length < 4, "fill", " length: ", length), "Failed(length < 4) fill length: 7\n");
  EXPECT_ASSERTS(KIRO_VERIFY(length < 4, "fill"), "\"length < 4\" == nullptr");
}

TEST(Assert, SpacesTheFunctionsReferencesAndPointersAsGccDoes) {
  const struct {
    const char* pretty;
    const char* text;
  } cases[] = {
      {"void Hardware::CdmibMem::rpktIs(const U64 &)", "void Hardware::CdmibMem::rpktIs(const U64&)"},
      {"const Kiro::String &X::name(U64 &&, char *const *) const",
       "const Kiro::String& X::name(U64&&, char* const*) const"},
      {"T &Kiro::Ptr<T>::operator*() const [T = Kiro::Ptr<int> *]",
       "T& Kiro::Ptr<T>::operator*() const [T = Kiro::Ptr<int>*]"},
      {"void f(int (&)[3], void (*)(int), bool) [with T = const char*]",
       "void f(int (&)[3], void (*)(int), bool) [with T = const char*]"},
      {"const Kiro::String& X::name(U64&&, char* const*) const",
       "const Kiro::String& X::name(U64&&, char* const*) const"},
      {"void X::writeByPointer(U8 *) [with auto write = &X::writeReg8]",
       "void X::writeByPointer(U8*) [with auto write = &X::writeReg8]"},
  };
  // Only the space between a type and its mark goes. The one before "(&)" stays, as does the one
  // before "&X", which takes an address. Texts already in that form come back unchanged.
  for (const auto& [pretty, text] : cases) EXPECT_EQ(Kiro::functionText(pretty), text);
}

TEST(Trace, EvaluatesNothingUnlessItsLevelIsOn) {
  Kiro::TraceHandle handle("Sample");
  int evaluated = 0;
  // The increment sits among the macro's arguments, so the counter shows whether they were
  // evaluated.
  const auto traceAt = [&](U32 level) { KIRO_TRACE(handle, level, "line ", ++evaluated); };
  traceAt(8);
  {
    // The mask has one bit for each level: 1 << 8 turns on level 8 and leaves 7 off.
    Testing::TraceCapture traces("Sample", 1 << 8);
    traceAt(8);
    traceAt(7);
    EXPECT_THAT(traces.take(), ElementsAre("line 1"));
  }
  // The capture ended with its block, so level 8 is off again.
  EXPECT_EQ(Testing::allocationsIn([&] { traceAt(8); }), 0u);
  EXPECT_EQ(evaluated, 1);

  Testing::TraceCapture everything("*");
  // A trace that is on does allocate, which shows that the zero above was really measured.
  EXPECT_GT(Testing::allocationsIn([&] { traceAt(0); }), 0u);
  EXPECT_EQ(everything.records().at(0).facility, "Sample");
}

TEST(Log, ARateLimitLetsABurstThroughAndThenOneForEachInterval) {
  Kiro::ManualTime time;
  Testing::LogCapture log;
  const Kiro::LogHandle handle("SAMPLE", 4, "event %d", "", Kiro::NoActionRequired, 10, 2);
  // The events come at 0, 3, 6, 9, 12 and 15. The first two use up the burst of 2, those at 6 and
  // 9 are dropped, the one at 12 passes because an interval of 10 is over, and the one at 15 is
  // dropped.
  for (int event = 0; event < 6; ++event) {
    Kiro::log(handle, event);
    time.advance(3);
  }
  EXPECT_THAT(log.take(), ElementsAre("event 0", "event 1", "event 4"));
}

TEST(Log, OnlyAHandleThatAsksForItEchoes) {
  Testing::LogCapture log;
  testing::internal::CaptureStderr();
  for (const bool echo : {false, true}) {
    Kiro::log(Kiro::LogHandle("SAMPLE", 4, "echo %d", "", Kiro::NoActionRequired, 0, 1, echo), echo);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "SAMPLE: echo 1\n");
  EXPECT_THAT(log.take(), ElementsAre("echo 0", "echo 1"));
}

TEST(Skimlog, KeepsTheLatestMessages) {
  // The loop puts one message more than is kept, so "message 0" falls out, along with whatever was
  // there before.
  for (size_t number = 0; number <= Skimlog::capacity; ++number) Skimlog::put("message ", number);
  EXPECT_EQ(Skimlog::recent().size(), Skimlog::capacity);
  EXPECT_EQ(Skimlog::recent().front().text, "message 1");
}

}  // namespace
