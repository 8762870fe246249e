// What an agent's watchers may do while the state machine is in the middle of its work.
#include "Rig.h"
#include "support/Capture.h"
#include "support/Watcher.h"

namespace ShadowTesting {
namespace {

using testing::ElementsAre;

// The members end before the Rig they are declared on top of, so no outcome outlives the machine
// at teardown.
struct ReentryTest : testing::Test, Rig {
  // The watcher alone holds the outcome.
  void whenDone(const Outcome& outcome, std::function<void()> action) {
    watcher.notifierIs(outcome);
    watcher.on(&BatchNotifiee::doneAttr, std::move(action));
  }

  Testing::Watcher<const BatchNotifiee> watcher{nullptr};
  Outcome next;
};

// Versions 1, 2 and 3 of one register are in play. The bypassed third is confirmed inside its
// commit, which also covers the second, so both batches have succeeded by the time the chip goes.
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
  // With its command thrown away the first batch can no longer complete, so the removal of the
  // chip ends it and calls the status watcher. The new batch is on chip 1 and is not touched.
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
  // The two commits queued 1 and 2 commands. The download adds a batch of 1, for reg(1, 1): the
  // entries of chip 0 have left the shadow before the watcher runs.
  EXPECT_THAT(waiting(), ElementsAre(1, 2, 1));
}

TEST_F(ReentryTest, WhatAWatcherOfAFailureCommitsToTheReturnedChipIsKept) {
  const auto info = system.readiness->fapInfo(FapId(0));
  whenDone(commit({{reg(0, 1), {1}}}), [&] {
    system.readiness->fapInfoIs(FapId(0), info);
    next = commit({{reg(0, 2), {3}}});
  });
  const Outcome before = commit({{reg(0, 2), {2}}});
  // Fails the first batch, whose watcher returns the chip and commits while the removal is still
  // being handled. The older write of 2 must fail all the same, and the rest of the cleanup must
  // leave the new 3 alone.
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
    // Dropping the last hold frees the identifier, so the commit below gets it while the machine
    // is still failing the batches of chip 0. The check of the identifier proves that the reuse
    // took place.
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
  // Setting 2 instead of incrementing ends the chain: when the second download completes, the
  // watcher runs again but asks for nothing new.
  downloads.on(&ShadowStatus::fullDownloadCompletedVersionAttr, [&] { request->fullDownloadVersionIs(2); });
  request->fullDownloadVersionIs(1);
  runRing();
  EXPECT_EQ(status->fullDownloadCompletedVersion(), 2u);
}

TEST_F(ReentryTest, AWatcherMayDetachTheRingAndDropTheMachine) {
  // The machine goes while it handles the first batch, so the second stays unfinished for good.
  // Its record lives on through the test's pointer, without a machine to report to.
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

TEST_F(ReentryTest, ARecordThatTheAgentKeepsAfterItsBatchAndItsMachineReachesNoMachine) {
  next = commit({{reg(0, 1), {7}}});
  const auto record = sm->batchStatus(next->batchConfig()->batchId());
  runRing();
  sm = nullptr;
  EXPECT_EQ(record->schanAccelShadowSm(), nullptr);
  EXPECT_ASSERTS(record->handleRegStatus(reg(0, 1)), "schanAccelShadowSm()");
}

// The sink of the new entry's trace asks the batch for the same entry: the write lands in the one entry that
// both were given.
TEST_F(ReentryTest, AnEntryThatTheBatchIsAskedForWhileItMakesItIsTheOneItCaches) {
  struct Asking : Kiro::Sink<Kiro::TraceLine> {
    void write(const Kiro::TraceLine& line) override {
      // The exchange clears batch before the nested call, so the sink asks once and cannot
      // recurse. The size of 4 bytes matches the one-word descriptor.
      if (batch && line.text == "ShadowEntry::handleInitialized")
        inner = std::exchange(batch, nullptr)->uncommittedCacheIs(reg(0, 3), 4);
    }
    ShadowBatchConfig* batch = nullptr;
    Ptr<ShadowEntry> inner;
  };
  const Ptr<ShadowBatchConfig> batch = open();
  const Testing::TraceCapture levels("SchanAccelShadow");
  Asking sink;
  sink.batch = batch.get();
  batch->newWriteCmd(std::make_shared<Descriptor>(Words{7}), FapId(0), 5, 3, 2);
  ASSERT_TRUE(sink.inner);
  EXPECT_EQ(batch->uncommittedCache(reg(0, 3)), sink.inner);
  EXPECT_EQ(wordsOf(sink.inner), Words{7});
}

}  // namespace
}  // namespace ShadowTesting
