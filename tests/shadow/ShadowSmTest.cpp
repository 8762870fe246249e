/*
 * Commits batches of register writes to a shadow on three simulated chips and checks what the
 * agent, the shadow memory and the chips see in between. A commit puts the values in the shadow
 * and queues command batches; runRing() or completeOne() lets the ring deliver them, and the
 * responses confirm versions and end the batches that waited for them. Downloads take the same
 * ring but start from the shadow's entries, while the bypass leaves the ring out and ends a commit
 * at once. The order of commits, chip removals and ring steps within a test decides its result.
 */
#include "Rig.h"
#include "brontel/shadow/SchanAccelBatchManager.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Watcher.h"

namespace ShadowTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ShadowSmTest : testing::Test, Rig {
  // The version that the shadow's entry has confirmed; the register must be in the shadow.
  U32 confirmed(const RegId& id) const { return status->shadowMem(id)->regVersionStatus(); }
  U32 downloads() const { return status->fullDownloadCompletedVersion(); }
};

// An agent may take the step that makes a write's command as it is named, say into a std::function.
static_assert(std::is_same_v<decltype(&SchanAccelShadowSm::schanCmdForWriteCfg),
                             Ptr<SchanAccel::SchanCmd> (SchanAccelShadowSm::*)(
                                 const RegId&, const ShadowWriteConfig&) const>);
// Taking the address also stops compiling if the name becomes overloaded or inaccessible, so the
// assertion guards more than the signature.
static_assert(
    std::is_same_v<decltype(&SchanAccelBatchManager<SchanAccel::SchanCmds>::addWriteSchanCmdInternal),
                   SchanAccel::SchanCmds& (
                       SchanAccelBatchManager<SchanAccel::SchanCmds>::*)(const Ptr<SchanAccel::SchanCmd>&)>);

TEST_F(ShadowSmTest, WritesReachTheShadowAtTheCommitAndTheChipsThroughTheRing) {
  const RegId entry{FapId(1), 3, 9, 0x1234, true};
  Outcome outcome = commit({{reg(0, 1), {7}}, {entry, {1, 2, 3}}});
  // The ring has not run yet: the shadow has the value while the batch is still pending.
  EXPECT_THAT(shadowed(entry), ElementsAre(1, 2, 3));
  EXPECT_EQ(outcome->status(), BatchNotifiee::statusPending_);

  Testing::Watcher watcher(outcome);
  std::vector<bool> succeeded;
  watcher.on(&BatchNotifiee::statusAttr, [&] { succeeded.push_back(outcome->succeeded()); })
      .on(&BatchNotifiee::doneAttr, [&] { succeeded.push_back(outcome->succeeded()); });
  runRing();
  // The status is notified before the batch counts as done, so succeeded() is still false in that
  // call and true in the one for done.
  EXPECT_THAT(succeeded, ElementsAre(false, true));
  EXPECT_THAT(system.chip(0).messages(), ElementsAre(Sim::Message{13, {false, 2, 5, 1}, 4, {7}}));
  EXPECT_THAT(system.chip(1).messages(), ElementsAre(Sim::Message{9, {true, 3, 9, 0x1234}, 3, {1, 2, 3}}));
  EXPECT_EQ(confirmed(entry), 1u);
  EXPECT_EQ(ring->config()->dequeueVersion(), 1u);

  // The watcher and the variable both hold the outcome, and either would keep the batch and its
  // counters alive.
  watcher.notifierDel();
  outcome = nullptr;
  expectNothingLeft();
}

TEST_F(ShadowSmTest, TheDescriptorIsReadAgainAtTheCommitAndAtTheFill) {
  const auto descriptor = std::make_shared<Descriptor>(Words{1});
  const auto batch = open();
  batch->newWriteCmd(descriptor, FapId(0), 5, 1, 2);
  descriptor->words[0] = 2;
  batch->commit();
  // The command keeps the descriptor, not a copy of its words. A change after the commit therefore
  // reaches the chip but not the shadow: 2 is shadowed and 3 is written.
  descriptor->words[0] = 3;
  runRing();
  EXPECT_THAT(shadowed(reg(0, 1)), ElementsAre(2));
  EXPECT_THAT(onChip(reg(0, 1)), ElementsAre(3));
}

// The commit names the register again, and so does the state machine when it takes the batch: a
// descriptor that has moved by then is versioned, waited for, shadowed and written at its new entry.
TEST_F(ShadowSmTest, ADescriptorThatMovesIsNamedAgainAtTheCommitAndWhenTheMachineTakesTheBatch) {
  const RegId queuedAt = reg(0, 1), committedAt = reg(0, 2), takenAt = reg(0, 3);
  for (const bool movesInsideTheCommit : {false, true}) {
    SCOPED_TRACE(movesInsideTheCommit ? "moved inside the commit" : "moved before the commit");
    const auto descriptor = std::make_shared<Descriptor>(Words{7});
    const auto batch = open();
    batch->newWriteCmd(descriptor, FapId(0), 5, 1, 2);
    EXPECT_TRUE(batch->uncommittedCacheHas(queuedAt));
    // The descriptor adds shift to the address it was queued with: 1 becomes 2 here, and 3 if the
    // watcher moves it again during the commit.
    descriptor->shift = 1;

    // The new counter is the first thing that the commit publishes, before the machine takes the batch.
    Testing::Watcher watcher(config);
    watcher.on(&ShadowConfig::regConfigInfoAttr, [&] {
      if (movesInsideTheCommit && config->regConfigInfoHas(committedAt)) descriptor->shift = 2;
    });
    const RegId place = movesInsideTheCommit ? takenAt : committedAt;
    const Outcome outcome = batch->commit();
    watcher.notifierDel();

    // The version counter belongs to the name used at the commit, even when the machine then finds
    // the register elsewhere. In that case the counter is at address 2, while the wait, the shadow
    // entry and the written value are at 3.
    EXPECT_EQ(config->regConfigInfos(), 1u);
    const Ptr<const RegConfigInfo> counter = config->regConfigInfo(committedAt);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->regVersionCfg(), 1u);
    const Ptr<BatchStatus> waits = sm->batchStatus(batch->batchId());
    ASSERT_TRUE(waits);
    EXPECT_EQ(waits->regStatuss(), 1u);
    EXPECT_EQ(waits->regStatus(place), 1u);
    EXPECT_TRUE(sm->regBatchCacheHas(place) && sm->regBatchCache(place)->batchIdHas(batch->batchId()));
    EXPECT_FALSE(sm->regBatchCacheHas(queuedAt));
    EXPECT_THAT(shadowed(place), ElementsAre(7));
    EXPECT_FALSE(status->shadowMemHas(queuedAt));

    runRing();
    EXPECT_TRUE(outcome->succeeded());
    EXPECT_EQ(status->shadowMem(place)->regVersionStatus(), 1u);
    EXPECT_THAT(onChip(place), ElementsAre(7));
    EXPECT_THAT(onChip(queuedAt), IsEmpty());
    EXPECT_EQ(status->shadowMems(), 1u);
    // The second round counts shadow entries too and must start from none.
    status->shadowMemDelAll();
  }
}

TEST_F(ShadowSmTest, ACommandBatchClosesOnlyWhenTheNextCommandWouldNotFit) {
  // A write takes 40 bytes of the ring. A limit of 119 has room for two, as a third would need
  // 120; a limit of 120 takes three and leaves two for the next batch. The largest limit checks
  // that the sum is compared without wrapping.
  const std::pair<U64, std::vector<U32>> cases[] = {
      {oneWrite, {1, 1, 1, 1, 1}}, {3 * oneWrite - 1, {2, 2, 1}}, {3 * oneWrite, {3, 2}}, {~U64(0), {5}}};
  for (const auto& [usableBytes, sizes] : cases) {
    // A machine can be made only on an empty shadow.
    status->shadowMemDelAll();
    sm = makeSm(usableBytes);
    std::vector<U64> enqueued{ring->config()->enqueueVersion()};
    Testing::Watcher watcher(ring->config());
    watcher.on(&SchanAccel::CmdRingConfig::enqueueVersionAttr,
               [&] { enqueued.push_back(watcher->enqueueVersion()); });

    const Outcome outcome =
        commit({{reg(0, 1), {1}}, {reg(0, 2), {2}}, {reg(0, 3), {3}}, {reg(0, 1), {4}}, {reg(0, 1), {5}}});
    EXPECT_EQ(waiting(), sizes);
    // The ring hears of all the batches of a commit at once: the version moves a single time, by
    // the number of batches.
    EXPECT_THAT(enqueued, ElementsAre(enqueued[0], enqueued[0] + sizes.size()));
    while (completeOne()) EXPECT_EQ(outcome->done(), waiting().empty());
    EXPECT_THAT(onChip(reg(0, 1)), ElementsAre(5));
    // Three of the five writes name this register, so its last version is 3.
    EXPECT_EQ(confirmed(reg(0, 1)), 3u);
  }
}

TEST_F(ShadowSmTest, EachBatchWaitsForItsOwnVersionOrALaterOne) {
  std::vector<Outcome> outcomes;
  for (const U32 value : {1, 2, 3}) outcomes.push_back(commit({{reg(0, 1), {value}}}));
  completeOne();
  EXPECT_TRUE(outcomes[0]->succeeded());
  EXPECT_FALSE(outcomes[1]->done());

  // Reports the group of version 3 ahead of that of version 2. Since 3 >= 2, it ends both waiting
  // batches.
  Kiro::call(sm, "handleSchanCmdsResponse", {ring->config()->cmdBatchEntries()[1]});
  EXPECT_TRUE(outcomes[1]->succeeded() && outcomes[2]->succeeded());
  completeOne();
  // The confirmed version follows the response handled last, not the highest one, so the late
  // response leaves 2.
  EXPECT_EQ(confirmed(reg(0, 1)), 2u);
}

TEST_F(ShadowSmTest, AnEmptyBatchAndABypassedOneEndInsideTheCommit) {
  EXPECT_TRUE(commit({})->succeeded());
  bypass->enabledIs(true);
  // The first register occurs twice, so its version reaches 2 and the later value, 4, stays in the
  // shadow. Nothing is queued, so no ring step is needed to end the batch.
  const Outcome outcome = commit({{reg(0, 1), {1}}, {reg(0, 2), {2}}, {reg(0, 3), {3}}, {reg(0, 1), {4}}});
  EXPECT_TRUE(outcome->succeeded());
  EXPECT_THAT(shadowed(reg(0, 1)), ElementsAre(4));
  EXPECT_EQ(confirmed(reg(0, 1)), 2u);
  EXPECT_EQ(ring->config()->enqueueVersion(), 0u);
  EXPECT_THAT(waiting(), IsEmpty());
}

TEST_F(ShadowSmTest, ABatchThatLosesAChipWaitsForItsOtherChipsAndThenFails) {
  const Outcome outcome = commit({{reg(0, 1), {1}}, {reg(1, 1), {2}}});
  system.removeChip(1);
  EXPECT_FALSE(outcome->done());
  // The removal takes the chip's entry out of the shadow at once, although its command is still in
  // the ring. When that command completes there is no entry to confirm, which the trace below
  // reports.
  EXPECT_EQ(status->shadowMems(), 1u);

  Testing::TraceCapture traces("SchanAccelShadowSm", 1 << 2);
  runRing();
  EXPECT_EQ(outcome->status(), BatchNotifiee::statusFailure_);
  EXPECT_THAT(traces.take(),
              ElementsAre(Kiro::concat(
                  "Received notification of completion for nonexistent regId: ", reg(1, 1), ", ignoring")));
}

TEST_F(ShadowSmTest, AWriteFromBeforeAChipLeftConfirmsNothingCommittedAfterItsReturn) {
  commit({{reg(1, 1), {1}}});
  system.removeChip(1);
  system.returnChip(1);
  const Outcome outcome = commit({{reg(1, 1), {2}}});
  // Completes the command from before the removal. It is for the same register as the new write,
  // so a match by register alone would end the new batch too early.
  completeOne();
  EXPECT_FALSE(outcome->done());
  // New details for a chip that is present do not count as its leaving: the pending batch survives
  // them and can still succeed.
  system.readiness->fapInfoIs(FapId(1), {"renamed", FapRevision::fapRevArad(), {}});
  completeOne();
  EXPECT_TRUE(outcome->succeeded());
}

TEST_F(ShadowSmTest, ABatchThatNobodyHoldsEndsSilently) {
  commit({{reg(0, 1), {1}}, {reg(0, 2), {2}}});
  EXPECT_EQ(sm->batchStatuss(), 1u);
  // The outcome was dropped at the commit, yet the machine keeps a record while the commands are
  // queued. Deleting them must release the record, the counters and the identifier without a
  // completion.
  ring->config()->cmdBatchDelAll();
  expectNothingLeft();
}

TEST_F(ShadowSmTest, GroupsThatPiledUpAreHandledInOrderWhenTheRingStatusIsBoundAgain) {
  // While the status is detached the ring still completes commands, but the machine hears nothing
  // of them.
  const auto ringStatus = sm->cmdRingStatusDel();
  const Outcome first = commit({{reg(0, 1), {1}}}), second = commit({{reg(0, 1), {2}}});
  runRing();
  EXPECT_FALSE(first->done());
  sm->cmdRingStatusIs(ringStatus);
  EXPECT_TRUE(second->succeeded());
  // Version 2 comes last, which shows that the groups were not taken in reverse.
  EXPECT_EQ(confirmed(reg(0, 1)), 2u);
}

TEST_F(ShadowSmTest, AWriteIsTracedFromItsCommitToItsEnd) {
  // Opened before the capture starts, so the lines from queueing the write are not recorded. The
  // second word is above the signed 32-bit range and must be printed unsigned.
  const auto batch = open({{reg(0, 1), {7, 4000000000}}});
  Testing::TraceCapture traces("SchanAccelShadowSm");
  batch->commit();
  runRing();
  std::vector<std::string> lines;
  // The trace level comes first in the line, so a change of level fails the test just as a change
  // of text does.
  for (const auto& line : traces.records()) lines.push_back(Kiro::concat(line.level, ' ', line.text));
  const std::string id = Kiro::textForm(reg(0, 1));
  EXPECT_THAT(
      lines,
      ElementsAre(
          "7 SchanAccelShadowSm::handleRegConfigInfo",
          "9 SchanAccelShadowSm::handleRegConfigInfo ignoring, regConfigInfo present for regId: " + id,
          "3 SchanAccelShadowSm::handleBatchConfig batchId: 0",
          "9 SchanAccelShadowSm::schanCmdForWriteCfg fapId: 0 identifier: 5 tableIndex: 1 arrayIndex: 2 "
          "value: 7 4000000000 ",
          "9 SchanAccelShadowSm::doEnqBatches", "3 SchanAccelShadowSm::handleSchanResponse",
          "7 Processing completed batch", "7 SchanAccelShadowSm::handleSchanCmdsResponse",
          "7    Completed write: regId: " + id + ", version: 1",
          "7 SchanAccelShadowSm::updateRegVersionStatusAndBatch",
          "7 SchanAccelShadowSm::maybeUpdateBatchForRegCompleted regId: " + id + ", completedVersion: 1",
          "9 SchanAccelShadowSm::cleanInternalCacheForBatch batchId: 0",
          "9 Completed regId: " + id + " in batch 0",
          "9 Completed regId: " + id + " in batch 0 with completedVersion(1) >= expectedVersion(1)"));
}

TEST_F(ShadowSmTest, AFullDownloadRestoresTheChipsAndOverlappingOnesCountOnce) {
  // With an empty shadow there is nothing to wait for: the download counts as complete inside the
  // request and queues no batch.
  request->fullDownloadVersionInc();
  EXPECT_EQ(downloads(), 1u);
  EXPECT_THAT(waiting(), IsEmpty());

  commit({{reg(0, 1), {1}}, {reg(0, 2), {2}}, {reg(0, 3), {3}}, {{FapId(0), 1, 1, 1, true}, {4, 5}}});
  runRing();
  const auto written = system.chip(0).entries();
  system.chip(0).wipe();
  request->fullDownloadVersionInc();
  request->fullDownloadVersionInc();
  // Four entries at three commands to a batch give 3 and 1, and two downloads queue them twice.
  // The completed count stays at 1 until the ring is empty and then rises once, to 2.
  EXPECT_THAT(waiting(), ElementsAre(3, 1, 3, 1));
  while (completeOne()) EXPECT_EQ(downloads(), waiting().empty() ? 2u : 1u);
  EXPECT_EQ(system.chip(0).entries(), written);
  EXPECT_FALSE(sm->fullDownloadRequested());
}

TEST_F(ShadowSmTest, AFullDownloadUnderBypassWaitsForTheRingsNextNews) {
  bypass->enabledIs(true);
  commit({{reg(0, 1), {1}}});
  // The bypass is on, so the download sends nothing and has no response of its own to complete it.
  // The response to the later commit does that, and the entry skipped under the bypass is still
  // not on the chip.
  request->fullDownloadVersionInc();
  runRing();
  EXPECT_EQ(downloads(), 0u);
  bypass->enabledIs(false);
  commit({{reg(0, 2), {2}}});
  runRing();
  EXPECT_EQ(downloads(), 1u);
  EXPECT_THAT(onChip(reg(0, 1)), IsEmpty());
}

TEST_F(ShadowSmTest, ABlockDownloadCoversTheEntriesThatDifferOnlyInTheirAddress) {
  // The bypass fills the shadow and leaves the chips empty, so whatever chip 1 holds at the end
  // came from the download. Four of the six entries differ from the block in one part each: chip,
  // access type, block or being a table.
  bypass->enabledIs(true);
  commit({{reg(1, 1), {1}},
          {reg(2, 1), {2}},
          {{FapId(1), 3, 5, 1, false}, {3}},
          {{FapId(1), 2, 6, 1, false}, {4}},
          {{FapId(1), 2, 5, 1, true}, {5}},
          {reg(1, 9), {6}}});
  bypass->enabledIs(false);
  for (const U32 chip : {1, 0}) {
    // The block is set before the version, because the version is what starts the download.
    request->regBlockIdIs(reg(chip, RegId::nullAddr()));
    request->blockDownloadVersionInc();
  }
  // Chip 1 has two matching entries. Chip 0 has none, but its request still queues a batch, with
  // no commands.
  EXPECT_THAT(waiting(), ElementsAre(2, 0));
  runRing();
  EXPECT_EQ(system.chip(1).entries(),
            (Sim::Chip::Entries{{locationOf(reg(1, 1)), {1}}, {locationOf(reg(1, 9)), {6}}}));
  EXPECT_EQ(downloads(), 0u);
}

TEST_F(ShadowSmTest, BindingAnotherRequestDownloadsEverythingAndThenItsBlock) {
  commit({{reg(0, 1), {1}}, {reg(1, 1), {2}}});
  runRing();
  const auto other = downloadRequestFactory();
  other->regBlockIdIs(reg(1, RegId::nullAddr()));
  sm->downloadRequestIs(other);
  // The full download comes first with both entries, followed by the one entry of chip 1's block.
  EXPECT_THAT(waiting(), ElementsAre(2, 1));
}

TEST_F(ShadowSmTest, AScriptCanWriteARegisterAndCorruptIt) {
  const auto named = [](const char* name) -> const Kiro::Type& {
    return Kiro::Type::named(Kiro::concat("Hardware::Zodo::SchanAccelShadow::", name));
  };
  const Kiro::Any scripted = named("SchanAccelShadowSm")
                                 .construct({config, status, 1000, ring->config(), ring->status(),
                                             system.readiness, nullptr, bypass});
  // The scripted machine works on the same configuration, shadow and ring, so the Rig's own must
  // go before anything is committed.
  sm = nullptr;
  const std::shared_ptr<AsicUtils::AsicBase> descriptor = std::make_shared<Descriptor>(Words{0x1a5, 0xa5});
  const Kiro::Any batch = named("ShadowConfig").call("batchConfigFactory", {config, status});
  Kiro::call(batch, "newWriteCmdPy",
             {Kiro::Type::named("Brontel::AsicUtilsObjWrapper").construct({descriptor}), 0, 5, 1, 2});
  const Kiro::Any outcome = Kiro::call(batch, "commit");
  Kiro::call(scripted, "corruptReg", {reg(0, 1)});
  runRing();
  EXPECT_TRUE(Kiro::get(outcome, "succeeded").as<bool>());
  // The corruption inverts the low eight bits of the first word: 0x1a5 becomes 0x15a, and the
  // second word stays. It is queued after the write and so reaches the chip last, while the shadow
  // keeps the right value.
  EXPECT_THAT(onChip(reg(0, 1)), ElementsAre(0x15a, 0xa5));
  EXPECT_THAT(shadowed(reg(0, 1)), ElementsAre(0x1a5, 0xa5));

  // Looking over the chips again keeps the entry, since chip 0 is still present; the cleanup of
  // that chip drops it.
  Kiro::call(scripted, "handleFap");
  EXPECT_EQ(status->shadowMems(), 1u);
  Kiro::call(scripted, "cleanupFapState", {0});
  EXPECT_EQ(status->shadowMems(), 0u);
}

TEST_F(ShadowSmTest, MistakesStopTheProcess) {
  const auto write = [&] { return commit({{reg(0, 1), {1}}}); };
  // Leaves out the ring status and the download request, which the machine can do without, so that
  // the one null argument is what stops it.
  const auto replaceSm = [&](const Ptr<ShadowStatus>& memory,
                             const Ptr<SchanAccel::CmdRingConfig>& ringConfig,
                             const Ptr<Hardware::Zodo::BypassHardware>& bypassSwitch) {
    sm = schanAccelShadowSmFactory(config, memory, oneWrite, ringConfig, nullptr, system.readiness, nullptr,
                                   bypassSwitch);
  };
  // Expected both for a write to a removed chip and for a download of an entry on chip 9, which
  // the Rig does not have.
  constexpr const char* unknownChip = "fapRevision != Hardware::Zodo::FapRevision()";
  // Pairs a mistake with the text of the condition that must fail. The comma operator runs the
  // setup first, so the last call in a case is the one meant to stop.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { write(), makeSm(oneWrite); }, "shadowStatus()->shadowMems() == 0"},
      {[&] { commit({}), makeSm(oneWrite); }, "shadowConfig()->batchConfigs() == 0"},
      {[&] { system.removeChip(0), write(); }, unknownChip},
      {[&] { status->shadowMemIs(reg(9, 1), 4), sm->downloadShadow(); }, unknownChip},
      {[&] { sm = makeSm(oneWrite - 1), write(); }, "schanCmdBytesInRing <= usableCmdRingSizeBytes_"},
      {[&] {
         // The first write makes an entry of 4 bytes; the second names the same register with 8.
         write(), commit({{reg(0, 1), {1, 2}}});
       },
       "entry->sizeInBytes() == widthInBytes"},
      {[&] { write(), Kiro::call(sm, "handleBatchConfig"); }, "expectedVer > previousExpectedVer"},
      {[&] { write(), sm->batchStatusDelAll(), runRing(); }, "bStatus->regStatusHas( regId )"},
      {[&] { sm->markRegIdDoneInBatch(reg(0, 1), sm->regBatchCacheIs(reg(0, 1)), nullptr, false); },
       "bStatus"},
      {[&] { sm->markRegIdDoneInBatch(reg(0, 1), nullptr, sm->batchStatusIs(7, sm.get()), false); },
       "batchCache"},
      {[&] { commit({}), sm->handleBatchConfig(0); }, "notifiee->status() == BatchNotifiee::statusPending_"},
      {[&] { sm->handleSchanCmdsResponse(SchanAccel::schanCmdsFactory()); },
       "false && \"unexpected batch type\""},
      {[&] { sm->handleSchanCmdsResponse(schanCmdsFactory()); }, "batchConfig"},
      {[&] { request->blockDownloadVersionInc(); }, "blockRegId.addr() == blockRegId.nullAddr()"},
      {[&] { sm->corruptReg(reg(0, 1)); }, "shadowEntry"},
      {[&] { sm->shadowConfigDel(), sm->handleBatchConfig(0); }, "shadowConfig()"},
      {[&] { sm->zodoCmdletRequiredStatusDel(), write(); }, "zodoCmdletRequiredStatus()"},
      {[&] { sm->cmdRingStatusDel(), sm->handleSchanResponse(); }, "cmdRingStatus()"},
      {[&] { replaceSm(nullptr, ring->config(), bypass); }, "shadowStatus()"},
      {[&] { replaceSm(status, nullptr, bypass), write(); }, "cmdRingConfig()"},
      {[&] { replaceSm(status, ring->config(), nullptr), write(); }, "bypassHardware()"},
  };
  for (const auto& [mistake, condition] : cases) EXPECT_ASSERTS(mistake(), condition);
}

}  // namespace
}  // namespace ShadowTesting
