/*
 * Feeds coprocessor statuses and associated info to a readiness state machine and checks what it
 * publishes: the ready coprocessors and the tables of their chips. Watchers on both outputs log
 * the changes they hear as short strings, so tests compare the order of updates as well as the
 * result. A test changes an input, then calls take() to read and clear the log; one test also
 * changes the input from inside a watcher.
 */
#include "brontel/schan/ZodoCoprocessorReadinessSm.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace Hardware::Zodo {
namespace {

using Kiro::Ptr;
using SchanAccel::CoprocessorStatus;
using SchanAccel::Fapmask;
using testing::ElementsAre;
using testing::IsEmpty;
using Chips = ZodoCmdletRequiredStatus;

const FapRevision jericho = FapRevision::fapRevJericho();
const FapRevision jericho2 = FapRevision::fapRevJericho2();

struct Readiness : testing::Test {
  Readiness() {
    info->fapInfoIs(FapId(1), {"one", jericho, MdbProfileId(7)});
    info->fapInfoIs(FapId(2), {"two", jericho, MdbProfileId(7)});
    info->coprocessorGenIdIs("a", 5);
    // The callback gets only a name, so the sign comes from asking the table at that moment;
    // updating an entry that exists logs '+' again.
    readyWatcher.on(&CoprocessorStatus::coprocessorAttr, [this](const Kiro::String& name) {
      hear(Kiro::concat(ready->coprocessorHas(name) ? '+' : '-', name));
    });
    chipsWatcher
        .on(&Chips::fapInfoAttr,
            [this](FapId chip) { hear(Kiro::concat(chips->fapInfoHas(chip) ? '+' : '-', chip)); })
        .on(&Chips::fapmaskForRevisionAttr,
            [this](const FapRevision& key) {
              hear(Kiro::concat(key.revString(), chips->fapmaskForRevision(key)));
            })
        .on(&Chips::fapmaskForMdbProfileAttr,
            [this](MdbProfileId key) { hear(Kiro::concat(key, chips->fapmaskForMdbProfile(key))); });
  }
  // An interruptAt of 0 never fires, as the push comes first. The exchange empties the function
  // before running it, so events it causes cannot start it again.
  void hear(const std::string& event) {
    events.push_back(event);
    if (events.size() == interruptAt) std::exchange(interruption, [] {})();
  }
  std::vector<std::string> take() { return std::exchange(events, {}); }

  Ptr<CoprocessorStatus> coprocessors = SchanAccel::coprocessorStatusFactory();
  Ptr<CoprocessorAssociatedInfo> info = coprocessorAssociatedInfoFactory();
  Ptr<CoprocessorStatus> ready = SchanAccel::coprocessorStatusFactory();
  Ptr<Chips> chips = zodoCmdletRequiredStatusFactory();
  Ptr<CoprocessorReadinessSm> sm = coprocessorReadinessSmFactory(coprocessors, info, ready, chips);
  Testing::Watcher<CoprocessorStatus> readyWatcher{ready};
  Testing::Watcher<Chips> chipsWatcher{chips};
  std::vector<std::string> events;
  size_t interruptAt = 0;
  std::function<void()> interruption;
};

TEST_F(Readiness, TheCoprocessorArrivesBeforeItsChipsAndLeavesAfterThem) {
  coprocessors->coprocessorIs("a", {Fapmask::of({1, 2}), 5});
  EXPECT_THAT(take(), ElementsAre("+a", "+1", "Jericho[1]", "7[1]", "+2", "Jericho[1, 2]", "7[1, 2]"));
  EXPECT_EQ(chips->fapIdForFapName("two"), FapId(2));
  sm->handleInitialized();
  EXPECT_THAT(take(), IsEmpty());

  coprocessors->coprocessorDel("a");
  EXPECT_THAT(take(), ElementsAre("-1", "Jericho[2]", "7[2]", "-2", "Jericho[]", "7[]", "-a"));
  // The key outlives its last chip with an empty mask, while the name lookup falls back to 2048.
  EXPECT_TRUE(chips->fapmaskForRevisionHas(jericho));
  EXPECT_EQ(chips->fapIdForFapName("two"), FapId(2048));
}

TEST_F(Readiness, OnlyAMatchingGenerationOtherThanZeroIsReady) {
  info->coprocessorGenIdIs("b", 0);
  coprocessors->coprocessorIs("b", {Fapmask::of({9}), 0});
  // This value and 1 share their low 32 bits, so comparing less than the full width would make b
  // ready here.
  coprocessors->coprocessorIs("b", {Fapmask::of({9}), 0x100000001});
  info->coprocessorGenIdIs("b", 1);
  EXPECT_THAT(take(), IsEmpty());
  info->coprocessorGenIdIs("b", 0x100000001);
  EXPECT_THAT(take(), ElementsAre("+b", "+9", "Unknown[9]", "0[9]"));
  info->coprocessorGenIdDel("b");
  EXPECT_THAT(take(), ElementsAre("-9", "Unknown[]", "0[]", "-b"));
}

TEST_F(Readiness, AChipLeavesTheMasksThatItWasPublishedUnder) {
  coprocessors->coprocessorIs("a", {Fapmask::of({1, 2}), 5});
  take();
  info->fapInfoIs(FapId(1), {"one", jericho2, MdbProfileId(8)});
  coprocessors->coprocessorIs("a", {Fapmask::of({1}), 5});
  // Chip 1 leaves Jericho and 7 although its info already says Jericho2 and 8: the masks to clear
  // follow what was published, not the current info.
  EXPECT_THAT(take(),
              ElementsAre("-2", "Jericho[1]", "7[1]", "+a", "+1", "Jericho[]", "Jericho2[1]", "7[]", "8[1]"));
  info->fapInfoDel(FapId(1));
  coprocessors->coprocessorDel("a");
  EXPECT_THAT(take(), ElementsAre("-1", "Jericho2[]", "8[]", "-a"));
}

TEST_F(Readiness, AChipMayPassBetweenCoprocessorsButGoesWithEitherOfTwo) {
  info->coprocessorGenIdIs("b", 6);
  coprocessors->coprocessorIs("a", {Fapmask::of({1, 2}), 5});
  coprocessors->coprocessorIs("b", {Fapmask::of({1, 2}), 6});
  take();
  coprocessors->coprocessorIs("a", {Fapmask::of({1}), 5});
  coprocessors->coprocessorDel("a");
  // Chip 2 stays when a drops it, since b lists it too; chip 1 goes with a although b still lists
  // it.
  EXPECT_THAT(take(), ElementsAre("+a", "-1", "Jericho[2]", "7[2]", "-a"));
}

TEST_F(Readiness, AReaderThatChangesTheInputsAtAnyStepHasTheLastWord) {
  const auto serve = [this](const Fapmask& mask) {
    coprocessors->coprocessorIs("a", {mask, mask.empty() ? 0u : 5u});
  };
  const Fapmask masks[] = {{}, Fapmask::of({1, 2}), Fapmask::of({1}), Fapmask::of({2})};
  // The number packs three masks in base 4 and the event to interrupt. For example, 182 gives
  // before {1} (182 % 4 = 2), next {1, 2} (45 % 4 = 1), interruption {2} (11 % 4 = 3) and event 3
  // (1 + 182 / 64). Seven positions cover the seven events of two chips arriving or leaving.
  for (U32 combination = 0; combination < 4 * 4 * 4 * 7; ++combination) {
    const Fapmask &before = masks[combination % 4], &next = masks[combination / 4 % 4];
    // Turned off so that an interruption left unfired by the last round cannot run while the
    // starting state is set.
    interruptAt = 0;
    serve(before);
    take();
    interruptAt = 1 + combination / 64;
    interruption = [&] { serve(masks[combination / 16 % 4]); };
    serve(next);

    SCOPED_TRACE(combination);
    const Fapmask served = coprocessors->coprocessor("a").fapmask();
    Fapmask described;
    for (const auto& entry : chips->fapInfoEntries()) described |= Fapmask::of({entry.key.value()});
    ASSERT_EQ(described, served);
    ASSERT_EQ(ready->coprocessor("a"), coprocessors->coprocessor("a"));
    ASSERT_EQ(chips->fapmaskForRevision(jericho), served);
    ASSERT_EQ(chips->fapmaskForMdbProfile(MdbProfileId(7)), served);
  }
}

TEST_F(Readiness, StartsFromWhatIsThereAndNamesAMissingInput) {
  sm = nullptr;
  coprocessors->coprocessorIs("a", {Fapmask::of({1}), 5});
  sm = coprocessorReadinessSmFactory(coprocessors, info, ready, chips);
  EXPECT_THAT(take(), ElementsAre("+a", "+1", "Jericho[1]", "7[1]"));

  EXPECT_ASSERTS(coprocessorReadinessSmFactory(nullptr, info, ready, chips), "copStatus()");
  EXPECT_ASSERTS(coprocessorReadinessSmFactory(coprocessors, info, nullptr, chips), "readyCopStatus()");
  sm->copAssociatedInfoDel();
  // The machine is already running, so the missing input is noticed when the deletion reaches it.
  EXPECT_ASSERTS(coprocessors->coprocessorDel("a"), "copAssociatedInfo()");
}

}  // namespace
}  // namespace Hardware::Zodo
