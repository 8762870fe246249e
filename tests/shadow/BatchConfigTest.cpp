/*
 * Pins down the shadow's building blocks one at a time: its value types, its entries, its batches
 * and the version counters behind them. A batch is opened on the config, takes writes, and is
 * committed into an outcome, after which the tests read back the config, the status and the
 * outcome. Lifetime is part of what is tested: dropping the last pointer to a batch or outcome
 * frees its id and counters, so the place where a local is reset matters.
 */
#include "Rig.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Watcher.h"

namespace ShadowTesting {
namespace {

using testing::ElementsAre;

struct BatchConfigTest : testing::Test, Batches {
  // One version per write, in queue order; a register written twice appears twice, as in 2, 3
  // below.
  static std::vector<U32> versionsOf(const Outcome& outcome) {
    std::vector<U32> versions;
    for (const auto& entry : outcome->batchConfig()->regStatusVersionToWaitForEntries()) {
      versions.push_back(entry.value);
    }
    return versions;
  }
  U32 idsInUse() const { return config->batchIdAllocatorStatus()->numbersInUse(); }
};

TEST(ShadowValues, OrderByTheirFieldsAndParseBackWithoutTheDescriptor) {
  // Neighbours first differ one field further along each time, with larger values behind the
  // smaller one: 0, 9, 9, 9 still sorts before 1, 0, 9, 9 because the first field decides. The
  // default id sorts last.
  const std::vector<RegId> ascending = {{FapId(0), 9, 9, 9, true}, {FapId(1), 0, 9, 9, true},
                                        {FapId(1), 1, 0, 9, true}, {FapId(1), 1, 1, 0, false},
                                        {FapId(1), 1, 1, 0, true}, RegId()};
  // Finds the first pair that does not strictly rise, so equal neighbours fail as well as
  // descending ones.
  EXPECT_EQ(std::ranges::adjacent_find(ascending, std::greater_equal<RegId>()), ascending.end());
  // Each differs from the next in one field, which equality, comparing them at once, must see.
  for (const RegId& one : ascending) {
    for (const RegId& other : ascending) EXPECT_EQ(one == other, &one == &other) << one << " " << other;
    // The loop above only meets equality at the same address; a copy shows that it goes by value.
    EXPECT_EQ(RegId(one), one);
  }

  const Kiro::String text = Kiro::textForm(reg(1, 7));
  EXPECT_EQ(text,
            "Value('Hardware::Zodo::SchanAccelShadow::RegId', ** {'fapId': 1, 'accType': 2, 'dstBlk': 5, "
            "'addr': 7, 'isTable': False})");
  EXPECT_EQ(Kiro::parse<RegId>(text), reg(1, 7));

  const ShadowWriteConfig write{FapId(1), 2, 3, 4, std::make_shared<Descriptor>(Words{1})};
  const auto parsed = Kiro::parse<ShadowWriteConfig>(Kiro::textForm(write));
  // They are equal although only one holds a descriptor, so the descriptor takes no part in the
  // comparison.
  EXPECT_EQ(parsed, write);
  EXPECT_FALSE(parsed.asicUtilsObj());
}

TEST_F(BatchConfigTest, AnEntryIsWholeZeroedWordsAndKeepsItsWidth) {
  // 5 bytes round up to two 4-byte words.
  const auto entry = status->shadowMemIs(reg(0, 1), 5);
  EXPECT_THAT(wordsOf(entry), ElementsAre(0, 0));
  // The width asked for is what counts, not the rounded one: 8 is refused although 5 already
  // occupies 8 bytes.
  EXPECT_THROWS(status->shadowMemIs(reg(0, 1), 8), Kiro::ReinstantiationException, "sizeInBytes");
  EXPECT_EQ(status->shadowMemIs(reg(0, 1), 5), entry);
}

// As an agent copies a descriptor into an entry of its own: through std::function or lambdas.
TEST_F(BatchConfigTest, TheCopyIntoAnEntryTakesAnyFunctionsThatFindAndMakeIt) {
  using Lookup = std::function<Ptr<ShadowEntry>(const RegId&)>;
  using Create = std::function<Ptr<ShadowEntry>(const RegId&, U32)>;
  const Lookup lookup = [&](const RegId& id) { return status->shadowMem(id); };
  const Create create = [&](const RegId& id, U32 sizeInBytes) {
    return status->shadowMemIs(id, sizeInBytes);
  };
  const auto none = [](const RegId&) { return Ptr<ShadowEntry>(); };
  const auto descriptor = std::make_shared<Descriptor>(Words{7, 8});
  const auto copy = [&](const Lookup& find, const Create& make) {
    // Identifier 5, table index 1 and array index 2 land on reg(0, 1).
    updateShadowEntryFromAsicUtilsObj(descriptor, FapId(0), 5, 1, 2, find, make);
  };

  copy(lookup, create);
  EXPECT_THAT(wordsOf(status->shadowMem(reg(0, 1))), ElementsAre(7, 8));
  // A mark to show that the next copy overwrites the words and leaves the version alone.
  status->shadowMem(reg(0, 1))->regVersionStatusIs(3);
  descriptor->words[0] = 9;
  // The entry exists by now, so the creator that returns null is not reached.
  updateShadowEntryFromAsicUtilsObj(
      descriptor, FapId(0), 5, 1, 2, [&](const RegId& id) { return status->shadowMem(id); },
      [](const RegId&, U32) { return Ptr<ShadowEntry>(); });
  EXPECT_THAT(wordsOf(status->shadowMem(reg(0, 1))), ElementsAre(9, 8));
  EXPECT_EQ(status->shadowMem(reg(0, 1))->regVersionStatus(), 3u);

  // An empty creator does no harm while the lookup finds the entry; an empty lookup fails at once,
  // since it is called first.
  copy(lookup, nullptr);
  EXPECT_THROW(copy(nullptr, create), std::bad_function_call);
  EXPECT_THROW(copy(none, nullptr), std::bad_function_call);
  EXPECT_ASSERTS(copy(none, [](const RegId&, U32) { return Ptr<ShadowEntry>(); }), "dstBuf");
}

TEST_F(BatchConfigTest, TheCacheHoldsWhatWasLastQueuedUntilTheCommit) {
  const auto batch = open({{reg(0, 1), {1, 2}}});
  const auto descriptor = std::make_shared<Descriptor>(Words{3, 4});
  batch->newWriteCmd(descriptor, FapId(0), 5, 1, 2);
  // The value was taken when the write was queued, so this change does not reach the cache.
  descriptor->words[0] = 9;
  EXPECT_THAT(wordsOf(batch->uncommittedCache(reg(0, 1))), ElementsAre(3, 4));
  EXPECT_EQ(config->batchConfigs() + config->regConfigInfos(), 0u);
  batch->commit();
  EXPECT_EQ(batch->uncommittedCaches(), 0u);
  // The commit empties the cache but keeps the writes, both of them, though they share one
  // register.
  EXPECT_EQ(batch->writes(), 2u);
}

TEST_F(BatchConfigTest, AQueuedWriteCanBeReplacedOrTakenBack) {
  const auto batch = open({{reg(0, 1), {1}}, {reg(0, 2), {2}}});
  const auto other = std::make_shared<Descriptor>(Words{3});
  // Replaces the second write, the one at key 1.
  batch->writeIs(1, {FapId(0), 5, 2, 2, other});
  EXPECT_EQ(batch->writeDel(batch->writeEntries().begin()).tableIndex(), 1u);
  EXPECT_EQ(batch->writeDeq().asicUtilsObj(), other);
  // The queue is empty by now, and taking from it gives a default write with a null chip.
  EXPECT_TRUE(batch->writeDeq().fapId().isNull());
}

TEST_F(BatchConfigTest, AQueuedWriteThatIsChangedIsCommittedWhereItNowGoes) {
  const auto table = std::make_shared<Descriptor>(Words{1}, true);
  const std::pair<std::function<void(ShadowWriteConfig&)>, RegId> cases[] = {
      {[](ShadowWriteConfig& write) { write.tableIndexIs(7); }, reg(0, 7)},
      {[](ShadowWriteConfig& write) { write.arrayIndexIs(3); }, {FapId(0), 3, 5, 1, false}},
      {[&](ShadowWriteConfig& write) { write.asicUtilsObjIs(table); }, {FapId(0), 2, 5, 1, true}},
  };
  for (const auto& [change, changed] : cases) {
    const auto batch = open({{reg(0, 1), {1}}});
    // A copy, so the change reaches the batch only through writeIs.
    ShadowWriteConfig write = batch->writeEntries()[0];
    change(write);
    batch->writeIs(batch->writeEntries().frontKey(), write);
    const Outcome outcome = batch->commit();
    EXPECT_TRUE(config->regConfigInfoHas(changed)) << changed;
    // Counters are made at the commit for the place as it then stands, so the register first
    // queued gets none.
    EXPECT_FALSE(config->regConfigInfoHas(reg(0, 1)));
  }
}

TEST_F(BatchConfigTest, VersionsCountUpWhileABatchOfTheRegisterLivesAndThenStartAgain) {
  Outcome first = commit({{reg(0, 1), {1}}, {reg(1, 1), {1}}});
  Outcome second = commit({{reg(0, 1), {2}}, {reg(0, 1), {3}}});
  EXPECT_THAT(versionsOf(first), ElementsAre(1, 1));
  EXPECT_THAT(versionsOf(second), ElementsAre(2, 3));

  first = nullptr;
  // The second batch still holds reg(0, 1) at 3, so that goes on to 4; reg(1, 1) lost its only
  // holder with the first and starts again at 1. This outcome is a temporary and lets go at the
  // end of the statement.
  EXPECT_THAT(versionsOf(commit({{reg(0, 1), {4}}, {reg(1, 1), {4}}})), ElementsAre(4, 1));
  second = nullptr;
  EXPECT_EQ(config->regConfigInfos(), 0u);
}

TEST_F(BatchConfigTest, ABatchKeepsItsIdAndItsPlaceUntilItsLastHolderLetsGo) {
  std::vector<bool> published;
  Testing::Watcher watcher(config);
  // Records whether the id is present at each notice: true for the commit, false for the removal.
  watcher.on(&ShadowConfig::batchConfigAttr,
             [&](U32 id) { published.push_back(config->batchConfigHas(id)); });
  Testing::TraceCapture traces("SchanAccelShadow");

  // Dropped at once without a commit, so it gives id 0 back for the next batch and publishes
  // nothing.
  open();
  auto batch = open();
  Outcome outcome = batch->commit();
  EXPECT_EQ(batch->notifiee(), outcome.get());
  outcome = nullptr;
  // The batch refers to its outcome without keeping it alive, while the id stays taken because the
  // batch itself is still held.
  EXPECT_EQ(batch->notifiee(), nullptr);
  EXPECT_EQ(idsInUse(), 1u);
  batch = nullptr;

  EXPECT_EQ(idsInUse(), 0u);
  EXPECT_THAT(published, ElementsAre(true, false));
  EXPECT_THAT(
      traces.take(),
      ElementsAre("ShadowConfig::batchConfigFactory", "ShadowConfig::batchConfigFactory batchId: 0",
                  "ShadowBatchConfig::doCleanup batchId: 0", "ShadowConfig::batchConfigFactory",
                  "ShadowConfig::batchConfigFactory batchId: 0", "ShadowBatchConfig::commit batchId: 0",
                  "BatchNotifiee::doCleanup batchId: 0", "ShadowBatchConfig::doCleanup batchId: 0"));
}

TEST_F(BatchConfigTest, RunningOutOfIdsStopsTheProcess) {
  EXPECT_EQ(config->batchIdAllocator()->config()->range(), Nesk::Range(0, 0xfffff));
  config->batchIdAllocatorConfigIs({7, 7});
  // Must stay held: it occupies the single id in the range, which leaves none for the next batch.
  const auto only = open();
  EXPECT_EQ(only->batchId(), 7u);
  EXPECT_STOPS(open(),
               "Failed(number != shadowConfig->batchIdAllocator()->invalidNumber()) batchConfigFactory "
               "Allocator exhausted, number: -1");
  // One more than 32 bits can hold, so the id must be refused rather than cut down to 0.
  config->batchIdAllocatorConfigIs({0x100000000, 0x100000000});
  EXPECT_STOPS(open(), "batchConfigFactory Number out of range: 4294967296");
}

TEST_F(BatchConfigTest, MistakesAreRefused) {
  // Which check stops the second commit depends on the writes. With one write, the versions no
  // longer match the writes in number; an empty batch passes that, 0 against 0, and is stopped
  // because its id is still published.
  const auto commitTwice = [](const Ptr<ShadowBatchConfig>& batch) { batch->commit(), batch->commit(); };
  // A wrapper that is not null but holds a descriptor of the base type only; it meets the same
  // condition as a null descriptor.
  const auto notARegister =
      Brontel::asicUtilsObjWrapperFactory(std::make_shared<DescriptorOver<AsicUtils::AsicBase>>(Words{1}));
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { open()->newWriteCmd(nullptr, FapId(0), 0, 0, 0); }, "asicUtilsObj"},
      {[&] { open()->newWriteCmdPy(notARegister, FapId(0), 0, 0, 0); }, "asicUtilsObj"},
      {[&] {
         open({{reg(0, Descriptor::absentEntry), {1}}});
       },
       "asicUtilsObj->getSchanAddress( tableRegAddr, accType, dstBlk, identifier, tableIndex, arrayIndex )"},
      {[&] {
         // The first write fixes the entry at 4 bytes, and the second brings 8.
         open({{reg(0, 1), {1}}, {reg(0, 1), {1, 2}}});
       },
       "entry->sizeInBytes() == widthInBytes"},
      {[&] {
         open({{reg(0, 1), {}}});
       },
       "srcBuf"},
      {[&] {
         commitTwice(open({{reg(0, 1), {1}}}));
       },
       "regStatusVersionToWaitFors() == writes()"},
      {[&] { commitTwice(open()); }, "!shadowConfig()->batchConfigHas( batchId() )"},
  };
  for (const auto& [mistake, condition] : cases) EXPECT_ASSERTS(mistake(), condition);
  // A null pointer given to the config raises an exception, unlike the assertions above.
  EXPECT_THROWS(config->batchConfigIs(nullptr), Kiro::NullArgumentException, "batchConfig");
  EXPECT_THROWS(config->regConfigInfoIs(nullptr), Kiro::NullArgumentException, "regConfigInfo");
}

}  // namespace
}  // namespace ShadowTesting
