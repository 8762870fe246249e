// The sweep that the areas' letting-go tests stand on: it must find each way of not holding what is used
// after a call out, on the road where it shows.
#include <gtest/gtest-spi.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/kiro/PtrInterface.h"
#include "platform/kiro/Trace.h"
#include "support/Sweep.h"

namespace {

constinit Kiro::TraceHandle traceHandle("SweepTest");

// How the work holds the object across its trace and its hook.
enum class Holds { always, never, whenItsTraceMayRun, whenAnotherLevelMayRun };

// Traces, calls a hook, then says whether it still had itself, without touching itself once it ended.
class Worker : public Kiro::PtrInterface {
 public:
  explicit Worker(Holds holds) : holds_(holds) { ended = false; }
  ~Worker() override { ended = true; }

  std::string work() {
    std::optional<Hold> self;
    if (holds_ == Holds::always) self.emplace(*this);
    if (holds_ == Holds::whenItsTraceMayRun) self.emplace(*this, traceHandle.mayBeEnabled(3));
    if (holds_ == Holds::whenAnotherLevelMayRun) self.emplace(*this, traceHandle.mayBeEnabled(5));
    KIRO_TRACE(traceHandle, 3, "work");
    Testing::callOut();
    return ended ? "used after it ended" : "worked";
  }

  static inline bool ended = false;

 private:
  const Holds holds_;
};

struct Case {
  const char* name;
  Holds holds;
  bool letsGo;
  // The roads on which the sweep fails, in the order it takes them; none for a sound operation.
  std::vector<std::string> failures;
};

const Case cases[] = {
    {"holds", Holds::always, true, {}},
    {"holds nothing",
     Holds::never,
     true,
     {"every trace level on, letting go at point 1", "every trace level on, letting go at point 2",
      "with only its level on", "with traces off, letting go at point 1"}},
    {"holds only where its trace may run, which is not its one call out",
     Holds::whenItsTraceMayRun,
     true,
     {"with traces off, letting go at point 1"}},
    {"holds where another level may run",
     Holds::whenAnotherLevelMayRun,
     true,
     {"with only its level on", "with traces off, letting go at point 1"}},
};

struct SweepTest : testing::TestWithParam<Case> {};

TEST_P(SweepTest, FailsOnEachRoadWhereTheOperationUsesWhatWasLetGo) {
  const Case& each = GetParam();
  const Testing::Line line{"work", [&each](Testing::Scene& scene) {
                             Worker* const worker = scene.hold(Kiro::make<Worker>(each.holds));
                             scene.operation = [worker] { return worker->work(); };
                           }};
  testing::TestPartResultArray failures;
  size_t visited = 0;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    visited = Testing::sweep(line);
  }
  // A trace and a hook with every level on, the trace with its own, the hook with traces off.
  EXPECT_EQ(visited, 4u);
  ASSERT_EQ(size_t(failures.size()), each.failures.size());
  for (size_t index = 0; index < each.failures.size(); ++index) {
    const std::string said = failures.GetTestPartResult(int(index)).message();
    EXPECT_NE(said.find(each.failures[index]), std::string::npos) << said;
    EXPECT_NE(said.find("used after it ended"), std::string::npos) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Holding, SweepTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.name;
                           std::erase_if(name, [](char c) { return !std::isalnum(U8(c)); });
                           return name;
                         });

// The failures of sweeping the line, with the points that it visited.
std::pair<std::vector<std::string>, size_t> sweptFailures(const Testing::Line& line) {
  testing::TestPartResultArray failures;
  size_t visited = 0;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    visited = Testing::sweep(line);
  }
  std::vector<std::string> said;
  for (int index = 0; index < failures.size(); ++index)
    said.push_back(failures.GetTestPartResult(index).message());
  return {said, visited};
}

TEST(SweepTest, FailsALineThatVisitsNoPointUnlessItSaysWhyItMakesNoCallOut) {
  const auto quiet = [](Testing::Scene& scene) { scene.operation = [] { return std::string("done"); }; };
  const auto [unmarked, none] = sweptFailures({"quiet", quiet});
  EXPECT_EQ(none, 0u);
  ASSERT_EQ(unmarked.size(), 1u);
  EXPECT_NE(unmarked[0].find("visits no point"), std::string::npos) << unmarked[0];
  EXPECT_TRUE(sweptFailures({"quiet", quiet, "it only returns a text"}).first.empty());

  const auto [marked, visited] = sweptFailures({"work",
                                                [](Testing::Scene& scene) {
                                                  Worker* const worker =
                                                      scene.hold(Kiro::make<Worker>(Holds::always));
                                                  scene.operation = [worker] { return worker->work(); };
                                                },
                                                "said to make none"});
  EXPECT_EQ(visited, 4u);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_NE(marked[0].find("marked as making no call out (said to make none)"), std::string::npos)
      << marked[0];
}

// A part that a whole holds by count, and whose end the test sees without reading it.
struct Part : Kiro::PtrInterface {
  Part() { live.insert(this); }
  ~Part() override { live.erase(this); }
  static inline std::set<const Part*> live;
};

// Calls a hook, holding itself, and then uses its part, which it keeps either held or by plain reference. It
// notes a use of a part that has ended, which the sanitized builds would stop at.
class Whole : public Kiro::PtrInterface {
 public:
  explicit Whole(bool holdsPart) : holdsPart_(holdsPart) {}

  std::string use() {
    const Hold self(*this);
    const Kiro::Ptr<Part> held = holdsPart_ ? part_ : nullptr;
    const Part& part = *part_;
    Testing::callOut();
    usedAfterItEnded = usedAfterItEnded || !Part::live.count(&part);
    return "used";
  }
  void partIs(Kiro::Ptr<Part> part) { part_ = std::move(part); }

  static inline bool usedAfterItEnded = false;

 private:
  const bool holdsPart_;
  Kiro::Ptr<Part> part_ = Kiro::make<Part>();
};

TEST(SweepTest, ReplacesWhatTheObjectHoldsAtThePointBeforeLettingGo) {
  for (const bool holdsPart : {true, false}) {
    Whole::usedAfterItEnded = false;
    std::string replaced;
    const auto [failures, visited] =
        sweptFailures({"use", [holdsPart, &replaced](Testing::Scene& scene) {
                         Whole* const whole = scene.hold(Kiro::make<Whole>(holdsPart));
                         scene.replacing([whole, &replaced] {
                           replaced += Part::live.size() == 1 ? "replaced " : "replaced after letting go ";
                           whole->partIs(Kiro::make<Part>());
                         });
                         scene.operation = [whole] { return whole->use(); };
                       }});
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(visited, 2u);
    // Letting go alone leaves the part to the whole, which holds itself: only replacing ends it.
    EXPECT_EQ(replaced, "replaced replaced ") << "once at the point on each road, before letting go";
    EXPECT_EQ(Whole::usedAfterItEnded, !holdsPart);
  }
}

#ifdef __SANITIZE_ADDRESS__
// Only the sanitized builds give every block back to the heap, where the sweep sees it end.
TEST(SweepTest, FailsWhereTheTestKeepsAReferenceThatItShouldLetGo) {
  const Testing::Line line{"work", [](Testing::Scene& scene) {
                             const auto& kept =
                                 scene.make<Kiro::Ptr<Worker>>(Kiro::make<Worker>(Holds::never));
                             Worker* const worker = scene.hold(kept);
                             scene.operation = [worker] { return worker->work(); };
                           }};
  testing::TestPartResultArray failures;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    Testing::sweep(line);
  }
  ASSERT_EQ(failures.size(), 4);
  for (int index = 0; index < failures.size(); ++index)
    EXPECT_NE(std::string(failures.GetTestPartResult(index).message()).find("did not end"),
              std::string::npos);
}
#endif

}  // namespace
