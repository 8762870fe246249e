#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "brontel/counters/AclCounterAccessor.h"
#include "platform/chip/SystemDescription.h"
#include "platform/toggle/Toggle.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Compare.h"

namespace {

using namespace Hardware::Zodo;
using Bench::opaque;
using benchmark::DoNotOptimize;
using benchmark::State;

constexpr auto feature = FlexCounters::AclIngress_;
constexpr U32 entriesRead = 16;
constexpr U32 entriesCleared = 16384;

// The accessor's path is chosen once in a process, so a child measures the one and then this the other.
std::string choosePath() {
  const pid_t child = fork();
  int status = 0;
  if (child < 0 || (child > 0 && (waitpid(child, &status, 0) != child || status != 0))) std::exit(1);
  toggleStateIs("ZodoAclCountersPlumo", child != 0);
  return child != 0 ? "counters/tables/" : "counters/stores/";
}

template <U32 chips>
AclCounterAccessor& accessor() {
  static const Sim::TemporaryShmemRoot root;
  static const auto mounted = [] {
    const auto status = describeSystem({});
    for (U32 chip = 0; chip < chips; ++chip) addChip(*status, {chip, FapRevision::fapRevJericho()});
    setenv("SIMULATION_VMID", "1", true);  // so that the current tables are sized
    auto made = aclCounterAccessorFactory("", counterEngineStatusFactory(), status);
    made->doMountFeatureMem(Corvane::entityManagerFactory(), {{Counters::irpp_, 0}, fapTypeJericho_}, feature,
                            chips, true);
    return made;
  }();
  return *mounted;
}

template <U32 chips>
void readCounter(State& state) {
  AclCounterAccessor& counters = accessor<chips>();
  U32 next = 0;
  for (auto _ : state) {
    // Two chips take turns, so that only the number that are mounted differs between the runs.
    const FapId chip(++next % 2 * (chips - 1));
    DoNotOptimize(counters.readCounter(chip, LocalCoreId(1), next % entriesRead, feature, true));
  }
}

BENCH_OUT_OF_LINE CounterEntry subtract(const U64* current, const U64* snapshot, U32 index) {
  return {current[2 * index] - snapshot[2 * index], current[2 * index + 1] - snapshot[2 * index + 1]};
}

void fourLoads(State& state) {
  const std::vector<U64> current(2 * entriesRead), snapshot(2 * entriesRead);
  U32 next = 0;
  for (auto _ : state) DoNotOptimize(subtract(current.data(), snapshot.data(), ++next % entriesRead));
}

void clearCounters(State& state) {
  AclCounterAccessor& counters = accessor<2>();
  for (auto _ : state) counters.clearCounters(FapId(0), LocalCoreId(1), feature, 0, entriesCleared);
}

// Two buffers of this size that each start a fresh page put memcpy on a path ten times slower than a
// plain loop, so the copy goes to a cache line past the page offset that it comes from.
void copyBytes(State& state) {
  constexpr size_t words = 2 * entriesCleared;
  constexpr size_t pastThePageOffset = 64 / sizeof(U64);
  std::vector<U64> buffers(2 * words + pastThePageOffset, 1);
  const U64* current = buffers.data();
  U64* snapshot = buffers.data() + words + pastThePageOffset;
  for (auto _ : state) {
    std::memcpy(opaque(snapshot), opaque(current), opaque(words * sizeof(U64)));
    benchmark::ClobberMemory();
  }
}

const std::string path = choosePath();
const Bench::Compare oneCore(path + "read", 10, readCounter<2>, fourLoads);
const Bench::Compare manyChips(path + "read with 128 chips", 1.5, readCounter<128>, readCounter<2>);
const Bench::Compare largeRange(path + "clear", 3, clearCounters, copyBytes);

}  // namespace
