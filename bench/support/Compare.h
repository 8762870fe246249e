// Speed goals, each a ratio between two Google Benchmark functions of the same run.
//
//   const Bench::Compare lookUp("runtime/look-up", 1.5, collectionLookUp, unorderedMapLookUp);
//
// Each comparison runs in a process of its own, forked before anything is timed. Each side runs in many
// short repetitions of a fixed number of iterations, the two sides of a comparison by turns, and the ratio
// is of their fastest repetitions, the runs that find the iterations left out: of the processor time per
// iteration or, where a function calls SetItemsProcessed(), per item. A figure is measured in a process of
// its own too. `bench_<area> PREFIX` runs only the goals whose names start with PREFIX. Run as
// `bench_<area> --work NAME/library ITERATIONS` (or NAME/baseline), a program runs only that side of the
// comparison, for ./dev work to count its instructions.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace Bench {

using Function = std::function<void(benchmark::State&)>;

struct Compare {
  Compare(const std::string& name, double goal, const Function& library, const Function& baseline);
};

// A goal that is no ratio of times, such as a size.
struct Figure {
  Figure(const std::string& name, double goal, std::function<double()> measure);
};

// Whether a check holds, run in a process of its own: what it makes and lets go of leaves the heap of the
// process that times as it was.
bool holdsApart(const std::function<bool()>& check);

// The trace level that a hand-written baseline tests where the library tests its own: none is enabled.
inline int traceLevel = 0;

// The value, with the compiler made to forget it.
template <class T>
T opaque(T value) {
  asm volatile("" : "+m"(value) : : "memory");
  return value;
}

}  // namespace Bench

// A hand-written baseline that stays a call, about which the caller is optimised knowing nothing.
// Where the compiler lacks that attribute, it is at least never inlined.
#if __has_cpp_attribute(gnu::noipa)
#define BENCH_OUT_OF_LINE [[gnu::noipa]]
#else
#define BENCH_OUT_OF_LINE [[gnu::noinline]]
#endif
