// The register shadow's state machine. It copies each committed write into the shadow memory, sends it
// through the command ring, and ends the batch when every register is confirmed or given up.
//
//   auto sm = schanAccelShadowSmFactory(shadowConfig, shadowStatus, usableRingBytes, ringConfig, ringStatus,
//                                       readyChips, downloadRequest, bypass);
//
// - Create it before the first commit, on a ring configuration and status that nobody else uses.
// - A register is confirmed when a command batch with its version, or a later one, has completed, whatever
//   the chip answered. It is given up, and its batch fails, when its chip leaves fapInfo first.
// - Writing to a chip that is not in fapInfo stops the process, as does using an input that is missing.
// - A watcher of a batch or of a download may commit, add and withdraw chips, ask for downloads, and drop
//   any handle, the machine's included. Batches that are pending when the machine ends stay pending.
#pragma once

#include <span>

#include "brontel/schan/BypassHardware.h"
#include "brontel/schan/ZodoCmdletRequiredTypes.h"
#include "brontel/shadow/BatchRecords.h"
#include "brontel/shadow/CommandBatches.h"
#include "brontel/shadow/SchanAccelShadow.h"
#include "platform/schanaccel/CmdRing.h"

namespace Hardware::Zodo::SchanAccelShadow {

class SchanAccelShadowSm : public Kiro::PtrInterface {
 public:
  SchanAccelShadowSm(const Kiro::Ptr<const ShadowConfig>& shadowConfig,
                     const Kiro::Ptr<ShadowStatus>& shadowStatus, const U64& usableCmdRingSizeBytes,
                     const Kiro::Ptr<SchanAccel::CmdRingConfig>& cmdRingConfig,
                     const Kiro::Ptr<SchanAccel::CmdRingStatus>& cmdRingStatus,
                     const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus,
                     const Kiro::Ptr<const DownloadRequest>& downloadRequest,
                     const Kiro::Ptr<const BypassHardware>& bypassHardware);
  ~SchanAccelShadowSm() override;

  static Kiro::Ptr<SchanAccelShadowSm> SchanAccelShadowSmIs(
      const Kiro::Ptr<const ShadowConfig>& shadowConfig, const Kiro::Ptr<ShadowStatus>& shadowStatus,
      const U64& usableCmdRingSizeBytes, const Kiro::Ptr<SchanAccel::CmdRingConfig>& cmdRingConfig,
      const Kiro::Ptr<SchanAccel::CmdRingStatus>& cmdRingStatus,
      const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus,
      const Kiro::Ptr<const DownloadRequest>& downloadRequest,
      const Kiro::Ptr<const BypassHardware>& bypassHardware);

  KIRO_INPUT(const ShadowConfig, shadowConfig);
  KIRO_READ_ONLY(Kiro::Ptr<ShadowStatus>, shadowStatus);
  // The most that one command batch may take of the ring.
  KIRO_READ_ONLY(U64, usableCmdRingSizeBytes);
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccel::CmdRingConfig>, cmdRingConfig);
  KIRO_INPUT(SchanAccel::CmdRingStatus, cmdRingStatus);
  KIRO_INPUT(const ZodoCmdletRequiredStatus, zodoCmdletRequiredStatus);
  // Binding another one runs both downloads, so its regBlockId must already name a block.
  KIRO_INPUT(const DownloadRequest, downloadRequest);
  KIRO_READ_ONLY(Kiro::Ptr<const BypassHardware>, bypassHardware);

  KIRO_INSTANCES(RegId, RegBatchCache, regBatchCache, regId, regId);
  KIRO_INSTANCES(U32, BatchStatus, batchStatus, batchId, batchId, schanAccelShadowSm);
  // A full download is in the ring, and ends when the ring has completed this version.
  KIRO_ATTRIBUTE(bool, fullDownloadRequested);
  KIRO_ATTRIBUTE(U32, cmdRingStatusVersionAfterFullDownload);

  // From the commit to the ring.
  void handleBatchConfig(U32 batchId);
  void handleBatchConfig();
  // The command takes the write's descriptor.
  Kiro::Ptr<SchanAccel::SchanCmd> schanCmdForWriteCfg(const RegId& regId,
                                                      const ShadowWriteConfig& writeCfg) const;
  void handleInitialized();

  // From the ring, or the loss of a chip, to the end of a batch.
  void handleSchanResponse();
  void handleSchanCmdsResponse(const Kiro::Ptr<const SchanAccel::SchanCmds>& batch);
  void updateRegVersionStatusAndBatch(const RegId& regId, U32 version);
  void maybeUpdateBatchForRegCompleted(const RegId& regId, U32 completedVersion);
  void markRegIdDoneInBatch(const RegId& regId, const Kiro::Ptr<RegBatchCache>& batchCache,
                            const Kiro::Ptr<BatchStatus>& bStatus, bool hasFailures);
  void handleBatchMaybeDone(U32 batchId);
  void cleanInternalCacheForBatch(U32 batchId);
  void handleRegConfigInfo(const RegId& regId);
  void handleFap(FapId fapId);
  void handleFap();
  void cleanupFapState(FapId fapId);

  // From the shadow memory to the ring.
  void downloadShadow();
  void downloadShadowForBlock(const RegId& blockRegId);
  // Writes the register with its first byte inverted. The shadow keeps the right value.
  void corruptReg(const RegId& regId);
  void kiro_handleDownloadRequest_blockDownloadVersion();

 private:
  friend class BatchStatus;
  friend void downloadShadowInternal(SchanAccelShadowSm& sm, const std::function<bool(RegId)>& filter);

  void doEnqBatches(std::span<const Kiro::Ptr<SchanAccel::SchanCmds>> batches);
  void drainCompletedBatches();
  // What handleBatchMaybeDone does for a batch that waits for nothing more. A call of its own, so that the
  // question asked after each register saves no registers of the processor.
  [[gnu::noinline]] void endBatch(U32 batchId, Kiro::Ptr<BatchStatus> bStatus);
  // Also gives the version that the batch waits for, if asked. Defined where batches end, and inline there.
  inline Kiro::Ptr<BatchStatus> waitingBatch(U32 batchId, const Kiro::Hashed<RegId>& regId,
                                             U32* expectedVersion = nullptr) const;
  // updateRegVersionStatusAndBatch, maybeUpdateBatchForRegCompleted and markRegIdDoneInBatch, for a register
  // whose hash is known: a completed write looks it up in four collections. The caller holds the machine,
  // as a watcher of the shadow or of a batch may let it go.
  void completeWrite(const Kiro::Hashed<RegId>& regId, U32 version);
  void resolveWaitingBatches(const Kiro::Hashed<RegId>& regId, U32 completedVersion);
  void markDone(const Kiro::Hashed<RegId>& regId, const Kiro::Ptr<RegBatchCache>& batchCache,
                const Kiro::Ptr<BatchStatus>& bStatus, bool hasFailures);
  // schanCmdForWriteCfg, for a caller that holds the machine.
  Kiro::Ptr<SchanAccel::SchanCmd> writeCmd(ShadowWriteConfig writeCfg) const;
  // handleRegConfigInfo, for its reactor, which holds the machine while it runs.
  void regConfigInfoChanged(const RegId& regId);
  Kiro::Ptr<SchanAccel::SchanCmd> rawWriteCmd(const ShadowEntry& entry, const U32* words) const;
  FapRevision revisionOf(FapId fapId) const;

  // The inputs that can be missing; each stops the process if it is.
  KIRO_INLINE const ShadowConfig& config() const {
    KIRO_ASSERT_AS(shadowConfig_, "shadowConfig()");
    return *shadowConfig_.get();
  }
  KIRO_INLINE const ZodoCmdletRequiredStatus& readyChips() const {
    KIRO_ASSERT_AS(zodoCmdletRequiredStatus_, "zodoCmdletRequiredStatus()");
    return *zodoCmdletRequiredStatus_.get();
  }
  SchanAccel::CmdRingConfig& ring() const;

  bool draining_ = false;
  // What its records reach it through.
  const Kiro::Ptr<MachineLink> link_;
};

Kiro::Ptr<SchanAccelShadowSm> schanAccelShadowSmFactory(
    const Kiro::Ptr<const ShadowConfig>& shadowConfig, const Kiro::Ptr<ShadowStatus>& shadowStatus,
    const U64& usableCmdRingSizeBytes, const Kiro::Ptr<SchanAccel::CmdRingConfig>& cmdRingConfig,
    const Kiro::Ptr<SchanAccel::CmdRingStatus>& cmdRingStatus,
    const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus,
    const Kiro::Ptr<const DownloadRequest>& downloadRequest,
    const Kiro::Ptr<const BypassHardware>& bypassHardware);

// Writes the entries that the filter accepts to their chips again.
void downloadShadowInternal(SchanAccelShadowSm& sm, const std::function<bool(RegId)>& filter);

}  // namespace Hardware::Zodo::SchanAccelShadow
