/*
 * Checks the accessor that reads and clears ACL counters kept in shared tables, one current and
 * one snapshot table per chip. The counter engine's side writes the current table, often from a
 * child process; a clear copies counts into the snapshot, and a read subtracts that snapshot
 * unless told not to. The fixture mounts the ingress feature up front, so a test can read at once,
 * but the current table has no size until a writer mounts it.
 */
#include <filesystem>

#include "counters/access/CounterSystem.h"
#include "platform/kiro/Type.h"
#include "support/Allocations.h"
#include "support/ScopedVariable.h"

namespace {

using namespace Testing;
using FlexCounters::AclEgress_;
using FlexCounters::AclIngress_;
using testing::ElementsAre;

struct AclTables : CounterSystem {
  AclTables() { accessor->doMountFeatureMem(entityManager, {}, AclIngress_, 3, true); }

  // As the counter engine mounts it.
  AclCountersMem::Ptr currentOf(FapId chip) const {
    return mountHelper(Corvane::entityManagerFactory(), status, directTcamMappedFeatureIdList(), chip,
                       CrpsCounters::current, KiroWelk::writer_);
  }
  CounterEntry read(LocalCoreId core, U32 index, bool subtract = true) const {
    return accessor->readCounter(chip0, core, index, AclIngress_, subtract);
  }

  Kiro::Ptr<Corvane::EntityManager> entityManager = Corvane::entityManagerFactory();
  Kiro::Ptr<AclCounterAccessor> accessor = aclCounterAccessorFactory("", engine, status);
  const U32 perCore = CrpsCounters::maxCountersPerCoreForFeature(status, AclIngress_);
  // An entry takes two counters, packets and then bytes, so a core has half as many entries as
  // counters. Entry 5 lies at offsets 10 and 11 in core 0 and at perCore + 10 and perCore + 11 in
  // core 1.
  const U32 lastEntry = perCore / 2 - 1;
};

TEST_F(AclTables, ReadsWhatAnotherProcessCountsOnceItHasSizedTheTable) {
  EXPECT_EQ(read(everyCore, 5), CounterEntry());
  // A clear is harmless while the current table still has no size: the full counts are read
  // further down.
  accessor->clearCounters(chip0, everyCore, AclIngress_, 0, 10);
  const auto count = [&](U32 offset, U64 packets, U64 bytes) {
    Sim::ChildProcess writer([&] {
      currentOf(chip0)->aclCounterIs(offset, AclCounter(packets));
      currentOf(chip0)->aclCounterIs(offset + 1, AclCounter(bytes));
    });
    EXPECT_TRUE(writer.succeeds());
  };
  count(10, 4'000'000'000, carry);
  count(perCore + 10, 7, 700);
  EXPECT_TRUE(std::filesystem::exists(root.path() + "/tables/current-fap00-directTcamMappedCounters"));
  EXPECT_EQ(read(core1, 5), CounterEntry(7, 700));
  EXPECT_EQ(read(everyCore, 5), CounterEntry(4'000'000'007, carry + 700));

  // A second accessor clears entry 5, and the first one sees it, so the snapshot is shared and
  // outlives the second one's unmount.
  const auto other = aclCounterAccessorFactory("other", engine, status);
  other->doMountFeatureMem(entityManager, {}, AclIngress_, 1, true);
  other->clearCounters(chip0, everyCore, AclIngress_, 5, 1);
  other->doUnmountFeatureMem(AclIngress_);
  // The bytes of core 0 now stand one below their snapshot and core 1 has not moved, so the
  // difference wraps to U64(-1). The packets give 5,000,000,000 - 4,000,000,000.
  count(10, 5'000'000'000, carry - 1);
  EXPECT_EQ(read(everyCore, 5), CounterEntry(1'000'000'000, U64(-1)));
  EXPECT_EQ(Kiro::call(accessor, "readCounter", {0, 0, 5, AclIngress_, false}).as<CounterEntry>(),
            CounterEntry(5'000'000'000, carry - 1));
  EXPECT_EQ(allocationsIn([&] { read(everyCore, 5); }), 0u);
}

TEST_F(AclTables, ReadsAndClearsStayInsideTheCore) {
  const auto current = currentOf(chip0);
  // With a 1 in each current counter, a nonzero snapshot counter marks an offset that a clear has
  // touched.
  for (U32 offset = 0; offset < current->aclCounters(); ++offset) current->countIs(offset, 1);
  const CounterEntry one(1, 1), none;
  EXPECT_EQ(read(core1, lastEntry), one);
  EXPECT_EQ(read(core2, lastEntry), none);
  TraceCapture traces("AclCounterAccessor", 1 << 8);
  // Twice 0x80000000 is 0 in 32 bits, so a bound checked after the doubling would let this index
  // through to entry 0.
  for (const U32 index : {lastEntry + 1, 0x80000000}) {
    EXPECT_EQ(read(core0, index), none);
    EXPECT_THAT(traces.take().back(), testing::HasSubstr(" >= the number of entries "));
  }

  // In turn: an empty range, entries 2 and 3 at offsets 4 to 7, a count that would wrap if added
  // to the start and is cut to the last entry, and a start past the end. None may spill into core
  // 1, which begins at offset perCore.
  for (const auto& [start, count] :
       {std::pair<U32, U32>{0, 0}, {2, 2}, {lastEntry, 0xffffffff}, {lastEntry + 1, 1}}) {
    accessor->clearCounters(chip0, core0, AclIngress_, start, count);
  }
  // Chip 0 has two cores, so a clear of core 2 must change nothing.
  accessor->clearCounters(chip0, core2, AclIngress_, lastEntry, 1);
  std::vector<U32> cleared;
  for (U32 offset = 0; offset < current->aclCounters(); ++offset) {
    if (accessor->snapshotMem(chip0)->count(offset)) cleared.push_back(offset);
  }
  EXPECT_THAT(cleared, ElementsAre(4, 5, 6, 7, perCore - 2, perCore - 1));
}

TEST_F(AclTables, TheFirstFeatureMountsTheTablesAndTheLastDetachesThoseOfTheStatussChips) {
  const auto snapshot = accessor->snapshotMem(chip0);
  EXPECT_EQ(accessor->currentMem(chip0)->aclCounters(), 0u);
  U32 largest = 0;
  for (const auto& feature : accessor->countersPerCoreEntries()) largest = std::max(largest, feature.value);
  EXPECT_EQ(snapshot->aclCounters(), 2 * largest);

  accessor->doMountFeatureMem(entityManager, {}, AclEgress_, 5, true);
  accessor->doUnmountFeatureMem(AclIngress_);
  // The second unmount of the same feature must not count as one by the egress feature, which
  // still needs the tables.
  accessor->doUnmountFeatureMem(AclIngress_);
  EXPECT_EQ(accessor->currentMems(), 3u);
  EXPECT_EQ(accessor->snapshotMem(chip0), snapshot);
  EXPECT_TRUE(snapshot->mounted());

  // The last unmount goes by the number of chips in the status at that time: with 2 it detaches
  // chips 0 and 1 and leaves chip 2 mounted.
  status->numFapsIs(2);
  accessor->doUnmountFeatureMem(AclEgress_);
  EXPECT_FALSE(snapshot->mounted());
  EXPECT_EQ(accessor->currentMems(), 1u);
  EXPECT_TRUE(accessor->currentMem(chip2)->mounted());

  // With this variable in the environment the accessor's own current table can be written, without
  // an engine that sizes it first.
  const ScopedVariable simulation("SIMULATION_VMID", "");
  accessor->doMountFeatureMem(entityManager, {}, AclIngress_, 1, true);
  accessor->currentMem(chip0)->countIs(0, 9);
  EXPECT_EQ(read(core0, 0), CounterEntry(9, 0));
}

TEST_F(AclTables, Refusals) {
  TraceCapture traces("AclCounterAccessor");
  EXPECT_EQ(accessor->readCounter(chip0, core0, 0, AclEgress_, true), CounterEntry());
  EXPECT_EQ(accessor->readCounter(FapId(), core0, 0, AclIngress_, true), CounterEntry());
  accessor->clearCounters(FapId(), core0, AclIngress_, 0, 1);
  EXPECT_THAT(
      traces.take(),
      ElementsAre("AclCounterAccessor::readCounter featureId:AclEgress",
                  "AclCounterAccessor::readCounter Counter memory not initialized.",
                  "AclCounterAccessor::readCounter featureId:AclIngress",
                  "AclCounterAccessor::readCounter Reading counters from Welk for featureId AclIngress",
                  "AclCounterAccessor::readCounter fapId is Null.",
                  "AclCounterAccessor::clearCounters fapId is Null."));

  // A read looks for the tables before it checks the core, and a clear after.
  EXPECT_ASSERTS(accessor->readCounter(FapId(3), LocalCoreId(), 0, AclIngress_, true), "currMem");
  EXPECT_THROW(accessor->clearCounters(FapId(3), LocalCoreId(), AclIngress_, 0, 1), Kiro::RangeException);
  // The index is past the end as well, which alone would give an empty entry; the exception shows
  // that the core is checked first.
  EXPECT_THROW(read(LocalCoreId(), lastEntry + 1), Kiro::RangeException);
  accessor->snapshotMemDel(chip0);
  // The snapshot has to exist even for a read that does not subtract it.
  EXPECT_ASSERTS(read(core0, 0, false), "snapMem");

  // A directory in the place of the table's file makes the mount fail.
  std::filesystem::create_directory(root.path() + "/tables/current-fap117-directTcamMappedCounters");
  EXPECT_ASSERTS(currentOf(FapId(117)), "aclCountersMem");
}

TEST_F(AclTables, NoCountTears) {
  const auto current = currentOf(chip0);
  expectNoTearing([&](U64 count) { current->countIs(0, count); }, [&] { return read(core0, 0).packets(); });
}

TEST_F(AclTables, AWriterThatIsKilledAndRestartedLosesNoCount) {
  U64 seen = 0;
  for (int life = 0; life < 5; ++life) {
    Sim::ChildProcess writer([&] {
      const auto current = currentOf(chip0);
      // The writer goes on from the count it finds in the table, so a mount that reset the table
      // would show up as a count below the last one seen.
      for (;;) current->countIs(0, current->count(0) + 1);
    });
    for (const U64 enough = seen + 1000; seen < enough;) {
      ASSERT_TRUE(writer.running());
      const U64 before = std::exchange(seen, read(core0, 0).packets());
      ASSERT_GE(seen, before);
    }
    writer.kill();
    // Nobody writes after the kill, so this read and a fresh writer's mount have to agree.
    seen = read(core0, 0).packets();
    EXPECT_EQ(currentOf(chip0)->count(0), seen);
  }
}

}  // namespace
