// How batches end. The agent's watchers run inside these methods, so the records are in order before
// each call that may reach one, and nothing found before such a call is trusted after it.
#include "brontel/shadow/SchanAccelShadowSm.h"

#include "brontel/shadow/Traces.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/OnExit.h"

namespace Hardware::Zodo::SchanAccelShadow {

void SchanAccelShadowSm::handleSchanResponse() {
  // Taking a group off the queue notifies too. The outer call sees to all of them, in the ring's order.
  if (draining_) return;
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 3, "SchanAccelShadowSm::handleSchanResponse");
  KIRO_ASSERT_AS(cmdRingStatus_, "cmdRingStatus()");
  drainCompletedBatches();
  if (!cmdRingStatus_) return;

  const U32 version = U32(cmdRingStatus_->completionVersion());
  ring().dequeueVersionIs(version);
  if (fullDownloadRequested_ && cmdRingStatusVersionAfterFullDownload_ <= version) {
    // In this order, because a watcher of the count may ask for the next download.
    fullDownloadRequestedIs(false);
    shadowStatus_->fullDownloadCompletedVersionInc();
  }
}

void SchanAccelShadowSm::drainCompletedBatches() {
  draining_ = true;
  const Kiro::OnExit finish([this] { draining_ = false; });
  while (cmdRingStatus_ && cmdRingStatus_->cmdsCompleteds() != 0) {
    const auto group = cmdRingStatus_->cmdsCompletedDeq();
    while (group->cmdBatchs() != 0) {
      KIRO_TRACE(shadowSmTrace, 7, "Processing completed batch");
      handleSchanCmdsResponse(group->cmdBatchDeq());
    }
  }
}

KIRO_FLATTEN void SchanAccelShadowSm::handleSchanCmdsResponse(
    const Kiro::Ptr<const SchanAccel::SchanCmds>& givenBatch) {
  // The trace's sink may let go of the machine, and of the caller's pointer to the batch.
  const Hold self(*this);
  const Kiro::Ptr<const SchanAccel::SchanCmds> batch = givenBatch;
  KIRO_TRACE(shadowSmTrace, 7, "SchanAccelShadowSm::handleSchanCmdsResponse");
  if (const Kiro::Ptr<const SchanCmds> writes = dynamic_cast<const SchanCmds*>(batch.get())) {
    if (writes->writtenRegVersions() == 0) {
      KIRO_ASSERT_AS(writes->batchConfig(), "batchConfig");
      handleBatchMaybeDone(writes->batchConfig()->batchId());
    }
    // The walk gives each register with its hash.
    for (auto at = writes->writtenRegVersionEntries().begin(); at; ++at) {
      KIRO_TRACE(shadowSmTrace, 7, "   Completed write: regId: ", at->key, ", version: ", at->value);
      completeWrite(at.hashed(), at->value);
    }
  } else if (dynamic_cast<const ParityDownloadSchanCmds*>(batch.get())) {
    KIRO_TRACE(shadowSmTrace, 7, "Completed ParityDownload");
  } else if (dynamic_cast<const ForceParityErrorSchanCmds*>(batch.get())) {
    KIRO_TRACE(shadowSmTrace, 7, "Completed ForceParityError");
  } else {
    KIRO_FAIL("false && \"unexpected batch type\"");
  }
}

void SchanAccelShadowSm::updateRegVersionStatusAndBatch(const RegId& regId, U32 version) {
  const Hold self(*this);
  completeWrite(Kiro::Hashed<RegId>(regId), version);
}

KIRO_FLATTEN void SchanAccelShadowSm::completeWrite(const Kiro::Hashed<RegId>& regId, U32 version) {
  KIRO_TRACE(shadowSmTrace, 7, "SchanAccelShadowSm::updateRegVersionStatusAndBatch");
  // The shadow memory keeps the entry: its watchers run only once the new version is stored.
  const Kiro::Ptr<ShadowEntry>* entry = shadowStatus_->shadowMemEntries().find(regId);
  if (!entry) {
    KIRO_TRACE(shadowSmTrace, 2, "Received notification of completion for nonexistent regId: ", regId.key,
               ", ignoring");
    return;
  }
  (*entry)->regVersionStatusIs(version);
  resolveWaitingBatches(regId, version);
}

void SchanAccelShadowSm::maybeUpdateBatchForRegCompleted(const RegId& regId, U32 completedVersion) {
  const Hold self(*this);
  resolveWaitingBatches(Kiro::Hashed<RegId>(regId), completedVersion);
}

KIRO_FLATTEN void SchanAccelShadowSm::resolveWaitingBatches(const Kiro::Hashed<RegId>& regId,
                                                            U32 completedVersion) {
  KIRO_TRACE(shadowSmTrace, 7, "SchanAccelShadowSm::maybeUpdateBatchForRegCompleted regId: ", regId.key,
             ", completedVersion: ", completedVersion);
  const Kiro::Ptr<RegBatchCache>* found = regBatchCache_.find(regId);
  if (!found) return;
  const Kiro::Ptr<RegBatchCache> batchCache = *found;
  for (const auto& [batchId, present] : batchCache->batchIdEntries()) {
    U32 expectedVersion = 0;
    const Kiro::Ptr<BatchStatus> bStatus = waitingBatch(batchId, regId, &expectedVersion);
    if (completedVersion < expectedVersion) continue;
    markDone(regId, batchCache, bStatus, false);
    KIRO_TRACE(shadowSmTrace, 9, "Completed regId: ", regId.key, " in batch ", batchId,
               " with completedVersion(", completedVersion, ") >= expectedVersion(", expectedVersion, ")");
  }
}

// Inline where a completed write looks for the batches that wait for it.
KIRO_INLINE Kiro::Ptr<BatchStatus> SchanAccelShadowSm::waitingBatch(U32 batchId,
                                                                    const Kiro::Hashed<RegId>& regId,
                                                                    U32* expectedVersion) const {
  Kiro::Ptr<BatchStatus> bStatus = batchStatus(batchId);
  const U32* waited = bStatus ? bStatus->regStatus_.find(regId) : nullptr;
  KIRO_ASSERT_AS(waited, "bStatus->regStatusHas( regId )");
  if (expectedVersion) *expectedVersion = *waited;
  return bStatus;
}

void SchanAccelShadowSm::markRegIdDoneInBatch(const RegId& regId, const Kiro::Ptr<RegBatchCache>& givenCache,
                                              const Kiro::Ptr<BatchStatus>& givenStatus, bool hasFailures) {
  // The records' watchers may let go of the machine before the record asks it whether the batch is done,
  // and of the caller's pointers to the records.
  const Hold self(*this);
  const Kiro::Ptr<RegBatchCache> batchCache = givenCache;
  const Kiro::Ptr<BatchStatus> bStatus = givenStatus;
  KIRO_ASSERT(bStatus);
  KIRO_ASSERT(batchCache);
  markDone(Kiro::Hashed<RegId>(regId), batchCache, bStatus, hasFailures);
}

// Its callers have found both records.
KIRO_FLATTEN void SchanAccelShadowSm::markDone(const Kiro::Hashed<RegId>& regId,
                                               const Kiro::Ptr<RegBatchCache>& batchCache,
                                               const Kiro::Ptr<BatchStatus>& bStatus, bool hasFailures) {
  const U32 batchId = bStatus->batchId();
  if (hasFailures) bStatus->failuresInBatchIs(true);
  // The batch may end with its register, and its watchers must not find it in the register's set.
  batchCache->batchIdDel(batchId);
  bStatus->removeRegister(regId);
  KIRO_TRACE(shadowSmTrace, 9, "Completed regId: ", regId.key, " in batch ", batchId);
}

void SchanAccelShadowSm::handleBatchMaybeDone(U32 batchId) {
  // Asked after each register that a batch leaves, so a batch that still waits is not held.
  const Kiro::Ptr<BatchStatus>* waiting = batchStatus_.find(batchId);
  if (!waiting || (*waiting)->regStatuss() != 0) return;
  endBatch(batchId, *waiting);
}

void SchanAccelShadowSm::endBatch(U32 batchId, const Kiro::Ptr<BatchStatus> bStatus) {
  const Hold self(*this);

  // Held to the end: were a watcher to free the id and commit under it again, the new record would go.
  const Kiro::Ptr<const ShadowBatchConfig> batchCfg = config().batchConfig(batchId);
  if (const Kiro::Ptr<BatchNotifiee> notifiee = batchCfg ? batchCfg->notifiee() : nullptr) {
    KIRO_ASSERT(notifiee->status() == BatchNotifiee::statusPending_);
    notifiee->statusIs(bStatus->failuresInBatch() ? BatchNotifiee::statusFailure_
                                                  : BatchNotifiee::statusSuccess_);
    notifiee->doneIs(true);
  }
  cleanInternalCacheForBatch(batchId);
}

void SchanAccelShadowSm::cleanInternalCacheForBatch(U32 batchId) {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 9, "SchanAccelShadowSm::cleanInternalCacheForBatch batchId: ", batchId);
  const Kiro::Ptr<BatchStatus> bStatus = batchStatusDel(batchId);
  if (!bStatus) return;
  for (const auto& [regId, version] : bStatus->regStatusEntries()) {
    if (const Kiro::Ptr<RegBatchCache> batchCache = regBatchCache(regId)) batchCache->batchIdDel(batchId);
  }
}

void SchanAccelShadowSm::handleRegConfigInfo(const RegId& regId) {
  const Hold self(*this);
  regConfigInfoChanged(regId);
}

// Taken for each counter made and ended, so its reactor's hold is the one.
void SchanAccelShadowSm::regConfigInfoChanged(const RegId& regId) {
  constexpr const char* method = "SchanAccelShadowSm::handleRegConfigInfo";
  KIRO_TRACE(shadowSmTrace, 7, method);
  const Kiro::Hashed<RegId> hashed(regId);
  if (config().regConfigInfoEntries().has(hashed)) {
    KIRO_TRACE(shadowSmTrace, 9, method, " ignoring, regConfigInfo present for regId: ", regId);
  } else if (const Kiro::Ptr<ShadowEntry>* entry = shadowStatus_->shadowMemEntries().find(hashed)) {
    KIRO_TRACE(shadowSmTrace, 9, method, " resetting regVersionStatus for regId: ", regId);
    // The shadow memory keeps the entry: its watchers run only once the version is stored.
    (*entry)->regVersionStatusIs(0);
  } else {
    KIRO_TRACE(shadowSmTrace, 9, method, " ignoring, shadowEntry not present for regId: ", regId);
  }
}

void SchanAccelShadowSm::handleFap(FapId fapId) {
  const Hold self(*this);
  constexpr const char* method = "SchanAccelShadowSm::handleFap fapId: ";
  KIRO_TRACE(shadowSmTrace, 3, method, fapId);
  const bool present = readyChips().fapInfoHas(fapId);
  KIRO_TRACE(shadowSmTrace, 3, method, fapId, present ? " added" : " deleted");
  if (!present) cleanupFapState(fapId);
}

void SchanAccelShadowSm::handleFap() {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 3, "SchanAccelShadowSm::handleFap");
  for (const auto& entry : readyChips().fapInfoEntries()) handleFap(entry.key);
}

// The whole chip leaves the shadow before the first batch ends. Otherwise a watcher's download would meet
// the rest of it, and what a watcher commits to the returned chip would be dropped with the old entries.
void SchanAccelShadowSm::cleanupFapState(FapId fapId) {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 3, "SchanAccelShadowSm::cleanupFapState fapId: ", fapId);

  std::vector<std::pair<Kiro::Ptr<RegBatchCache>, Kiro::Ptr<BatchStatus>>> givenUp;
  for (const auto& [regId, entry] : shadowStatus_->shadowMemEntries()) {
    if (regId.fapId() != fapId) continue;
    shadowStatus_->shadowMemDel(regId);
    const Kiro::Ptr<RegBatchCache> batchCache = regBatchCache(regId);
    if (!batchCache) continue;
    for (const auto& [batchId, present] : batchCache->batchIdEntries()) {
      givenUp.emplace_back(batchCache, waitingBatch(batchId, Kiro::Hashed<RegId>(regId)));
      givenUp.back().second->failuresInBatchIs(true);
    }
  }

  for (const auto& [batchCache, bStatus] : givenUp) {
    const RegId& regId = batchCache->regId();
    const U32 batchId = bStatus->batchId();
    if (batchStatus(batchId) != bStatus || !bStatus->regStatusHas(regId)) continue;
    markRegIdDoneInBatch(regId, batchCache, bStatus, true);
    KIRO_TRACE(shadowSmTrace, 9, "Completed regId: ", regId, " in batch: ", batchId,
               " because FAP disappeared");
  }
}

}  // namespace Hardware::Zodo::SchanAccelShadow
