/*
 * Exercises the ACL counter accessor with its counts in shared memory, where another process can
 * write them. Mounting a feature ties it to a counter source and a store for that source; reads
 * and clears name the feature, and the accessor finds the store through the source. The toggle has
 * to be off before the first mount, since a later change has no effect.
 */
#include "counters/access/CounterSystem.h"
#include "platform/toggle/Toggle.h"
#include "support/Allocations.h"
#include "support/Watcher.h"

namespace {

using namespace Testing;
using FlexCounters::AclIngress_;
using FlexCounters::FeatureId;
using FlexCounters::PbrIngress_;
using testing::ElementsAre;

struct AclStores : CounterSystem {
  // The accessor member is built before this body runs, so the toggle goes off after its
  // construction but ahead of the first mount.
  AclStores() { toggleStateIs("ZodoAclCountersPlumo", false); }

  void mount(FeatureId feature, Counters::CrpsSource source) const {
    accessor->doMountFeatureMem(nullptr, {source, fapTypeJericho_}, feature, 3, true);
  }
  CounterEntry read(bool subtract = true) const {
    return accessor->readCounter(chip2, everyCore, 5, AclIngress_, subtract);
  }

  Kiro::Ptr<AclCounterAccessor> accessor = aclCounterAccessorFactory("", engine, status);
};

TEST_F(AclStores, ReadsAndClearsWhatAnotherProcessCounts) {
  mount(AclIngress_, pmf);
  toggleStateIs("ZodoAclCountersPlumo", true);  // too late
  const auto count = [&](LocalCoreId core, CounterEntry entry) {
    const auto write = [&] {
      shmemAccessorFactory(engine, status, pmf, 3, true)->writeCounter(chip2, core, 5, entry, false);
    };
    EXPECT_TRUE(Sim::ChildProcess(write).succeeds());
  };
  count(core0, {carry, 100});
  count(core1, {1, 10});
  EXPECT_EQ(read(), CounterEntry(carry + 1, 110));
  // The clear takes the present counts as the snapshot and leaves the running ones alone. Once
  // core 1 goes from 1 to 3 packets, a subtracting read gives 0 + (3 - 1) = 2 and a raw one carry
  // + 3.
  accessor->clearCounters(chip2, everyCore, AclIngress_, 5, 1);
  count(core1, {3, 30});
  EXPECT_EQ(read(), CounterEntry(2, 20));
  EXPECT_EQ(read(false), CounterEntry(carry + 3, 130));
  EXPECT_EQ(allocationsIn([&] { read(); }), 0u);
}

TEST_F(AclStores, FeaturesShareTheirSourcesStoreUntilTheLastLeavesIt) {
  const Counters::CrpsSource pdp(Counters::irpp_, 1);
  const std::string source = Kiro::textForm(pmf);
  mount(AclIngress_, pmf);
  const auto store = accessor->shmemAccessor(pmf);
  mount(PbrIngress_, pmf);
  accessor->doUnmountFeatureMem(PbrIngress_);
  // A repeated unmount must do nothing: the ACL feature still needs the store.
  accessor->doUnmountFeatureMem(PbrIngress_);
  EXPECT_EQ(accessor->shmemAccessor(pmf), store);
  EXPECT_TRUE(store->counterMemInitialized());

  TraceCapture traces("AclCounterAccessor");
  mount(AclIngress_, pmf);
  // The feature moves to another source. It was the last on the old one, so that store gives up
  // its memory even though the test still holds a pointer to it.
  mount(AclIngress_, pdp);
  EXPECT_THAT(
      traces.take(),
      ElementsAre("12 already allocated to crpsSource " + source, "Cleaning up old crpsSource " + source,
                  "AclCounterAccessor::doUnmountFeatureMem featureId AclIngress",
                  "Cleaning up counters mem as no other feature is using this crpsSource " + source));
  EXPECT_FALSE(store->counterMemInitialized());
  EXPECT_EQ(accessor->shmemAccessors(), 1u);
  // Word 10 is entry 5 of core 0, at two words an entry: packets, then bytes.
  poke("current-fap02-irpp1", 10, {8, 800});
  EXPECT_EQ(read(), CounterEntry(8, 800));
}

// The accessor makes its store when a feature is mounted, after the agent has begun to watch the status.
TEST_F(AclStores, AWatcherOfTheStatusReadsAReplacedChipByItsNewLayout) {
  Testing::Watcher<Status> agent(status);
  mount(AclIngress_, pmf);
  const U32 small = entries(majorQumranAx_);
  poke("current-fap01-irpp0", 2 * small, {5, 50});
  // Entry `small` is one past the old layout's last, so it reads as zero until the chip becomes a
  // Jericho.
  const auto readChip1 = [&] { return accessor->readCounter(chip1, core0, small, AclIngress_, false); };
  EXPECT_EQ(readChip1(), CounterEntry());
  std::vector<CounterEntry> inside;
  agent.on(&Status::fapRevisionAttr, [&] {
    inside = {readChip1(),
              shmemAccessorFactory(engine, status, pmf, 3, true)->readCounter(chip1, core0, small, false)};
  });
  status->fapRevisionIs(chip1, FapRevision::fapRevJericho());
  EXPECT_THAT(inside, ElementsAre(CounterEntry(5, 50), CounterEntry(5, 50)));
}

TEST_F(AclStores, AMissingStoreIsSkippedButAMissingSourceStopsTheProcess) {
  mount(AclIngress_, pmf);
  accessor->shmemAccessorDelAll();
  EXPECT_EQ(read(), CounterEntry());
  accessor->clearCounters(chip2, everyCore, AclIngress_, 0, 1);
  accessor->doUnmountFeatureMem(AclIngress_);
  EXPECT_EQ(accessor->crpsSources(), 0u);

  EXPECT_ASSERTS(mount(AclIngress_, Counters::notAllocated_), "featureCrpsSource != Counters::notAllocated_");
  // Marks the feature initialised though it has no source, so the read stops at the source check
  // instead of returning zeros.
  accessor->counterMemInitializedIs(AclIngress_);
  EXPECT_ASSERTS(read(), "featureCrpsSource != Counters::notAllocated_");
  // The reverse state, a source without the mark: unmounting an unmarked feature is accepted only
  // if it has no source.
  accessor->crpsSourceIs(PbrIngress_, pmf);
  EXPECT_ASSERTS(accessor->doUnmountFeatureMem(PbrIngress_),
                 "crpsSource( featureId ) == Counters::notAllocated_");
}

}  // namespace
