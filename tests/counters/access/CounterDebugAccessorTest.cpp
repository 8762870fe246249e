/*
 * Checks the accessor that looks up a debug counter by name and reads it from the chip's shared
 * memory. The name leads through the descriptor directory of the chip's revision to an index in
 * that memory, which a child process fills. The accessor keeps its attachment between reads, so
 * one test replaces the memory to see when it attaches anew. The other breaks the conditions for a
 * read one by one.
 */
#include "brontel/counters/CounterDebugAccessor.h"

#include <filesystem>

#include "platform/chip/SystemDescription.h"
#include "platform/kiro/Type.h"
#include "sim/counters/ChildProcess.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace {

using namespace Hardware::Zodo;
using namespace Trimo::Counters;
using namespace ZodoCounters;
using testing::ElementsAre;

struct DebugCounters : testing::Test {
  // What a successful read needs: a valid port map, a directory that is marked valid and has a
  // version other than 0, and a descriptor within the number of counters. Index 7 is the last of
  // 8.
  DebugCounters() {
    status->portMapValidIs(true);
    descriptors->descDirIs(FapRevision::fapRevJericho(), descDir);
    descDir->validIs(true);
    descDir->versionNumberIs(1);
    descDir->numCountersIs(8);
    descDir->counterDescriptorIs("drops", CounterDescriptor(7));
  }
  void publish(U64 drops) const {
    const auto write = [&] {
      ShmemManager("ZodoDebugCounters", chip, 8, FileMode::readWrite_).counterIs("", 7, drops);
    };
    EXPECT_TRUE(Sim::ChildProcess(write).succeeds());
  }

  Sim::TemporaryShmemRoot root;
  const FapId chip{3};
  Kiro::Ptr<Status> status = describeSystem({{3, FapRevision::fapRevJericho(), 0, "Jericho4/0"}});
  Kiro::Ptr<CounterDescriptorDir> descDir = counterDescriptorDirFactory();
  Kiro::Ptr<FapDescriptorDir> descriptors = fapDescriptorDirFactory();
  Kiro::Ptr<CounterDebugAccessor> accessor = counterDebugAccessorFactory(descriptors, status);
};

TEST_F(DebugCounters, TheMemoryIsAttachedAnewOnlyForAnotherCardOrLayout) {
  Testing::TraceCapture traces("CounterDebugAccessor");
  U64 drops = 5'000'000'000;
  // Removes the memory, publishes a new one with a higher count and reads. The result is true if
  // the accessor has attached to the new memory; one that keeps the old attachment still gets the
  // old count.
  const auto readsAfterReplacement = [&] {
    std::filesystem::remove_all(root.path() + "/ZodoDebugCounters");
    publish(++drops);
    // Drops the earlier traces, so that what is left comes from the read below.
    traces.take();
    return accessor->counterByName("drops", chip) == CounterDebugAccessorResult(true, drops);
  };

  EXPECT_TRUE(readsAfterReplacement());
  EXPECT_THAT(traces.take(),
              ElementsAre("counterByName counterName: drops fapId: 3",
                          "counterByName NEW CARD cardGenIdTime: inf linecardName: Linecard4"));
  // Here the memory stays in place, so the new count is seen through the existing attachment.
  publish(++drops);
  EXPECT_EQ(Kiro::call(accessor, "counterByName", {"drops", 3}).as<CounterDebugAccessorResult>().value(),
            drops);
  EXPECT_FALSE(readsAfterReplacement());

  // The card had no entry before, which the trace showed as a time of inf. The time 0.0 differs
  // from that and counts as another card.
  status->cardInfoIs("Linecard4", {cardKindLinecard_, 3, 1, 0.0});
  EXPECT_TRUE(readsAfterReplacement());
  EXPECT_FALSE(readsAfterReplacement());
  descDir->versionNumberInc();
  EXPECT_TRUE(readsAfterReplacement());
}

TEST_F(DebugCounters, WhatCannotBeReadIsInvalidAndTheTraceSaysWhy) {
  // Each fault is found before those that were made earlier.
  const std::pair<std::function<void()>, std::string> faults[] = {
      {[&] { std::filesystem::create_directories(root.path() + "/ZodoDebugCounters/fap03"); },
       " No shared memory for counterName: drops"},
      {[&] { descDir->counterDescriptorIs("drops", CounterDescriptor(8)); },
       " No shared memory for counterName: drops"},
      {[&] { descDir->counterDescriptorDel("drops"); }, " Unknown counterName: drops"},
      {[&] { descDir->versionNumberIs(0); }, " descDir invalid"},
      {[&] { descDir->versionNumberIs(1), descDir->validIs(false); }, " descDir invalid"},
      {[&] { descriptors->descDirDelAll(); }, " descDir invalid"},
      {[&] { status->fapRevisionIs(chip, FapRevision()); }, " Incorrect fapRevision for fapId: 3"},
      {[&] { status->portMapValidIs(false); }, " portMap invalid"},
  };
  Testing::TraceCapture traces("CounterDebugAccessor", 1 << 1);
  // The faults pile up and are not undone, so they run from the last check to the first.
  // Descriptor 8 is one past the 8 counters; version 0 is invalid by itself, and the next fault
  // sets it back to 1 so that the valid flag alone is to blame.
  for (const auto& [cause, trace] : faults) {
    cause();
    EXPECT_EQ(accessor->counterByName("drops", chip), CounterDebugAccessorResult(false, 0));
    EXPECT_THAT(traces.take(), ElementsAre("counterByName" + trace));
  }
  EXPECT_ASSERTS(counterDebugAccessorFactory(nullptr, status), "debugDescriptorDir()");
  EXPECT_ASSERTS(counterDebugAccessorFactory(descriptors, nullptr), "zodoStatus()");
}

}  // namespace
