// What an agent's watchers may do while the state machine is in the middle of its work.
#include "Rig.h"
#include "support/LetGo.h"
#include "support/Watcher.h"

namespace ShadowTesting {
namespace {

using testing::ElementsAre;

struct ReentryTest : testing::Test, Rig {
  // The watcher alone holds the outcome.
  void whenDone(const Outcome& outcome, std::function<void()> action) {
    watcher.notifierIs(outcome);
    watcher.on(&BatchNotifiee::doneAttr, std::move(action));
  }

  Testing::Watcher<const BatchNotifiee> watcher{nullptr};
  Outcome next;
};

TEST_F(ReentryTest, AWatcherMayCommitTheSameRegisterAndWithdrawItsChip) {
  whenDone(commit({{reg(0, 1), {1}}}), [&] {
    bypass->enabledIs(true);
    next = commit({{reg(0, 1), {3}}});
    system.removeChip(0);
  });
  const Outcome between = commit({{reg(0, 1), {2}}});
  runRing();
  EXPECT_TRUE(watcher->succeeded() && between->succeeded() && next->succeeded());
}

TEST_F(ReentryTest, AStatusWatcherMayDropTheBatchAndCommitAnother) {
  watcher.notifierIs(commit({{reg(0, 1), {1}}}));
  watcher.on(&BatchNotifiee::statusAttr, [&] {
    watcher.notifierDel();
    next = commit({{reg(1, 1), {2}}});
  });
  ring->config()->cmdBatchDelAll();
  system.removeChip(0);
  runRing();
  EXPECT_TRUE(next->succeeded());
  next = nullptr;
  expectNothingLeft();
}

TEST_F(ReentryTest, AWatcherOfAFailureMayAskForADownload) {
  whenDone(commit({{reg(0, 1), {1}}}), [&] { request->fullDownloadVersionInc(); });
  commit({{reg(0, 2), {2}}, {reg(1, 1), {3}}});
  system.removeChip(0);
  EXPECT_THAT(waiting(), ElementsAre(1, 2, 1));
}

TEST_F(ReentryTest, WhatAWatcherOfAFailureCommitsToTheReturnedChipIsKept) {
  const auto info = system.readiness->fapInfo(FapId(0));
  whenDone(commit({{reg(0, 1), {1}}}), [&] {
    system.readiness->fapInfoIs(FapId(0), info);
    next = commit({{reg(0, 2), {3}}});
  });
  const Outcome before = commit({{reg(0, 2), {2}}});
  system.readiness->fapInfoDel(FapId(0));
  runRing();
  EXPECT_EQ(before->status(), BatchNotifiee::statusFailure_);
  EXPECT_TRUE(next->succeeded());
  EXPECT_THAT(shadowed(reg(0, 2)), ElementsAre(3));
}

TEST_F(ReentryTest, ABatchThatTakesOverTheIdOfAFailingOneDoesNotInheritItsFate) {
  const auto info = system.readiness->fapInfo(FapId(0));
  whenDone(commit({{reg(0, 1), {1}}}), [&] {
    const U32 batchId = next->batchConfig()->batchId();
    next = nullptr;
    system.readiness->fapInfoIs(FapId(0), info);
    next = commit({{reg(0, 2), {3}}});
    EXPECT_EQ(next->batchConfig()->batchId(), batchId);
  });
  next = commit({{reg(0, 2), {2}}});
  ring->config()->cmdBatchDelAll();
  system.readiness->fapInfoDel(FapId(0));
  runRing();
  EXPECT_TRUE(next->succeeded());
}

TEST_F(ReentryTest, AWatcherOfADownloadMayAskForTheNext) {
  commit({{reg(0, 1), {1}}});
  Testing::Watcher downloads(status);
  downloads.on(&ShadowStatus::fullDownloadCompletedVersionAttr, [&] { request->fullDownloadVersionIs(2); });
  request->fullDownloadVersionIs(1);
  runRing();
  EXPECT_EQ(status->fullDownloadCompletedVersion(), 2u);
}

TEST_F(ReentryTest, AWatcherMayDetachTheRingAndDropTheMachine) {
  whenDone(commit({{reg(0, 1), {1}}}), [&] {
    sm->cmdRingStatusDel();
    sm = nullptr;
  });
  next = commit({{reg(0, 2), {2}}});
  const auto record = sm->batchStatus(next->batchConfig()->batchId());
  runRing();
  EXPECT_FALSE(next->done());
  EXPECT_ASSERTS(record->regStatusDelAll(), "schanAccelShadowSm()");
}

// A descriptor whose width() runs the agent's code once, when it is armed.
struct HookedDescriptor : Descriptor {
  using Descriptor::Descriptor;
  U16 width() const override {
    if (hook) std::exchange(hook, nullptr)();
    return Descriptor::width();
  }
  mutable std::function<void()> hook;
};

// A rig whose agent also holds a batch, an outcome and a configuration of no machine's, for a case to let go.
struct LetGoRig : Rig {
  // Not a reference of its own.
  SchanAccelShadowSm* machine() const { return sm.get(); }

  Ptr<ShadowBatchConfig> batch;
  Ptr<ShadowConfig> ownConfig = shadowConfigFactory();
  Outcome outcome;
};

// Each operation that calls out (a trace line, a watcher, a filter, a descriptor's own code) while the
// agent's last reference to what it works on goes: it finishes its work on what it holds, and then lets go.
TEST(LettingGo, EachOperationHoldsWhatItUsesWhileItCallsOut) {
  using Action = void (*)(LetGoRig&);
  const Action theBatch = [](LetGoRig& rig) { rig.batch = nullptr; };
  const Action theMachine = [](LetGoRig& rig) { rig.sm = nullptr; };
  const Action theConfig = [](LetGoRig& rig) { rig.ownConfig = nullptr; };
  const Action nobody = nullptr;
  struct Case {
    const char* operation;
    const char* facility;
    const char* line;  // the trace line during which the sink acts, or null where a hook lets go
    Action letGo;
    std::function<void(LetGoRig&)> run;
  };
  const auto word = [](U32 value) { return std::make_shared<Descriptor>(Words{value}); };
  const char* const batches = "SchanAccelShadow";
  const char* const machines = "SchanAccelShadowSm";
  const Case cases[] = {
      {"newWriteCmd", batches, "ShadowBatchConfig::newWriteCmd", theBatch,
       [&](LetGoRig& rig) {
         rig.batch = rig.open();
         ShadowBatchConfig* const batch = rig.batch.get();
         batch->newWriteCmd(word(7), FapId(0), 5, 1, 2);
         EXPECT_EQ(rig.config->batchIdAllocatorStatus()->numbersInUse(), 0u);
       }},
      {"commit", batches, "ShadowBatchConfig::commit", theBatch,
       [&](LetGoRig& rig) {
         rig.batch = rig.open({{reg(0, 1), {7}}});
         ShadowBatchConfig* const batch = rig.batch.get();
         const Outcome outcome = batch->commit();
         EXPECT_EQ(outcome->batchConfig().get(), batch);
         rig.runRing();
         EXPECT_TRUE(outcome->succeeded());
         EXPECT_THAT(rig.onChip(reg(0, 1)), ElementsAre(7));
       }},
      {"batchConfigFactory", batches, "ShadowConfig::batchConfigFactory", theConfig,
       [&](LetGoRig& rig) {
         const auto batch = ShadowConfig::batchConfigFactory(rig.ownConfig, rig.status);
         EXPECT_TRUE(batch->shadowConfig() && batch->shadowStatus() == rig.status);
       }},
      {"ShadowConfig::handleInitialized", batches, "ShadowConfig::handleInitialized", theConfig,
       [&](LetGoRig& rig) { rig.ownConfig.get()->handleInitialized(); }},
      {"a write's width, which takes back the register's entry in the batch", nullptr, nullptr, nobody,
       [&](LetGoRig& rig) {
         rig.batch = rig.open({{reg(0, 1), {7}}});
         const auto later = std::make_shared<HookedDescriptor>(Words{8});
         later->hook = [&] { rig.batch->uncommittedCacheDel(reg(0, 1)); };
         rig.batch->newWriteCmd(later, FapId(0), 5, 1, 2);
         EXPECT_THAT(wordsOf(rig.batch->uncommittedCache(reg(0, 1))), ElementsAre(8));
       }},
      {"a write's width, which takes the entry out of the shadow as the machine copies", nullptr, nullptr,
       nobody,
       [&](LetGoRig& rig) {
         rig.outcome = rig.commit({{reg(0, 1), {7}}});
         const auto later = std::make_shared<HookedDescriptor>(Words{8});
         rig.batch = rig.open();
         rig.batch->newWriteCmd(later, FapId(0), 5, 1, 2);
         later->hook = [&] { rig.status->shadowMemDel(reg(0, 1)); };
         rig.batch->commit();
         EXPECT_THAT(rig.shadowed(reg(0, 1)), ElementsAre(8));
       }},
      {"newWriteCmd, whose cache's watcher takes back the entry just made", nullptr, nullptr, nobody,
       [&](LetGoRig& rig) {
         rig.batch = rig.open();
         Testing::Watcher cache(rig.batch);
         cache.on(&ShadowBatchConfig::uncommittedCacheAttr, [&](const RegId& id) {
           rig.batch->uncommittedCacheDel(id);
         });
         rig.batch->newWriteCmd(word(7), FapId(0), 5, 1, 2);
         EXPECT_EQ(rig.batch->uncommittedCaches(), 0u);
       }},
      {"commit, whose shadow's watcher takes back the entry that the machine has just made", nullptr, nullptr,
       nobody,
       [&](LetGoRig& rig) {
         Testing::Watcher shadow(rig.status);
         shadow.on(&ShadowStatus::shadowMemAttr, [&](const RegId& id) { rig.status->shadowMemDel(id); });
         rig.outcome = rig.commit({{reg(0, 1), {7}}});
         EXPECT_EQ(rig.status->shadowMems(), 0u);
         EXPECT_THAT(rig.waiting(), ElementsAre(1));
       }},
      {"updateShadowEntryFromAsicUtilsObj, whose function makes an entry that nobody keeps", nullptr, nullptr,
       nobody,
       [&](LetGoRig&) {
         updateShadowEntryFromAsicUtilsObj(
             word(7), FapId(0), 5, 1, 2, [](const RegId&) { return Ptr<ShadowEntry>(); },
             [](const RegId& id, U32 sizeInBytes) { return Kiro::make<ShadowEntry>(id, sizeInBytes); });
       }},
      {"handleBatchConfig", machines, "SchanAccelShadowSm::handleBatchConfig", theMachine,
       [&](LetGoRig& rig) { rig.machine()->handleBatchConfig(7); }},
      {"handleBatchConfig of every batch", machines, "SchanAccelShadowSm::handleBatchConfig", theMachine,
       [&](LetGoRig& rig) { rig.machine()->handleBatchConfig(); }},
      {"schanCmdForWriteCfg", machines, "SchanAccelShadowSm::schanCmdForWriteCfg", theMachine,
       [&](LetGoRig& rig) {
         const auto cmd = rig.machine()->schanCmdForWriteCfg(reg(0, 1), {FapId(0), 5, 1, 2, word(7)});
         EXPECT_EQ(cmd->metadata().bytesInRing(), Rig::oneWrite);
       }},
      {"handleSchanResponse", machines, "SchanAccelShadowSm::handleSchanResponse", theMachine,
       [&](LetGoRig& rig) {
         rig.outcome = rig.commit({{reg(0, 1), {7}}});
         rig.sm->hasNotificationActiveIs(false);
         rig.completeOne();
         rig.sm->hasNotificationActiveIs(true);
         rig.machine()->handleSchanResponse();
         EXPECT_TRUE(rig.outcome->succeeded());
       }},
      {"handleSchanCmdsResponse", machines, "SchanAccelShadowSm::handleSchanCmdsResponse", theMachine,
       [&](LetGoRig& rig) {
         rig.outcome = rig.commit({{reg(0, 1), {7}}});
         const auto commands = rig.ring->config()->cmdBatchEntries()[0];
         rig.machine()->handleSchanCmdsResponse(commands);
         EXPECT_TRUE(rig.outcome->succeeded());
       }},
      {"markRegIdDoneInBatch, whose record's watcher lets go", nullptr, nullptr, nobody,
       [&](LetGoRig& rig) {
         rig.outcome = rig.commit({{reg(0, 1), {7}}});
         const auto record = rig.sm->batchStatus(rig.outcome->batchConfig()->batchId());
         Testing::Watcher watcher(record);
         watcher.on(&BatchStatus::failuresInBatchAttr, [&] { rig.sm = nullptr; });
         rig.machine()->markRegIdDoneInBatch(reg(0, 1), rig.sm->regBatchCache(reg(0, 1)), record, true);
         EXPECT_EQ(rig.outcome->status(), BatchNotifiee::statusFailure_);
       }},
      {"cleanInternalCacheForBatch", machines, "SchanAccelShadowSm::cleanInternalCacheForBatch", theMachine,
       [&](LetGoRig& rig) {
         rig.outcome = rig.commit({{reg(0, 1), {7}}});
         const auto cache = rig.sm->regBatchCache(reg(0, 1));
         rig.machine()->cleanInternalCacheForBatch(rig.outcome->batchConfig()->batchId());
         EXPECT_EQ(cache->batchIds(), 0u);
         EXPECT_FALSE(rig.outcome->done());
       }},
      {"handleRegConfigInfo", machines, "SchanAccelShadowSm::handleRegConfigInfo", theMachine,
       [&](LetGoRig& rig) {
         rig.status->shadowMemIs(reg(0, 1), 4)->regVersionStatusIs(3);
         rig.machine()->handleRegConfigInfo(reg(0, 1));
         EXPECT_EQ(rig.status->shadowMem(reg(0, 1))->regVersionStatus(), 0u);
       }},
      {"handleFap", machines, "SchanAccelShadowSm::handleFap", theMachine,
       [&](LetGoRig& rig) { rig.machine()->handleFap(FapId(0)); }},
      {"handleFap of every chip", machines, "SchanAccelShadowSm::handleFap", theMachine,
       [&](LetGoRig& rig) { rig.machine()->handleFap(); }},
      {"cleanupFapState", machines, "SchanAccelShadowSm::cleanupFapState", theMachine,
       [&](LetGoRig& rig) {
         rig.outcome = rig.commit({{reg(1, 1), {8}}});
         rig.machine()->cleanupFapState(FapId(1));
         EXPECT_FALSE(rig.status->shadowMemHas(reg(1, 1)));
         EXPECT_EQ(rig.outcome->status(), BatchNotifiee::statusFailure_);
       }},
      {"downloadShadow", machines, "SchanAccelShadowSm::downloadShadow", theMachine,
       [&](LetGoRig& rig) {
         rig.status->shadowMemIs(reg(0, 1), 4);
         rig.machine()->downloadShadow();
         EXPECT_THAT(rig.waiting(), ElementsAre(1));
       }},
      {"downloadShadowForBlock", machines, "SchanAccelShadowSm::downloadShadowForBlock", theMachine,
       [&](LetGoRig& rig) {
         rig.status->shadowMemIs(reg(0, 1), 4);
         rig.machine()->downloadShadowForBlock(reg(0, RegId::nullAddr()));
         EXPECT_THAT(rig.waiting(), ElementsAre(1));
       }},
      {"downloadShadowInternal, whose filter lets go", nullptr, nullptr, nobody,
       [&](LetGoRig& rig) {
         rig.status->shadowMemIs(reg(0, 1), 4);
         downloadShadowInternal(*rig.machine(), [&](RegId) { return !(rig.sm = nullptr); });
         EXPECT_THAT(rig.waiting(), ElementsAre(1));
       }},
      {"corruptReg", machines, "SchanAccelShadowSm::corruptReg", theMachine,
       [&](LetGoRig& rig) {
         rig.status->shadowMemIs(reg(0, 1), 4);
         rig.machine()->corruptReg(reg(0, 1));
         EXPECT_THAT(rig.waiting(), ElementsAre(1));
       }},
      {"SchanAccelShadowSm::handleInitialized", machines, "SchanAccelShadowSm::handleInitialized", theMachine,
       [&](LetGoRig& rig) { rig.machine()->handleInitialized(); }},
      {"a record that the agent keeps after its batch and its machine", nullptr, nullptr, nobody,
       [&](LetGoRig& rig) {
         rig.outcome = rig.commit({{reg(0, 1), {7}}});
         const auto record = rig.sm->batchStatus(rig.outcome->batchConfig()->batchId());
         rig.runRing();
         rig.sm = nullptr;
         EXPECT_EQ(record->schanAccelShadowSm(), nullptr);
         EXPECT_ASSERTS(record->handleRegStatus(reg(0, 1)), "schanAccelShadowSm()");
       }},
  };
  for (const auto& [operation, facility, line, letGo, run] : cases) {
    SCOPED_TRACE(operation);
    LetGoRig rig;
    if (!line) {
      run(rig);
      continue;
    }
    Testing::LetGo drop(facility, line, [&rig, letGo = letGo] { letGo(rig); });
    run(rig);
    EXPECT_TRUE(drop.happened());
  }
}

}  // namespace
}  // namespace ShadowTesting
