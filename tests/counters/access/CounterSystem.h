// A small system with its own shared memory, and the counter engine's side of the raw segments.
#pragma once

#include <fstream>

#include "brontel/counters/AclCounterAccessor.h"
#include "platform/chip/SystemDescription.h"
#include "sim/counters/ChildProcess.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace Testing {

using namespace Hardware::Zodo;

inline constexpr U64 carry = U64(1) << 32;
inline constexpr FapId chip0{0}, chip1{1}, chip2{2};
inline constexpr LocalCoreId core0{0}, core1{1}, core2{2};
inline constexpr Counters::CrpsSource pmf{Counters::irpp_, 0};

// Chips 0 and 2 have two cores. Chip 1 has one, and fewer entries on it.
struct CounterWorld {
  static U32 entries(FapRevMajor revision, Counters::CrpsSource source = pmf) {
    return CrpsCounters::crpsCountersFactory(revision)->sourceMaxNumEntries(source);
  }
  std::string segmentPath(const std::string& name) const {
    return root.path() + "/ZodoQueueCounters/" + name;
  }

  // These go through the file, so they share no mistake with the library about names or offsets.
  void poke(const std::string& segment, U32 word, std::vector<U64> values) const {
    std::fstream file(segmentPath(segment));
    ASSERT_TRUE(file.seekp(word * 8).write(reinterpret_cast<char*>(values.data()), values.size() * 8))
        << segment;
  }
  std::vector<U64> peek(const std::string& segment, U32 word, U32 count) const {
    std::vector<U64> values(count);
    std::ifstream file(segmentPath(segment));
    EXPECT_TRUE(file.seekg(word * 8).read(reinterpret_cast<char*>(values.data()), count * 8)) << segment;
    return values;
  }

  Sim::TemporaryShmemRoot root;
  Kiro::Ptr<CounterEngineStatus> engine = counterEngineStatusFactory();
  Kiro::Ptr<Status> status = describeSystem({{0, FapRevision::fapRevJericho()},
                                             {1, FapRevision::fapRevQumranAx()},
                                             {2, FapRevision::fapRevJericho()}});
};

struct CounterSystem : testing::Test, CounterWorld {};

// Another process writes counts as fast as it can, back and forth across the 32-bit carry, while this
// one reads them. Half of one value with half of the other would be neither.
inline void expectNoTearing(const std::function<void(U64)>& write, const std::function<U64()>& read) {
  write(carry);
  Sim::ChildProcess writer([&] {
    for (U32 turn = 0;; ++turn) write(carry - turn % 2);
  });
  U64 last = carry;
  for (U32 reads = 1, changes = 0; reads < 200000 || changes < 200; ++reads) {
    const U64 value = read();
    if (value != carry && value != carry - 1) FAIL() << "torn: " << Kiro::hex(value);
    if (reads % 1000 == 0 && !writer.running()) FAIL() << "the writer died";
    changes += std::exchange(last, value) != value;
  }
}

}  // namespace Testing
