/*
 * Checks how a command is split into messages, one for each group of chips of a revision and each
 * core or instance, and how much ring space they need. Small subclasses override the hooks and put
 * a mark in each message, and slotsOf turns the filled slots into text to compare. A cmdlet reads
 * the system description that it shares with the test, so removing a chip changes its next answer.
 * The cached kind instead keeps its messages until its cache is created again.
 */
#include "brontel/schan/ZodoSchanCachedCmdlet.h"
#include "brontel/schan/ZodoSchanHelper.h"
#include "platform/chip/SystemDescription.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace Hardware::Zodo {
namespace {

using Kiro::make;
using SchanAccel::Fapmask;
using SchanAccel::SchanCmdletBuf;
using SchanAccel::SchanCmdMetadata;
using testing::ElementsAre;
using testing::IsEmpty;

const FapRevision aradPlus = FapRevision::fapRevAradPlus();
const FapRevision jericho = FapRevision::fapRevJericho();
const FapRevision jericho2 = FapRevision::fapRevJericho2();

// Leaves in the message what the hook was asked for.
void mark(SchanCmdletBuf* msg, ChipType chipType, U8 id) { msg->message.address.set(chipType * 100 + id); }

// Of each slot: the mark, the chips, the header version and the two word counts.
std::vector<std::string> slotsOf(SchanAccel::SchanCmd& cmdlet) {
  const auto buf = std::make_unique<SchanAccel::SchanCmdBuf>();
  std::vector<std::string> slots;
  // The fill returns how many slots it used, and only those are read. A mark of 901 stands for
  // chip type 9 and core or instance 1.
  for (const SchanCmdletBuf& slot : std::span(buf->slots, cmdlet.fillCmdletsIntoBuf(*buf))) {
    slots.push_back(Kiro::concat(slot.message.address.get(), ' ', slot.fapmask.get(), " v", slot.hver.get(),
                                 " w", slot.dwcWrite.get(), " r", slot.dwcRead.get()));
  }
  return slots;
}

struct ByCore : ZodoSchanCmdlet {
  using ZodoSchanCmdlet::ZodoSchanCmdlet;
  // A null list leaves the choice to the base class, so a test need only set one when it wants to
  // restrict the revisions.
  Kiro::Ptr<const FapMaskTypeList> fapMaskTypesList() const override {
    return types ? types : ZodoSchanCmdlet::fapMaskTypesList();
  }
  void fillSchanCmdlet(SchanCmdletBuf* msg, ChipType chipType, U8 core) const override {
    mark(msg, chipType, core);
  }
  // Using the chip type's number as the count gives each group a different message size, such as
  // w9 and w3.
  U32 zodo_dwc_write(ChipType chipType) const override { return chipType; }
  U32 dwc_read() const override { return readWords; }

  Kiro::Ptr<const FapMaskTypeList> types;
  U32 readWords = 1;
};

struct Cmdlet : testing::Test {
  Status::PtrConst system(U32 cores) { return describeSystem({{0, jericho2, cores}}); }

  // Chip 7 is in the cmdlet's mask but not here, and chips 2 and 101 are here but not in the mask.
  // None of them may appear in a message.
  Kiro::Ptr<Status> status = describeSystem(
      {{0, jericho2}, {1, aradPlus}, {2, jericho}, {3, jericho2, 1}, {100, jericho2}, {101, jericho2}});
  Kiro::Ptr<ByCore> cmdlet = make<ByCore>(Fapmask::of({0, 1, 3, 7, 100}), status);
};

TEST_F(Cmdlet, HasAMessageForEachRevisionGroupAndSelectedCore) {
  EXPECT_THAT(slotsOf(*cmdlet), ElementsAre("900 [0, 3, 100] v4 w9 r1", "300 [1] v3 w3 r1"));
  // A message takes 7 words and the larger of its write and read counts: 7 + 9 = 16 for chip type
  // 9 and 7 + 3 = 10 for type 3. The ring space is in bytes, four to a word.
  EXPECT_EQ(cmdlet->metadata(), SchanCmdMetadata((16 + 10) * 4, 2));
  cmdlet->coreInfoIs(coreInfoCore1_);
  EXPECT_THAT(slotsOf(*cmdlet), ElementsAre("901 [0, 3, 100] v4 w9 r1", "301 [1] v3 w3 r1"));
  cmdlet->coreInfoIs(coreInfoAllCores_);
  // Chip 3 has one core, yet the message for core 1 carries it too, because the mask is that of
  // the whole group.
  EXPECT_THAT(slotsOf(*cmdlet),
              ElementsAre("900 [0, 3, 100] v4 w9 r1", "901 [0, 3, 100] v4 w9 r1", "300 [1] v3 w3 r1"));
  EXPECT_EQ(cmdlet->metadata(), SchanCmdMetadata((2 * 16 + 10) * 4, 3));

  // The cmdlet is not told of the removal. It finds the change in the shared status on its next
  // fill.
  removeChip(*status, FapId(0));
  EXPECT_THAT(slotsOf(*cmdlet), ElementsAre("900 [3, 100] v4 w9 r1", "300 [1] v3 w3 r1"));
  // With no known chip selected there are no messages and no bytes, and nothing is refused.
  EXPECT_EQ(make<ByCore>(Fapmask::of({7}), status)->metadata(), SchanCmdMetadata(0, 0));
}

TEST_F(Cmdlet, SkipsRevisionsThatItsListLacks) {
  // Either type covers chip 1. The Jericho type in the list adds nothing, because chip 2 is not in
  // the mask, and the jericho2 chips are skipped for want of a type.
  for (const FapMaskType type : {maskTypeAradPlus_, maskTypeAnyArad_}) {
    const auto types = fapMaskTypeListFactory();
    types->maskTypeIs(maskTypeJericho_, true);
    types->maskTypeIs(type, false);
    cmdlet->types = types;
    EXPECT_THAT(slotsOf(*cmdlet), ElementsAre("300 [1] v3 w3 r1"));
  }
  // Numbers that are no mask type are refused, not skipped.
  for (const U32 type : {0, 11}) {
    cmdlet->types = FapMaskTypeList::of({FapMaskType(type)});
    EXPECT_ASSERTS(cmdlet->metadata(), "0");
  }
}

TEST_F(Cmdlet, StopsAtItsLimits) {
  const auto allCores = [](const Status::PtrConst& chips) {
    const auto made = make<ByCore>(Fapmask::allFaps(), chips);
    made->coreInfoIs(coreInfoAllCores_);
    return made;
  };
  // One message for each core makes 16, the most that is allowed. Counting and filling have a
  // check each, so 17 cores are tried through both.
  EXPECT_EQ(slotsOf(*allCores(system(16))).size(), 16u);
  EXPECT_ASSERTS(allCores(system(17))->metadata(), "totalCmdlets <= MAX_CMD_BUFS_FOR_REPLICATION");
  EXPECT_ASSERTS(slotsOf(*allCores(system(17))), "cmdletsFilled <= MAX_CMD_BUFS_FOR_REPLICATION");
  // The core number is passed as a U8, so a count of 256 is refused before the limit on messages
  // is tested.
  EXPECT_ASSERTS(slotsOf(*allCores(system(256))), "numCores != 0 && numCores < 256");
  // A subclass's counts, the first `count`, then so large that the sum would go round to a small one.
  struct Overcounting : ByCore {
    using ByCore::ByCore;
    U32 fillCmdlet(SchanCmdletBuf*, const Fapmask&, const FapRevision&, U8) const override {
      // Hands out the set count once and the largest U32 from then on. The hook is const, hence
      // the mutable member.
      return std::exchange(count, ~0u);
    }
    mutable U32 count = 1;
  };
  const auto overcounting = [&](const Fapmask& chips, U32 count) {
    const auto made = make<Overcounting>(chips, status);
    made->count = count;
    return made;
  };
  EXPECT_EQ(slotsOf(*overcounting(Fapmask::of({0}), 16)).size(), 16u);
  EXPECT_ASSERTS(slotsOf(*overcounting(Fapmask::of({0}), 17)),
                 "cmdletsFilled <= MAX_CMD_BUFS_FOR_REPLICATION");
  // The two chips form two groups, which report 1 and then 0xffffffff. Their sum in 32 bits is 0,
  // so testing only the sum would let them through.
  EXPECT_ASSERTS(slotsOf(*overcounting(Fapmask::of({0, 1}), 1)),
                 "cmdletsFilled <= MAX_CMD_BUFS_FOR_REPLICATION");
  // Without a core count for its chip, a cmdlet for all cores has no message to make, and that is
  // refused.
  status->fapNumCoresDel(FapId(0));
  EXPECT_ASSERTS(allCores(status)->metadata(), "cmdletsForType > 0");

  // 7 + 33 is exactly the limit of 40 words, for both messages. One more read word goes over it.
  cmdlet->readWords = 33;
  EXPECT_EQ(cmdlet->metadata().bytesInRing(), 2 * 40 * 4u);
  cmdlet->readWords = 34;
  EXPECT_ASSERTS(cmdlet->metadata(), "dwcCmdlet <= (7 + 32 + 1)");
  cmdlet->coreInfoIs(CoreInfo(3));
  EXPECT_STOPS(slotsOf(*cmdlet), "Unsupported coreInfo value!");
  EXPECT_STOPS(slotsOf(*zodoSchanCmdletFactory(Fapmask::allFaps(), status)),
               "function must be implemented in derived class");
}

TEST_F(Cmdlet, TheHeaderVersionIsThreeForAradChipsAndFourUpToJericho2c) {
  // Both ends of each version's range are tried. The chip types just outside, 0 and 14, stop
  // instead of getting a default.
  for (const auto& [chipType, hver] : {std::pair{1, 3}, {2, 3}, {3, 3}, {4, 4}, {9, 4}, {13, 4}}) {
    EXPECT_EQ(cmdlet->schanCmdHver(ChipType(chipType)), U32(hver)) << chipType;
  }
  EXPECT_STOPS(cmdlet->schanCmdHver(chipTypeUnknown), "Failed(false) Unhandled chipType 0");
  EXPECT_STOPS(cmdlet->schanCmdHver(chipTypeJericho2cPlus), "Failed(false) Unhandled chipType 14");
}

TEST_F(Cmdlet, AScriptGetsTheWholeBufferWithZerosInTheUnusedSlots) {
  // There are 16 slots of 156 bytes, after one byte that puts the buffer off alignment. The
  // filling of 0xaa makes sure that the zeros found later were really written.
  std::vector<U8> bytes(1 + 2496, 0xaa);
  const U64 unaligned = std::uintptr_t(&bytes[1]);
  // An address of 0 means count only: the number of messages comes back and nothing is written.
  EXPECT_EQ(Kiro::call(cmdlet, "fillCmdletsIntoBuf_py", {0}).as<U32>(), 2u);
  EXPECT_EQ(Kiro::call(cmdlet, "fillCmdletsIntoBuf_py", {unaligned}).as<U32>(), 2u);
  // The second slot starts at byte 156, and its last 28 bytes follow 128 bytes of message. They
  // are a mask of 16 bytes, where chip 1 gives 2, then the header version 3, the write count 3 and
  // the read count 1, each a 4-byte number with its lowest byte first.
  const auto trailer = bytes.begin() + 1 + 156 + 128;
  EXPECT_THAT(std::vector<U8>(trailer, trailer + 28), ElementsAre(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                  0, 3, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0));
  EXPECT_EQ(std::count(trailer + 28, bytes.end(), 0), 14 * 156);

  // The mark is 2 * 100 + 7 = 207, which fits in the one byte checked.
  Kiro::call(cmdlet, "fillSchanCmdlet_py", {unaligned, 2, 7});
  EXPECT_EQ(bytes[1 + 4], 207);
}

TEST_F(Cmdlet, TracesEachSlotWithItsMaskAsOneNumber) {
  Testing::TraceCapture trace("ZodoSchan");
  slotsOf(*cmdlet);
  // In the first mask, chips 0 and 3 give the final 9 and chip 100 the leading 1.
  EXPECT_THAT(
      trace.take(),
      ElementsAre("ZodoSchanCmdlet::fillCmdletsIntoBuf",
                  "Fill cmdlet using  fapmask=0x10000000000000000000000009 hver=4 dwc_write=9 dwc_read=1 "
                  "chipType=9 coreId=0",
                  "Fill cmdlet using  fapmask=0x2 hver=3 dwc_write=3 dwc_read=1 chipType=3 coreId=0"));
}

TEST(InstanceCmdlet, FollowsTheReadinessAndHasAMessageForEachInstance) {
  struct ByInstance : SchanCmdlet {
    using SchanCmdlet::SchanCmdlet;
    // The start is included and the end is not, so 2 and 4 give the instances 2 and 3.
    U8 startInstance(const FapRevision& revision) const override { return revision == jericho2 ? 2 : 0; }
    U8 endInstance(const FapRevision& revision) const override { return revision == jericho2 ? end : 1; }
    void fillSchanCmdlet(SchanCmdletBuf* msg, const FapRevision& revision, U8 instance) const override {
      mark(msg, revision.chipType(), instance);
    }
    U32 dwc_write() const override { return writeWords; }

    U8 end = 4;
    U32 writeWords = 3;
  };
  // Readiness is kept by revision and cut with the cmdlet's own mask: aradPlus has chips 0 and 1
  // ready, but only 1 is asked for. Chip 2 is ready only under a revision that gets no message
  // here, so it is left out without a refusal.
  const auto ready = zodoCmdletRequiredStatusFactory();
  ready->fapmaskForRevisionIs(aradPlus, Fapmask::of({0, 1}));
  ready->fapmaskForRevisionIs(jericho, Fapmask());
  ready->fapmaskForRevisionIs(FapRevision::fapRevJericho2cPlus(), Fapmask::of({2}));
  ready->fapmaskForRevisionIs(jericho2, Fapmask::of({3}));
  const auto cmdlet = make<ByInstance>(Fapmask::of({1, 2, 3}), ready);

  EXPECT_THAT(slotsOf(*cmdlet), ElementsAre("300 [1] v3 w3 r1", "902 [3] v4 w3 r1", "903 [3] v4 w3 r1"));
  EXPECT_EQ(cmdlet->metadata(), SchanCmdMetadata(3 * 10 * 4, 3));
  EXPECT_EQ(cmdlet->fillCmdletsIntoBuf_py(0), 3u);
  // An end equal to the start and one below it both leave no instance, and both are refused.
  for (const U8 end : {2, 1}) {
    cmdlet->end = end;
    EXPECT_ASSERTS(cmdlet->metadata(), "cmdletsForFapRevType > 0");
  }
  cmdlet->writeWords = 34;
  // The end is still 1 from the loop, so this text also shows that the word count is tested before
  // jericho2's empty range is reached.
  EXPECT_ASSERTS(cmdlet->metadata(), "dwc_total <= (7 + 32 + 1)");
}

TEST_F(Cmdlet, ACachedOneKeepsItsMessagesUntilTheCacheIsCreatedAgain) {
  struct Cached : ZodoSchanCachedCmdlet {
    using ZodoSchanCachedCmdlet::ZodoSchanCachedCmdlet;
    void fillCachedSchanCmdlet(SchanCmdletBuf* msg, ChipType chipType, U8 core) const override {
      mark(msg, chipType, core);
    }
    U32 zodo_dwc_write(ChipType) const override { return 3; }
  };
  const auto cached = make<Cached>(Fapmask::of({0}), status, coreInfoAllCores_);
  // Nothing is filled before createCacheCmds has run, although metadata already counts a message.
  // The two have different sources: metadata follows the system as it is now, and filling follows
  // the cache.
  EXPECT_THAT(slotsOf(*cached), IsEmpty());
  EXPECT_EQ(cached->metadata().numCmdlets(), 1u);

  cached->createCacheCmds();
  removeChip(*status, FapId(0));
  // The removed chip is still in the cached messages, while metadata has already dropped to 0.
  EXPECT_THAT(slotsOf(*cached), ElementsAre("900 [0] v4 w3 r1", "901 [0] v4 w3 r1"));
  EXPECT_EQ(cached->metadata().numCmdlets(), 0u);
  cached->createCacheCmds();
  EXPECT_THAT(slotsOf(*cached), IsEmpty());

  EXPECT_STOPS(zodoSchanCachedCmdletFactory(Fapmask::allFaps(), status, coreInfoCore0_)->createCacheCmds(),
               "Failed(false) ZodoSchanCachedCmdlet::zodo_dwc_write should not be called");
}

TEST(CachedCmdBuf, MadeByNameHoldsAtMostAsManySlotsAsACmdlet) {
  const Kiro::Type& type = Kiro::Type::named("Hardware::Zodo::CachedCmdBuf");
  EXPECT_EQ(Kiro::get(type.construct({U32(16)}), "numCmdlets").as<U32>(), 16u);
  // A count that is too large throws, so a script that makes the buffer by name can catch it.
  for (const U32 count : {17u, ~0u}) {
    EXPECT_THROW(type.construct({count}), Kiro::RangeException) << count;
  }
}

TEST(SchanCmdHelper, FindsTheChipAndCoreOfASystemCore) {
  const auto helper = zodoSchanCmdHelperFactory(describeSystem({{5, jericho2, 3}, {128, jericho}}));
  // A system core's number is the chip's number times the ids per chip, plus the core's number on
  // that chip.
  const auto core = [](U32 chip, U32 local) { return SystemCoreId(chip * coreIdsPerFap + local); };
  EXPECT_EQ(helper->fapmask(core(5, 1)), Fapmask::of({5}));
  EXPECT_EQ(helper->coreInfo(core(5, 0)), coreInfoCore0_);
  EXPECT_EQ(helper->coreInfo(core(5, 1)), coreInfoCore1_);
  EXPECT_EQ(helper->chipType(FapId(5)), chipTypeJericho2);
  // An unknown chip gets a type of its own here, whereas asking for its mask throws.
  EXPECT_EQ(helper->chipType(FapId(6)), chipTypeUnknown);
  EXPECT_THROW(helper->fapmask(core(6, 0)), Kiro::RangeException);
  // The system describes chip 128, but a mask of 16 bytes ends at chip 127.
  EXPECT_THROW(helper->fapmask(core(128, 0)), Kiro::RangeException);
  // Chip 5 does have a core 2, but only cores 0 and 1 have a CoreInfo value.
  EXPECT_ASSERTS(helper->coreInfo(core(5, 2)), "false && \"Invalid core Id\"");
}

}  // namespace
}  // namespace Hardware::Zodo
