#include "support/Compare.h"

#include <alloca.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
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

// A comparison's ratio, which its process has timed, or a figure, which is measured in a process of its own.
struct Goal {
  std::string name;
  double limit;
  const Comparison* comparison;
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

// Times one repetition. Only a counted one may give the side its fastest.
void runOnce(Side& side, benchmark::IterationCount iterations, bool counted) {
  side.registered->Iterations(iterations);
  lastRun.clear();
  if (benchmark::RunSpecifiedBenchmarks(&lastRun, exactly(side.name)) != 1 || lastRun.failed) {
    side.failed = true;
    return;
  }
  if (counted) side.fastest = std::min(side.fastest, lastRun.nanoseconds);
}

// Finds the iterations that take about one repetition's time: from one, growing, until a run is long enough
// to tell, and then once more with the iterations that it gave, since the machine may have slowed that one
// run. A second run faster by half again gives its own iterations and is checked in turn. None of these
// runs counts: the first of a side meets a cold cache and a heap that its set-up has yet to shape.
void calibrate(Side& side) {
  benchmark::IterationCount iterations = 1, found = 0;
  for (int checks = 0; checks < 4;) {
    runOnce(side, iterations, false);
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
  goals().push_back({name, goal, &comparison, {}});
}

Figure::Figure(const std::string& name, double goal, std::function<double()> measure) {
  goals().push_back({name, goal, nullptr, std::move(measure)});
}

namespace {

// Whether the program runs one side for callgrind to count. A process that a check forks would then count
// again what the program had done before it, so the checks run in the program itself, where what they do
// is the same in each of the two runs and cancels out.
bool counting = false;

// Runs one side of a comparison, NAME/library or NAME/baseline, for that many iterations alone, and prints
// the items that it processed: each iteration's count, or the iterations where it counts none. A program
// that has no such side prints nothing, since a program may be two processes that hold different ones.
int work(char* program, const std::string& name, benchmark::IterationCount iterations) {
  counting = true;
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

// The whole of a value, through a pipe. False if the other end has gone, which the program hears of by
// that alone: it ignores SIGPIPE.
template <class Value>
bool send(int pipe, const Value& value) {
  const char* bytes = reinterpret_cast<const char*>(&value);
  for (size_t sent = 0; sent < sizeof value;) {
    const ssize_t done = ::write(pipe, bytes + sent, sizeof value - sent);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    sent += size_t(done);
  }
  return true;
}
template <class Value>
bool receive(int pipe, Value& value) {
  char* bytes = reinterpret_cast<char*>(&value);
  for (size_t received = 0; received < sizeof value;) {
    const ssize_t done = ::read(pipe, bytes + received, sizeof value - received);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    received += size_t(done);
  }
  return true;
}

// A process forked from the program before anything was timed, which does one job for it: so what one
// comparison leaves behind (a heap that its large set-up has churned, allocators' free lists, pages) meets
// no other. It reads its steps from one pipe and answers on the other.
class Process {
 public:
  explicit Process(const std::function<void(int steps, int answers)>& job) {
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) fail("pipe");
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
      // So that each process's pipes end when that process and the program let go of them.
      for (const int end : openEnds()) ::close(end);
      openEnds().clear();
      ::close(down[1]);
      ::close(up[0]);
      job(down[0], up[1]);
      std::fflush(nullptr);
      std::exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    steps_ = down[1];
    answers_ = up[0];
    openEnds().push_back(steps_);
    openEnds().push_back(answers_);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  template <class Step>
  bool tell(const Step& step) const {
    return send(steps_, step);
  }
  template <class Answer>
  bool hear(Answer& answer) const {
    return receive(answers_, answer);
  }

  // Waits for it to leave. False, having said why, if it did not leave well.
  bool end(const std::string& name) {
    for (const int end : {steps_, answers_}) {
      ::close(end);
      std::erase(openEnds(), end);
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFSIGNALED(status))
      std::fprintf(stderr, "%s: its process ended by signal %d\n", name.c_str(), WTERMSIG(status));
    else
      std::fprintf(stderr, "%s: its process ended with %d\n", name.c_str(), WEXITSTATUS(status));
    return false;
  }

 private:
  [[noreturn]] static void fail(const char* call) {
    std::perror(call);
    std::exit(1);
  }
  // The program's ends of every process's pipes.
  static std::vector<int>& openEnds() {
    static std::vector<int> all;
    return all;
  }

  pid_t pid_ = -1;
  int steps_ = -1, answers_ = -1;
};

// The steps that a comparison's process takes: calibrate, a repetition (0, 1, ...), and finish, where it
// answers with what it found.
constexpr int calibrateStep = -1, finishStep = -2;

struct Outcome {
  double library = NAN, baseline = NAN;
  bool libraryFailed = true, baselineFailed = true;
};

// Where in its page a repetition's stack starts. A process's stack starts at a random place in its page, and
// where a hot loop's stack slots then fall against its data at the same place of another page decides
// whether a load waits for a store that it only seems to depend on. So that no process hangs on that draw,
// each repetition moves the stack to the next of evenly spaced places, the same places in every process,
// and both sides meet each place in turn.
constexpr uintptr_t pageBytes = 4096;
uintptr_t stackPlace(int repetition) {
  return uintptr_t(repetition) * pageBytes / repetitions & ~uintptr_t(15);
}

[[gnu::noinline]] void atStackPlace(uintptr_t place, const std::function<void()>& run) {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  char* const moved = static_cast<char*>(alloca((here - place) % pageBytes + 1));
  asm volatile("" : : "r"(moved) : "memory");
  run();
}

// The processors that the program may run on. A process tends to stay on one, and on a shared machine some
// are slower than others for minutes on end: pinned to each in turn, a comparison ran half again as slow on
// two processors of fifteen, run after run, its two sides not alike, so the processor that a process
// happened to have set its ratio. So each repetition runs on the next processor in turn, both sides of it
// on the same one, and each side's timed run there follows an untimed quarter of it, which brings its code
// and data into that processor's caches.
std::vector<int> processors() {
  cpu_set_t set;
  std::vector<int> all;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return all;
  for (int processor = 0; processor < CPU_SETSIZE; ++processor)
    if (CPU_ISSET(processor, &set)) all.push_back(processor);
  return all;
}

void moveTo(int processor) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(processor, &set);
  sched_setaffinity(0, sizeof set, &set);
}

void serve(Comparison& comparison, int steps, int answers) {
  const std::vector<int> turns = processors();
  Side& library = comparison.library;
  Side& baseline = comparison.baseline;
  for (int step = 0; receive(steps, step);) {
    if (step == finishStep) {
      send(answers, Outcome{library.fastest, baseline.fastest, library.failed, baseline.failed});
      return;
    }
    if (step == calibrateStep) {
      calibrate(library);
      calibrate(baseline);
    } else {
      Side* first = &library;
      Side* second = &baseline;
      if (step % 2) std::swap(first, second);
      if (!turns.empty()) moveTo(turns[size_t(step) % turns.size()]);
      atStackPlace(stackPlace(step), [&] {
        for (Side* side : {first, second}) {
          if (!side->failed)
            runOnce(*side, std::max<benchmark::IterationCount>(1, side->iterations / 4), false);
          if (!side->failed) runOnce(*side, side->iterations, true);
        }
      });
    }
    if (!send(answers, step)) return;
  }
}

// Each comparison runs in a process of its own. Each side is timed in many short repetitions of the same
// iterations, the two sides of a comparison one after the other, the one first and then the other, so that
// both meet the machine as it is at that moment; every comparison takes its turn before any has its next
// repetition, so that each one's are spread over the whole run. A ratio is of the fastest repetition of
// each side.
void compareAll(const std::string& prefix) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::unique_ptr<Process>> processes;
  std::vector<Comparison*> compared;
  for (const auto& comparison : comparisons()) {
    if (!comparison->name.starts_with(prefix)) continue;
    Comparison& served = *compared.emplace_back(comparison.get());
    processes.push_back(
        std::make_unique<Process>([&served](int steps, int answers) { serve(served, steps, answers); }));
  }
  std::vector<bool> going(processes.size(), true);
  for (int step = calibrateStep; step < repetitions; ++step) {
    for (size_t at = 0; at < processes.size(); ++at) {
      int answer = 0;
      going[at] = going[at] && processes[at]->tell(step) && processes[at]->hear(answer) && answer == step;
    }
  }
  for (size_t at = 0; at < processes.size(); ++at) {
    Comparison& comparison = *compared[at];
    Outcome outcome;
    if (going[at] && processes[at]->tell(finishStep)) processes[at]->hear(outcome);
    const bool ended = processes[at]->end(comparison.name);
    comparison.library.fastest = outcome.library;
    comparison.baseline.fastest = outcome.baseline;
    comparison.library.failed = outcome.libraryFailed || !ended;
    comparison.baseline.failed = outcome.baselineFailed || !ended;
  }
}

}  // namespace

bool holdsApart(const std::function<bool()>& check) {
  if (counting) return check();
  Process process([&check](int, int answers) { send(answers, check()); });
  bool holds = false;
  return process.hear(holds) && process.end("a check") && holds;
}

namespace {

// A figure, measured in a process of its own.
double measureAlone(const Goal& goal) {
  Process process([&goal](int, int answers) { send(answers, goal.measure()); });
  double figure = NAN;
  if (!process.hear(figure)) figure = NAN;
  return process.end(goal.name) ? figure : NAN;
}

}  // namespace
}  // namespace Bench

// With `--work SIDE ITERATIONS`, the program does what ./dev work counts: see Bench::work. Otherwise it
// prints each figure beside its goal, of every goal or of those whose names start with its one argument, and
// a comparison's fastest nanoseconds for each item of the library and of the baseline. A filter that
// matches no goal, or any other argument, is refused, so that a typo cannot pass for a run.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--work")
    return Bench::work(argv[0], argv[2], std::stoll(argv[3]));
  const std::string prefix = argc == 2 ? argv[1] : "";
  if (argc > 2 || prefix.starts_with("-")) {
    std::fprintf(
        stderr,
        "usage: %s [START]\n"
        "  compares the library's speed with hand-written code, for the goals whose names start with "
        "START (default: all)\n",
        argv[0]);
    return 2;
  }
  const auto& goals = Bench::goals();
  if (std::none_of(goals.begin(), goals.end(),
                   [&prefix](const Bench::Goal& goal) { return goal.name.starts_with(prefix); })) {
    std::fprintf(stderr, "%s: no goal's name starts with '%s'; the goals are:\n", argv[0], prefix.c_str());
    for (const Bench::Goal& goal : goals) std::fprintf(stderr, "  %s\n", goal.name.c_str());
    return 2;
  }
  int count = 1;
  benchmark::Initialize(&count, argv);
  Bench::compareAll(prefix);

  std::printf("%-44s %8s %6s  %-5s %10s %10s\n", "name", "figure", "goal", "", "library ns", "plain ns");
  for (const Bench::Goal& goal : goals) {
    if (!goal.name.starts_with(prefix)) continue;
    const double figure = goal.comparison ? Bench::ratio(*goal.comparison) : Bench::measureAlone(goal);
    const char* verdict = figure <= goal.limit ? "ok" : "short";
    std::printf("%-44s %8.2f %6g  ", goal.name.c_str(), figure, goal.limit);
    if (goal.comparison) {
      std::printf("%-5s %10.2f %10.2f\n", verdict, goal.comparison->library.fastest,
                  goal.comparison->baseline.fastest);
    } else {
      std::printf("%s\n", verdict);
    }
  }
}
