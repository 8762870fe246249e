#include "support/Compare.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace Bench {
namespace {

struct Goal {
  std::string name;
  double limit;
  std::function<double()> measure;
};

std::vector<Goal>& goals() {
  static std::vector<Goal> all;
  return all;
}

std::map<std::string, Function>& sides() {
  static std::map<std::string, Function> all;
  return all;
}

class Medians : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred)
        std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
      if (run.aggregate_name != "median") continue;
      const auto rate = run.counters.find("items_per_second");
      nanoseconds_[run.run_name.function_name] =
          rate == run.counters.end() ? run.GetAdjustedCPUTime() : 1e9 / rate->second.value;
    }
  }

  double nanoseconds(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? NAN : found->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
} medians;

}  // namespace

Compare::Compare(const std::string& name, double goal, const Function& library, const Function& baseline) {
  benchmark::RegisterBenchmark((name + "/library").c_str(), library);
  benchmark::RegisterBenchmark((name + "/baseline").c_str(), baseline);
  sides().emplace(name + "/library", library);
  sides().emplace(name + "/baseline", baseline);
  goals().push_back({name, goal, [name] {
                       return medians.nanoseconds(name + "/library") /
                              medians.nanoseconds(name + "/baseline");
                     }});
}

Figure::Figure(const std::string& name, double goal, std::function<double()> measure) {
  goals().push_back({name, goal, std::move(measure)});
}

namespace {

// Runs one side of a comparison, NAME/library or NAME/baseline, for that many iterations alone, and prints
// the items that it processed: each iteration's count, or the iterations where it counts none. A program
// that has no such side prints nothing, since a program may be two processes that hold different ones.
int work(char* program, const std::string& name, benchmark::IterationCount iterations) {
  const auto found = sides().find(name);
  if (found == sides().end()) return 0;
  benchmark::IterationCount items = 0;
  benchmark::RegisterBenchmark("work", [&](benchmark::State& state) {
    found->second(state);
    items = state.items_processed() ? state.items_processed() : state.iterations();
  })->Iterations(iterations);
  std::string filter = "--benchmark_filter=^work/";
  char* arguments[] = {program, filter.data()};
  int count = 2;
  benchmark::Initialize(&count, arguments);
  benchmark::RunSpecifiedBenchmarks(&medians);
  std::printf("%lld\n", static_cast<long long>(items));
  return 0;
}

}  // namespace
}  // namespace Bench

// Google Benchmark's own flags may follow; they override these. With `--work SIDE ITERATIONS`, the program
// does what ./dev work counts: see Bench::work.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--work")
    return Bench::work(argv[0], argv[2], std::stoll(argv[3]));
  std::string defaults[] = {"--benchmark_repetitions=9", "--benchmark_min_time=0.05",
                            "--benchmark_enable_random_interleaving=true"};
  std::vector<char*> arguments(argv, argv + argc);
  for (std::string& flag : defaults) arguments.insert(arguments.begin() + 1, flag.data());
  int count = int(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  benchmark::RunSpecifiedBenchmarks(&Bench::medians);

  for (const auto& [name, limit, measure] : Bench::goals()) {
    const double figure = measure();
    std::printf("%-44s %8.2f %6g  %s\n", name.c_str(), figure, limit, figure <= limit ? "ok" : "short");
  }
}
