#include "support/Compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace Bench {
namespace {

// How long one repetition of a side runs, and how many repetitions each side has. Short repetitions are
// more often left alone by the machine's other work; the fastest of many is what the code itself costs.
constexpr double repetitionSeconds = 0.01;
constexpr int repetitions = 30;

struct Side {
  std::string name;
  Function function;
  benchmark::internal::Benchmark* registered;
  benchmark::IterationCount iterations = 0;
  double fastest = INFINITY;  // nanoseconds for each item, or for each iteration where none are counted
  bool failed = false;
};

struct Comparison {
  std::string name;
  Side library, baseline;
};

struct Goal {
  std::string name;
  double limit;
  std::function<double()> measure;
};

std::vector<Goal>& goals() {
  static std::vector<Goal> all;
  return all;
}

// In the order in which they were declared, each side under its own name, NAME/library or NAME/baseline.
// Each stays where it was made, since its goal reads it there.
std::vector<std::unique_ptr<Comparison>>& comparisons() {
  static std::vector<std::unique_ptr<Comparison>> all;
  return all;
}

// The outcome of the run that Google Benchmark ran last.
class LastRun : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      failed = run.error_occurred;
      if (failed) std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
      const auto rate = run.counters.find("items_per_second");
      nanoseconds = rate == run.counters.end() ? run.GetAdjustedCPUTime() : 1e9 / rate->second.value;
      seconds = run.real_accumulated_time;
    }
  }

  void clear() {
    nanoseconds = NAN;
    seconds = 0;
    failed = false;
  }

  double nanoseconds = NAN;  // of processor time, for each item or iteration
  double seconds = 0;        // that the repetition took
  bool failed = false;
} lastRun;

// Only that benchmark's name matches, to which its fixed iterations are added.
std::string exactly(const std::string& name) {
  std::string pattern = "^";
  for (const char c : name) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "/iterations:[0-9]+$";
}

void runOnce(Side& side, benchmark::IterationCount iterations) {
  side.registered->Iterations(iterations);
  lastRun.clear();
  if (benchmark::RunSpecifiedBenchmarks(&lastRun, exactly(side.name)) != 1 || lastRun.failed) {
    side.failed = true;
    return;
  }
  side.fastest = std::min(side.fastest, lastRun.nanoseconds);
}

// Finds the iterations that take about one repetition's time: from one, growing, until a run is long enough
// to tell, and then once more with the iterations that it gave, since the machine may have slowed that one
// run. A second run faster by half again gives its own iterations and is checked in turn.
void calibrate(Side& side) {
  benchmark::IterationCount iterations = 1, found = 0;
  for (int checks = 0; checks < 4;) {
    runOnce(side, iterations);
    if (side.failed) return;
    const double seconds = std::max(lastRun.seconds, 1e-9);
    const double wanted = double(iterations) * repetitionSeconds / seconds;
    if (seconds >= repetitionSeconds / 4) {
      const auto estimate = std::max<benchmark::IterationCount>(1, benchmark::IterationCount(wanted));
      if (found != 0 && estimate <= found * 3 / 2) break;
      found = iterations = estimate;
      ++checks;
      continue;
    }
    iterations = std::max(iterations + 1, benchmark::IterationCount(std::min(wanted, 100.0 * iterations)));
  }
  side.iterations = found;
}

double ratio(const Comparison& comparison) {
  if (comparison.library.failed || comparison.baseline.failed) return NAN;
  return comparison.library.fastest / comparison.baseline.fastest;
}

}  // namespace

Compare::Compare(const std::string& name, double goal, const Function& library, const Function& baseline) {
  const auto registered = [&](const std::string& side, const Function& function) {
    return Side{name + side, function, benchmark::RegisterBenchmark((name + side).c_str(), function)};
  };
  Comparison& comparison = *comparisons().emplace_back(
      new Comparison{name, registered("/library", library), registered("/baseline", baseline)});
  goals().push_back({name, goal, [&comparison] { return ratio(comparison); }});
}

Figure::Figure(const std::string& name, double goal, std::function<double()> measure) {
  goals().push_back({name, goal, std::move(measure)});
}

namespace {

// Runs one side of a comparison, NAME/library or NAME/baseline, for that many iterations alone, and prints
// the items that it processed: each iteration's count, or the iterations where it counts none. A program
// that has no such side prints nothing, since a program may be two processes that hold different ones.
int work(char* program, const std::string& name, benchmark::IterationCount iterations) {
  const Side* found = nullptr;
  for (const auto& comparison : comparisons()) {
    for (const Side* side : {&comparison->library, &comparison->baseline})
      if (side->name == name) found = side;
  }
  if (!found) return 0;
  benchmark::IterationCount items = 0;
  benchmark::RegisterBenchmark("work", [&](benchmark::State& state) {
    found->function(state);
    items = state.items_processed() ? state.items_processed() : state.iterations();
  })->Iterations(iterations);
  char* arguments[] = {program};
  int count = 1;
  benchmark::Initialize(&count, arguments);
  benchmark::RunSpecifiedBenchmarks(&lastRun, "^work/");
  std::printf("%lld\n", static_cast<long long>(items));
  return 0;
}

// Each side is timed in many short repetitions of the same iterations, the two sides of a comparison one
// after the other, the one first and then the other, so that both meet the machine as it is at that moment.
// A ratio is of the fastest repetition of each side.
void compareAll() {
  for (const auto& comparison : comparisons()) {
    calibrate(comparison->library);
    calibrate(comparison->baseline);
  }
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    for (const auto& comparison : comparisons()) {
      Side* first = &comparison->library;
      Side* second = &comparison->baseline;
      if (repetition % 2) std::swap(first, second);
      for (Side* side : {first, second})
        if (!side->failed) runOnce(*side, side->iterations);
    }
  }
}

}  // namespace
}  // namespace Bench

// With `--work SIDE ITERATIONS`, the program does what ./dev work counts: see Bench::work. Otherwise it takes
// no arguments, and prints each figure beside its goal.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--work")
    return Bench::work(argv[0], argv[2], std::stoll(argv[3]));
  int count = 1;
  benchmark::Initialize(&count, argv);
  Bench::compareAll();

  for (const auto& [name, limit, measure] : Bench::goals()) {
    const double figure = measure();
    std::printf("%-44s %8.2f %6g  %s\n", name.c_str(), figure, limit, figure <= limit ? "ok" : "short");
  }
}
