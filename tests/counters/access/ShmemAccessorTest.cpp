/*
 * Checks the shared-memory counter store against the words in its segments: a test pokes words
 * into a segment, acts through the store, then compares what a read returns or what the segment
 * holds. A clear copies the current words to a snapshot segment, and a read whose last argument is
 * true gives current minus snapshot. Where a counter lies follows from the chip's revision in the
 * status, while a segment's size is settled when it is attached, so several tests change the one
 * without the other. A new engine version makes the store attach afresh at its next access.
 */
#include <filesystem>

#include "counters/access/CounterSystem.h"
#include "platform/kiro/Type.h"
#include "support/Allocations.h"
#include "support/Watcher.h"

namespace {

using namespace Testing;
using SchanAccel::Fapmask;
using testing::ElementsAre;
using testing::HasSubstr;

struct CounterStore : CounterSystem {
  // The 3 is the number of chips that get segments, counted from chip 0; a 2 yields fap00 and
  // fap01. With snapshot false there is no snapshot segment, and then a write, a clear or a read
  // against the snapshot asserts.
  Kiro::Ptr<ShmemAccessor> open(Counters::CrpsSource source = pmf, bool snapshot = true) const {
    return shmemAccessorFactory(engine, status, source, 3, snapshot);
  }
  // What the store says of chip 1 must be what a store made now says.
  void expectAsAFreshStore(ShmemAccessor& store) const {
    // Both stores attach the same segments by name, so a difference can only come from what the
    // older store remembers of the layout.
    const auto fresh = open();
    const FapRevMajor revision = status->fapRevision(chip1).fapRevMajor();
    for (const LocalCoreId core : {core0, core1}) {
      // Index small is the first beyond a QumranAx core yet still inside a Jericho one, so an
      // outdated layout shows there.
      for (const U32 index : {U32(0), small}) {
        SCOPED_TRACE(Kiro::concat(revision, " core ", core, " index ", index));
        EXPECT_EQ(store.counterMemOffset(chip1, core, index), fresh->counterMemOffset(chip1, core, index));
        EXPECT_EQ(store.validateMemCounterIndex(chip1, revision, core, index, nullptr),
                  fresh->validateMemCounterIndex(chip1, revision, core, index, nullptr));
        EXPECT_EQ(store.readCounter(chip1, core, index, true), fresh->readCounter(chip1, core, index, true));
      }
    }
  }

  // Strides in entries of 16 bytes, or two 8-byte words. Entry i of core c starts at word 2 * (c *
  // stride + i), the position that poke and peek take: on a Jericho chip, entry 5 is word 10 in
  // core 0 and word 2 * perCore + 10 in core 1.
  const U32 perCore = entries(majorJericho_);
  const U32 small = entries(majorQumranAx_);
};

// An agent may take the operations as they are named, say into a std::function: each is one function.
static_assert(std::is_same_v<decltype(&ShmemAccessor::readCounter),
                             CounterEntry (ShmemAccessor::*)(FapId, LocalCoreId, U32, bool)>);
static_assert(std::is_same_v<decltype(&AclCounterAccessor::readCounter),
                             CounterEntry (AclCounterAccessor::*)(FapId, LocalCoreId, U32,
                                                                  FlexCounters::FeatureId, bool)>);

TEST_F(CounterStore, AttachesASegmentOfTheLargestSizeForEachChipUntilItIsCleanedUp) {
  const auto store = shmemAccessorFactory(engine, status, pmf, 2, false);
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(segmentPath(""))) {
    names.push_back(file.path().filename());
    // Chip 1 has the smaller QumranAx layout, yet its segment has the Jericho size: two cores of
    // perCore entries. This leaves room for a chip that is replaced by one with a larger layout.
    EXPECT_EQ(file.file_size(), 2 * perCore * 16);
  }
  EXPECT_THAT(names, testing::UnorderedElementsAre("current-fap00-irpp0", "current-fap01-irpp0"));
  poke("current-fap01-irpp0", 0, {1, 2});
  EXPECT_EQ(*reinterpret_cast<U64*>(std::uintptr_t(store->currentShmemAddr({chip1, pmf}))), 1u);
  // Unsigned, so that on 32 bits an address in the upper half, where segments are mapped, is what it is.
  EXPECT_EQ(store->currentShmemAddr({chip1, pmf}), U64(std::uintptr_t(store->currentShmemPtr({chip1, pmf}))));
  EXPECT_THROW(store->setupCounterMem(), Kiro::ReinstantiationException);
  EXPECT_EQ(store->readCounter(chip1, core0, 0, false), CounterEntry(1, 2));

  const auto container = store->currentShmem({chip0, pmf});
  // One container is cleaned up through its own pointer first, so the store's clean-up meets one
  // that is already done and must still finish and drop the rest.
  container->doCleanup();
  store->cleanupCounterMem();
  EXPECT_EQ(store->currentShmems() + store->currentShmemPtrs(), 0u);
  // After a clean-up a new version does not bring the memory back: the remap returns false and
  // reads give an empty entry until setupCounterMem is called.
  engine->versionInc();
  EXPECT_FALSE(store->doMaybeRemapCounterMem());
  EXPECT_EQ(store->readCounter(chip1, core0, 0, false), CounterEntry());
  store->setupCounterMem();
  // The counts 1 and 2 are still there, since a clean-up ends the store's mapping but leaves the
  // segment and its words in place.
  EXPECT_EQ(Kiro::call(store, "readCounter", {1, 0, 0, false}).as<CounterEntry>(), CounterEntry(1, 2));

  const auto unallocated = open(Counters::notAllocated_);
  unallocated->clearAllCounters(Fapmask::of({0}));
  EXPECT_FALSE(unallocated->initialized());
  EXPECT_EQ(unallocated->readCounter(chip0, core0, 0, true), CounterEntry());
}

TEST_F(CounterStore, ReadsAndWritesEachCoresOwnWords) {
  const auto store = open();
  poke("current-fap00-irpp0", 10, {carry + 4, 400});
  poke("snapshot-fap00-irpp0", 10, {carry + 10, 100});
  poke("current-fap00-irpp0", 2 * perCore + 10, {7, 3 * carry});
  EXPECT_EQ(store->readCounter(chip0, core1, 5, false), CounterEntry(7, 3 * carry));
  EXPECT_EQ(store->readCounter(chip0, everyCore, 5, false), CounterEntry(carry + 11, 3 * carry + 400));
  // Packets are carry + 4 less carry + 10, which wraps to U64(-6): the subtraction is unsigned and
  // is not held at zero. Bytes are 400 - 100.
  EXPECT_EQ(store->readCounter(chip0, core0, 5, true), CounterEntry(U64(-6), 300));
  EXPECT_EQ(allocationsIn([&] { store->readCounter(chip0, everyCore, 5, true); }), 0u);

  // With the last argument true, a write adds the snapshot to the value, so that a read against
  // the snapshot gives the value back: carry + 10 + 5 and 100 + 500. The next write, with false,
  // stores its words as given.
  store->writeCounter(chip0, core0, 5, {5, 500}, true);
  store->writeCounter(chip0, core0, 6, {1, 2}, false);
  EXPECT_THAT(peek("current-fap00-irpp0", 9, 6), ElementsAre(0, carry + 15, 600, 1, 2, 0));

  // An every-core read takes the number of cores from the status: with none recorded it gives an
  // empty entry, and with 5 it throws.
  status->fapNumCoresDel(chip0);
  EXPECT_EQ(store->readCounter(chip0, everyCore, 5, false), CounterEntry());
  status->fapNumCoresIs(chip0, 5);
  EXPECT_THROW(store->readCounter(chip0, everyCore, 5, false), Kiro::RangeException);
  EXPECT_THROWS(store->clearCounters(chip0, LocalCoreId(), 5, 1), Kiro::RangeException,
                "LocalCoreId::value < LocalCoreId::min or > LocalCoreId::null not allowed");
}

TEST_F(CounterStore, AOneWordSourceHasNoBytes) {
  const auto store = open({Counters::iqm_, 0});
  // A counter of this source is a single word, so index 4 is word 4 and not word 8. The write
  // turns 40 into 41 and drops the 9999; the 50 beside it, where a bytes word would have gone,
  // must stay.
  poke("current-fap00-iqm0", 3, {30, 40, 50});
  store->writeCounter(chip0, core0, 4, {41, 9999}, false);
  store->clearCounters(chip0, core0, 4, 1);
  EXPECT_EQ(store->readCounter(chip0, core0, 4, false), CounterEntry(41, 0));
  EXPECT_THAT(peek("current-fap00-iqm0", 3, 3), ElementsAre(30, 41, 50));
  EXPECT_THAT(peek("snapshot-fap00-iqm0", 3, 3), ElementsAre(0, 41, 0));
}

TEST_F(CounterStore, TouchesNothingOutsideAChipsOwnLayout) {
  const auto store = open();
  ASSERT_LT(small, perCore);
  const std::vector<U64> ones(4 * perCore, 1);
  for (const char* segment : {"current-fap00-irpp0", "current-fap01-irpp0"}) poke(segment, 0, ones);

  // Most lie just past an edge: index perCore of core 0 would land on core 1's first entry.
  // 0x10000000 times 16 bytes is 2^32, which is 0 in 32 bits and would slip through a check made
  // after such a multiplication.
  const struct {
    FapId chip;
    U32 core, index;
  } missing[] = {{chip0, 0, perCore}, {chip0, 1, perCore}, {chip0, 0, 0x10000000},
                 {chip0, 2, 0},       {chip1, 0, small},   {chip1, 1, 0}};
  for (const auto& [chip, core, index] : missing) {
    SCOPED_TRACE(Kiro::concat(chip, " ", core, " ", index));
    EXPECT_FALSE(store->validateMemCounterIndex(chip, status->fapRevision(chip).fapRevMajor(),
                                                LocalCoreId(core), index, nullptr));
    EXPECT_EQ(store->readCounter(chip, LocalCoreId(core), index, true), CounterEntry());
    store->writeCounter(chip, LocalCoreId(core), index, {9, 9}, false);
    store->clearCounters(chip, LocalCoreId(core), index, 1);
  }
  for (const LocalCoreId core : {everyCore, LocalCoreId()})
    store->writeCounter(chip0, core, 0, {9, 9}, false);
  for (const FapId chip : {FapId(3), FapId()})
    EXPECT_EQ(store->readCounter(chip, core0, 0, true), CounterEntry());
  for (const std::string chip : {"00", "01"}) {
    EXPECT_TRUE(peek("current-fap" + chip + "-irpp0", 0, 4 * perCore) == ones);
    EXPECT_TRUE(peek("snapshot-fap" + chip + "-irpp0", 0, 4 * perCore) == std::vector<U64>(4 * perCore));
  }

  // The status now claims four cores while the segment holds two. Cores 2 and 3 add nothing, so
  // the sum stays 1 + 1.
  status->fapNumCoresIs(chip0, 4);
  EXPECT_EQ(store->readCounter(chip0, everyCore, perCore - 1, true), CounterEntry(2, 2));
  EXPECT_EQ(store->readCounter(chip1, core0, small - 1, true), CounterEntry(1, 1));
  // An offset comes from the layout alone, even for a core without counters: small entries of 16
  // bytes, plus 5 * 16 = 80.
  EXPECT_EQ(store->counterMemOffset(chip1, core1, 5), small * 16 + 80);
}

TEST_F(CounterStore, ALargerRevisionThatReturnsStaysInsideTheSmallerSegments) {
  const auto store = open();
  // Only the QumranAx chip 1 is left when the read below remaps, so the new segments are sized
  // without regard to a Jericho chip.
  for (const FapId chip : {chip0, chip2}) removeChip(*status, chip);
  engine->versionInc();
  EXPECT_EQ(store->readCounter(chip0, core1, 0, true), CounterEntry());
  const U32 words = store->counterMemAllocSize() / 8;
  addChip(*status, {0, FapRevision::fapRevJericho()});
  // The offset follows the returned Jericho revision, to a place that these segments do not cover.
  // Validation therefore has to go by the mapped size as well, and refuses even index 0 of core 1.
  EXPECT_EQ(store->counterMemOffset(chip0, core1, 0), perCore * 16);
  EXPECT_FALSE(store->validateMemCounterIndex(chip0, majorJericho_, core1, 0, nullptr));
  ASSERT_LT(words, 4 * perCore);
  poke("current-fap00-irpp0", 0, std::vector<U64>(words, 1));
  EXPECT_EQ(store->readCounter(chip0, core1, 0, false), CounterEntry());
  store->writeCounter(chip0, core1, 0, {9, 9}, false);
  EXPECT_TRUE(peek("current-fap00-irpp0", 0, words) == std::vector<U64>(words, 1));
  store->clearAllCounters(Fapmask::of({0}));

  // Deaf to the status, the store asks it each time.
  store->hasNotificationActiveIs(false);
  removeChip(*status, chip0);
  addChip(*status, {0, FapRevision::fapRevQumranAx()});
  EXPECT_EQ(store->counterMemOffset(chip0, core1, 0), entries(majorQumranAx_) * 16);
}

// Whoever hears of it first, and whether the store hears of it at all, a chip's new revision holds at once.
TEST_F(CounterStore, AReplacedChipIsReadByItsNewLayoutAtOnce) {
  Testing::Watcher<Status> agent(status);  // before each store, so it hears of each change first
  Kiro::Ptr<ShmemAccessor> store;
  bool readInside = false;
  agent.on(&Status::fapRevisionAttr, [&] {
    if (readInside) expectAsAFreshStore(*store);
  });
  const auto replaceChip1 = [&](const char* way, const std::function<void(bool during)>& unheard) {
    SCOPED_TRACE(way);
    store = open();
    poke("current-fap01-irpp0", 2 * small, {5, 50});  // beyond a QumranAx core, inside a Jericho one
    poke("current-fap01-irpp0", 2 * perCore, {7, 70});
    // Makes the store work out chip 1's layout before the change; with nothing remembered, the run
    // would prove little.
    store->readCounter(chip1, core0, 0, true);
    // Each run turns chip 1 the other way from where the last one left it: QumranAx to Jericho,
    // back again, then to Jericho once more.
    const bool jericho = status->fapRevision(chip1) == FapRevision::fapRevJericho();
    unheard(true);
    status->fapRevisionIs(chip1, jericho ? FapRevision::fapRevQumranAx() : FapRevision::fapRevJericho());
    unheard(false);
    expectAsAFreshStore(*store);
  };
  replaceChip1("read by a watcher that hears of it first", [&](bool during) { readInside = during; });
  replaceChip1("read once the store listens again",
               [&](bool during) { store->hasNotificationActiveIs(!during); });
  replaceChip1("read by a zombie store", [&](bool during) { store->kiroDoZombieReactors(during); });
}

TEST_F(CounterStore, AClearCoversItsRangeOnTheSelectedCoresAndChips) {
  const auto store = open();
  for (const char* chip : {"00", "01", "02"})
    poke(Kiro::concat("current-fap", chip, "-irpp0"), 0, std::vector<U64>(4 * perCore, 1));

  store->clearCounters(chip0, core0, 1, 2);
  EXPECT_THAT(peek("snapshot-fap00-irpp0", 0, 8), ElementsAre(0, 0, 1, 1, 1, 1, 0, 0));
  // In 32 bits perCore - 1 + 0xffffffff wraps to perCore - 2, so an unguarded end would fall
  // before the start. The clear covers the last entry, words 2 * perCore - 2 and 2 * perCore - 1,
  // and stops short of core 1.
  store->clearCounters(chip0, core0, perCore - 1, 0xffffffff);
  EXPECT_THAT(peek("snapshot-fap00-irpp0", 2 * perCore - 3, 4), ElementsAre(0, 1, 1, 0));

  store->clearAllCounters(Fapmask::of({0, 2}));
  for (const char* segment : {"snapshot-fap00-irpp0", "snapshot-fap02-irpp0"}) {
    EXPECT_TRUE(peek(segment, 0, 4 * perCore) == std::vector<U64>(4 * perCore, 1));
  }
  EXPECT_EQ(store->readCounter(chip1, core0, 0, true), CounterEntry(1, 1));
}

TEST_F(CounterStore, ANewEngineVersionIsAttachedOnceAtTheNextAccess) {
  const auto store = open();
  store->writeCounter(chip0, core0, 0, {1, 1}, false);
  // Removing the files does not end the store's mapping of them, so it still reads 1 and 1, while
  // the child process makes new segments of the same names that hold 2 and 2.
  std::filesystem::remove_all(segmentPath(""));
  ASSERT_TRUE(Sim::ChildProcess([&] { open()->writeCounter(chip0, core0, 0, {2, 2}, false); }).succeeds());
  EXPECT_EQ(store->readCounter(chip0, core0, 0, true), CounterEntry(1, 1));

  engine->versionIs(7);
  EXPECT_EQ(store->version(), 0u);
  TraceCapture traces("ShmemAccessor");
  // The first read remaps and takes over version 7; the second finds the version unchanged and
  // leaves the mapping alone, hence a single trace.
  for (int read = 0; read < 2; ++read)
    EXPECT_EQ(store->readCounter(chip0, core0, 0, true), CounterEntry(2, 2));
  EXPECT_THAT(traces.take(),
              testing::Contains(HasSubstr("  Remapping Shared memory for crpsSource ")).Times(1));
  EXPECT_EQ(store->version(), 7u);
}

TEST_F(CounterStore, NoCountTearsInAReadOrInAClear) {
  const auto store = open();
  const auto wordOf = [](void* segment) { return static_cast<Mem::Word*>(segment); };
  Mem::Word* current = wordOf(store->currentShmemPtr({chip0, pmf}));
  Mem::Word* snapshot = wordOf(store->snapshotShmemPtr({chip0, pmf}));
  bool clears = false;
  expectNoTearing([&](U64 count) { current->store(count); },
                  [&] {
                    // Turns alternate, beginning with a clear: one copies the count being written
                    // and loads the snapshot word, the next reads the count through the store.
                    // Packets of core 0, index 0 are the first word of a segment, so both pointers
                    // above already point at them.
                    if ((clears = !clears)) return store->clearCounters(chip0, core0, 0, 1), snapshot->load();
                    return store->readCounter(chip0, core0, 0, false).packets();
                  });
}

TEST_F(CounterStore, OutLifsAreConvertedForJerichoInAnAradSystem) {
  const auto store = open();
  const auto jericho = CrpsCounters::crpsCountersFactory(majorJericho_);
  const U32 invalid = jericho->invalidOutLifForCounting();
  // In a Jericho system the index counts from 0x6000: 0x6005 gives 5, and 0x5fff, one below the
  // start, gives the invalid value. In an Arad system the revision matters too: 0x3005 is index 5
  // for Arad but 4 for Jericho.
  const struct {
    FapType system;
    FapRevMajor revision;
    U32 outLif, index;
  } cases[] = {
      {fapTypeJericho_, majorJericho_, 0x6005, 5},        {fapTypeJericho_, majorJericho_, 0x5fff, invalid},
      {fapTypeJericho_, majorJericho_, invalid, invalid}, {fapTypeArad_, majorJericho_, 0x3005, 4},
      {fapTypeArad_, majorJericho_, 0x4fff, 0x2ffe},      {fapTypeArad_, majorArad_, 0x3005, 5}};
  for (const auto& [system, revision, outLif, index] : cases) {
    status->systemFapTypeIs(system);
    EXPECT_EQ(store->outLifToShmemCounterIndex(outLif, revision), index) << Kiro::hex(outLif);
  }
}

TEST_F(CounterStore, OutLifAndVlanCountersCoverEveryCoreOfTheMask) {
  const auto store = open({Counters::epni_, 0});
  const Fapmask both = Fapmask::of({0, 2});
  // VLAN 10 with 3 has index 10 * 8 + 3 = 83, so vlanTcCounter below reads the very counter that
  // the out-LIF calls write.
  constexpr U32 outLif = 0x6000 + 83;
  store->outLifCounterIs(outLif, both, {3, 300});
  // A write goes to both cores of both chips, four counters in all, hence 4 * 3 and 4 * 300. Once
  // chip 2 is cleared it counts 3 - 3 = 0, which leaves chip 0's 3 + 3 for the VLAN read.
  EXPECT_EQ(store->outLifCounter(outLif, both), CounterEntry(12, 1200));
  store->clearOutLifCounter(outLif, Fapmask::of({2}));
  EXPECT_EQ(store->vlanTcCounter(Bridging::VlanIdOrNone(10), 3, both), CounterEntry(6, 600));
  // The value is added to each snapshot, so a core of chip 0 now holds 0 + 1 and one of chip 2
  // holds 3 + 1. Net of the snapshots the sum is 4 * 1; raw it is 2 * 1 + 2 * 4 = 10.
  store->outLifCounterIs(outLif, both, {1, 100});
  EXPECT_EQ(store->outLifCounter(outLif, both), CounterEntry(4, 400));
  EXPECT_EQ(store->rawOutLifCounter(outLif, both), CounterEntry(10, 1000));
}

TEST_F(CounterStore, Traces) {
  const auto store = open();
  const std::string source = Kiro::textForm(pmf);
  TraceCapture traces("ShmemAccessor");
  SkimlogCapture ring;
  store->readCounter(chip0, core1, 5, true);
  const std::string entry = "counterMemOffset fapId: 0 coreId: 1 index: 5";
  const std::string offsets = Kiro::concat("Core Offset: ", perCore * 16, " Index Offset: 80");
  EXPECT_THAT(traces.take(),
              ElementsAre("readCounter fapId: 0 coreId: 1 counterIndex: 5",
                          "ShmemAccessor::doMaybeRemapCounterMem crpsSource " + source, entry, offsets, entry,
                          offsets, "readCounter CoreId: 1 packets: 0 bytes: 0"));

  Kiro::traceLevelsIs("ShmemAccessor", 1 << 8);
  store->readCounter(chip0, core0, perCore, true);
  store->clearCounters(chip0, core0, perCore, 1);
  store->clearCounters(chip0, core0, perCore - 2, 1);
  store->clearCounters(chip0, core0, perCore - 1, 1);
  // The upper end of the range is exclusive: index perCore has the offset perCore * 16, equal to
  // the limit, and is refused.
  const std::string refusal =
      Kiro::format("counterIndex %d; counterOffset: %d does not lie in the range 0 to %d", perCore,
                   perCore * 16, perCore * 16);
  const std::string limit = Kiro::concat(" >= the number of entries ", perCore, " for source ", source,
                                         " for fapId 0 (fapRevMajor majorJericho). ");
  EXPECT_THAT(ring.take(), ElementsAre(refusal));
  // The clear at perCore - 1 ends at perCore, which meets the >= of the message, so it is traced
  // as limited; the one at perCore - 2 ends an entry earlier and traces nothing.
  EXPECT_THAT(traces.take(), ElementsAre("validateMemCounterIndex " + refusal,
                                         Kiro::concat("clearCounters startIndex ", perCore, limit,
                                                      "Ignoring clear for this fap."),
                                         Kiro::concat("clearCounters startIndex ", perCore - 1,
                                                      " + numIndices 1", limit, "Limiting to boundary")));

  // Each core's running sum has a level of its own, which a read of a layout already known still traces.
  poke("current-fap00-irpp0", 10, {3, 30});
  poke("current-fap00-irpp0", 2 * perCore + 10, {7, 70});
  Kiro::traceLevelsIs("ShmemAccessor", 1 << 4);
  store->readCounter(chip0, everyCore, 5, true);
  EXPECT_THAT(traces.take(), ElementsAre("readCounter CoreId: 0 packets: 3 bytes: 30",
                                         "readCounter CoreId: 1 packets: 10 bytes: 100"));
}

TEST_F(CounterStore, ACallersMistakeStopsTheProcess) {
  const auto store = open(pmf, false);
  EXPECT_ASSERTS(store->readCounter(chip0, core0, 0, true), "snapshot()");
  EXPECT_ASSERTS(store->writeCounter(chip0, core0, 0, {}, false), "snapshot()");
  EXPECT_ASSERTS(store->clearCounters(chip0, core0, 0, 1), "snapshot()");
  EXPECT_ASSERTS(store->clearCounters(FapId(), core0, 0, 1), "currentShmemPtr( memKey )");
  EXPECT_ASSERTS(store->currentShmemAddrDel({chip0, pmf}), "!\"Read only collection\"");
  EXPECT_ASSERTS(shmemAccessorFactory(nullptr, status, pmf, 1, false), "counterEngineStatus()");
  EXPECT_STOPS(store->validateMemCounterIndex(chip0, majorArad_, core0, 0, nullptr),
               "majorArad memSizePerCore = 0");

  // Chip 0 is read while it still has a Jericho layout, then added again with a revision whose
  // size per core is 0. The store must stop instead of going on with the layout it remembers.
  store->readCounter(chip0, core0, 0, false);
  addChip(*status, {0, FapRevision::fapRevJericho2()});
  EXPECT_STOPS(store->readCounter(chip0, core0, 0, false), "majorJericho2 memSizePerCore= 0");
  EXPECT_ASSERTS(store->counterMemOffset(chip0, core0, 0), "\"memSizePerCore > 0\" == nullptr");

  // A directory of that name cannot be opened as a segment, so attaching chip 1's snapshot fails.
  std::filesystem::create_directory(segmentPath("snapshot-fap01-irpp0"));
  EXPECT_ASSERTS(open(), "snapPtr");
}

}  // namespace
