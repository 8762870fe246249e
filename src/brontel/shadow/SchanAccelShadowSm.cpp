/*
 * Turns committed batches of register writes into chip commands and keeps the shadow and the
 * per-batch records in step with them. The constructor subscribes to the config, ring, chip and
 * download objects, whose changes then drive the machine. A new batch is walked write by write:
 * the shadow entry is updated, the register's latest batch and awaited version are noted, and a
 * command joins a group sized to fit the ring. doEnqBatches passes the groups to the ring or, when
 * hardware is bypassed, straight to the response handler. All records must therefore be complete
 * before that call.
 */
#include "brontel/shadow/SchanAccelShadowSm.h"

#include <cstring>

#include "brontel/schan/SchanFapCmds.h"
#include "brontel/shadow/SchanAccelBatchManager.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {
namespace {

// Formats an entry for the write trace, one U32 at a time with a space after each, so a 12-byte
// entry gives three words. It relies on the entry being a whole number of words, since each step
// copies four bytes. An empty entry gives empty text, but a missing descriptor or buffer stops the
// process.
Kiro::String wordsOf(const AsicUtilsObj_shared_ptr_const& asicUtilsObj) {
  KIRO_ASSERT_AS(asicUtilsObj && asicUtilsObj->buf(), "buf");
  const std::span<const U8> bytes = asicUtilsObj->entryBytes();
  Kiro::String text;
  for (size_t at = 0; at < bytes.size(); at += sizeof(U32)) {
    U32 word;
    // Copied rather than read through a cast pointer, as the bytes need not be aligned for a U32.
    std::memcpy(&word, &bytes[at], sizeof word);
    text += Kiro::concat(word, ' ');
  }
  return text;
}

}  // namespace

SchanAccelShadowSm::SchanAccelShadowSm(
    const Kiro::Ptr<const ShadowConfig>& shadowConfig, const Kiro::Ptr<ShadowStatus>& shadowStatus,
    const U64& usableCmdRingSizeBytes, const Kiro::Ptr<SchanAccel::CmdRingConfig>& cmdRingConfig,
    const Kiro::Ptr<SchanAccel::CmdRingStatus>& cmdRingStatus,
    const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus,
    const Kiro::Ptr<const DownloadRequest>& downloadRequest,
    const Kiro::Ptr<const BypassHardware>& bypassHardware)
    : shadowConfig_(*this, shadowConfig),
      shadowStatus_(shadowStatus),
      usableCmdRingSizeBytes_(usableCmdRingSizeBytes),
      cmdRingConfig_(cmdRingConfig),
      cmdRingStatus_(*this, cmdRingStatus),
      zodoCmdletRequiredStatus_(*this, zodoCmdletRequiredStatus),
      downloadRequest_(*this, downloadRequest),
      bypassHardware_(bypassHardware),
      link_(Kiro::make<MachineLink>(this)) {
  using Sm = SchanAccelShadowSm;
  // The handler name has two overloads, so the one taking a batch id is picked explicitly; a
  // change then costs work for that batch alone.
  shadowConfig_.on(&ShadowConfig::batchConfigAttr, Kiro::overload<U32>(&Sm::handleBatchConfig))
      .on(&ShadowConfig::regConfigInfoAttr, &Sm::regConfigInfoChanged);
  // The same handler serves attachment, so completions already counted when a ring status is
  // attached need not wait for the next change.
  cmdRingStatus_.on(&SchanAccel::CmdRingStatus::cmdsCompletedAttr, &Sm::handleSchanResponse)
      .onAttach(&Sm::handleSchanResponse);
  zodoCmdletRequiredStatus_.on(&ZodoCmdletRequiredStatus::fapInfoAttr, Kiro::overload<FapId>(&Sm::handleFap));
  // Only the two versions are watched. Setting regBlockId starts nothing by itself, so a requester
  // must set the block first and raise blockDownloadVersion afterwards.
  downloadRequest_.on(&DownloadRequest::fullDownloadVersionAttr, &Sm::downloadShadow)
      .on(&DownloadRequest::blockDownloadVersionAttr, &Sm::kiro_handleDownloadRequest_blockDownloadVersion)
      .onAttach(&Sm::downloadShadow)
      .onAttach(&Sm::kiro_handleDownloadRequest_blockDownloadVersion);
  handleInitialized();
}

// The link is a separate object that can outlive the machine, so clearing its pointer is how a
// remaining holder can tell that the machine has gone.
SchanAccelShadowSm::~SchanAccelShadowSm() {
  // An agent or a script may still hold one of the records, listed or not.
  link_->machine = nullptr;
}

// Makes a new machine on every call; it does not look for an existing one with the same arguments.
Kiro::Ptr<SchanAccelShadowSm> SchanAccelShadowSm::SchanAccelShadowSmIs(
    const Kiro::Ptr<const ShadowConfig>& shadowConfig, const Kiro::Ptr<ShadowStatus>& shadowStatus,
    const U64& usableCmdRingSizeBytes, const Kiro::Ptr<SchanAccel::CmdRingConfig>& cmdRingConfig,
    const Kiro::Ptr<SchanAccel::CmdRingStatus>& cmdRingStatus,
    const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus,
    const Kiro::Ptr<const DownloadRequest>& downloadRequest,
    const Kiro::Ptr<const BypassHardware>& bypassHardware) {
  return Kiro::make<SchanAccelShadowSm>(shadowConfig, shadowStatus, usableCmdRingSizeBytes, cmdRingConfig,
                                        cmdRingStatus, zodoCmdletRequiredStatus, downloadRequest,
                                        bypassHardware);
}

Kiro::Ptr<SchanAccelShadowSm> schanAccelShadowSmFactory(
    const Kiro::Ptr<const ShadowConfig>& shadowConfig, const Kiro::Ptr<ShadowStatus>& shadowStatus,
    const U64& usableCmdRingSizeBytes, const Kiro::Ptr<SchanAccel::CmdRingConfig>& cmdRingConfig,
    const Kiro::Ptr<SchanAccel::CmdRingStatus>& cmdRingStatus,
    const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus,
    const Kiro::Ptr<const DownloadRequest>& downloadRequest,
    const Kiro::Ptr<const BypassHardware>& bypassHardware) {
  return SchanAccelShadowSm::SchanAccelShadowSmIs(shadowConfig, shadowStatus, usableCmdRingSizeBytes,
                                                  cmdRingConfig, cmdRingStatus, zodoCmdletRequiredStatus,
                                                  downloadRequest, bypassHardware);
}

// The machine has to be set up before the first commit. A shadow that already has entries, or a
// config that already lists a batch, stops the process, because this machine would hold no records
// for them.
void SchanAccelShadowSm::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 0, "SchanAccelShadowSm::handleInitialized");
  KIRO_ASSERT(shadowStatus());
  KIRO_ASSERT(shadowStatus()->shadowMems() == 0);
  KIRO_ASSERT_AS(config().batchConfigs() == 0, "shadowConfig()->batchConfigs() == 0");
}

KIRO_FLATTEN void SchanAccelShadowSm::handleBatchConfig(U32 batchId) {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 3, "SchanAccelShadowSm::handleBatchConfig batchId: ", batchId);
  // The notification carries just an id, so this look-up tells an added batch from a removed one.
  // A missing config means that only the cached state is left to clear.
  const Kiro::Ptr<const ShadowBatchConfig> batchCfg = config().batchConfig(batchId);
  if (!batchCfg) return cleanInternalCacheForBatch(batchId);
  // The status is made before the test for an empty batch, so that batch has one too. With no
  // writes there will be no response to finish it, hence the direct call to handleBatchMaybeDone.
  const Kiro::Ptr<BatchStatus> bStatus = batchStatusIs(batchId, this);
  if (batchCfg->writes() == 0) return handleBatchMaybeDone(batchId);

  // A command batch holds no more commands than the ring holds of the smallest, so its commands and versions
  // get their room when it opens rather than as it fills.
  const U64 mostCommands = usableCmdRingSizeBytes_ / (SchanAccel::ringWords(0, 0) * sizeof(U32));
  // Declared ahead of the manager, whose constructor already opens a batch and so reads it. The
  // lambda sees the current value by reference: with 10 writes and a limit of 8 commands, the
  // first batch reserves 8, and one opened at position 6 reserves 4, which includes the write that
  // did not fit.
  U32 position = 0;
  SchanAccelBatchManager<SchanCmds> manager(usableCmdRingSizeBytes_, [&batchCfg, &position, mostCommands] {
    Kiro::Ptr<SchanCmds> batch = schanCmdsFactory();
    batch->batchConfigIs(batchCfg);
    const U32 room = U32(std::min<U64>(batchCfg->writes() - position, mostCommands));
    batch->cmd_.reserve(room);
    batch->writtenRegVersion_.reserve(room);
    return batch;
  });
  // Writes and versions are paired by position, so the two lists must be equally long. The loop
  // still reads both sizes on each pass and stops at the shorter.
  KIRO_ASSERT(batchCfg->regStatusVersionToWaitFors() == batchCfg->writes());
  const auto& versions = batchCfg->regStatusVersionToWaitForEntries();
  bStatus->regStatus_.reserve(versions.size());
  for (; position < std::min(batchCfg->writes(), versions.size()); ++position) {
    ShadowWriteConfig write = batchCfg->writeEntries()[position];
    const U32 expectedVer = versions[position];
    // Named again, as the descriptor may have moved since the commit; the copy and the records go to the
    // register so named, whatever the descriptor's code does meanwhile. Hashed once for the four collections
    // that it is looked up in.
    const Kiro::Hashed<RegId> hashed(write.regId());
    const RegId& regId = hashed.key;
    updateShadowEntry(
        hashed, *write.asicUtilsObj(),
        [this](const Kiro::Hashed<RegId>& id) {
          // A miss becomes an empty pointer, which stands for a register that has no shadow entry
          // yet; the second callback makes one of a given size.
          const Kiro::Ptr<ShadowEntry>* entry = shadowStatus_->shadowMemEntries().find(id);
          return entry ? *entry : Kiro::Ptr<ShadowEntry>();
        },
        [this](const Kiro::Hashed<RegId>& id, U32 sizeInBytes) {
          return shadowStatus_->shadowMemIs(id.key, sizeInBytes);
        });

    // Nearly every register keeps its record from an earlier batch, and one that is found has no argument
    // to check.
    if (const Kiro::Ptr<RegBatchCache>* batchCache = regBatchCache_.find(hashed)) {
      (*batchCache)->batchIdIs(batchId);
    } else {
      // The latest batch wins: if batch 7 and then batch 8 write the same register, its record
      // ends up naming 8.
      regBatchCacheIs(regId)->batchIdIs(batchId);
    }
    // One look-up: a register that the batch has not written yet waits for version 0 until the next line.
    U32& waitedVer = bStatus->regStatus_[hashed];
    // Versions of one register must rise within a batch. Versions 4 and then 5 leave the batch
    // waiting for 5, while a second 4, or a first version of 0, stops the process.
    KIRO_ASSERT_AS(expectedVer > waitedVer, "expectedVer > previousExpectedVer");
    waitedVer = expectedVer;

    // The version is recorded on the batch that took the command, which may be one opened by this
    // very call. The write is moved from here, so nothing later in the pass may use it.
    manager.addWriteSchanCmdInternal(writeCmd(std::move(write))).recordWrite(hashed, expectedVer);
  }
  // Comes after the whole loop because a bypassed batch is answered inside this call, and the
  // answer needs every register's awaited version in place.
  doEnqBatches(manager.batches());
}

void SchanAccelShadowSm::handleBatchConfig() {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 3, "SchanAccelShadowSm::handleBatchConfig");
  for (const auto& entry : config().batchConfigEntries()) handleBatchConfig(entry.key);
}

// The register id is not used; the command is built from the write alone.
Kiro::Ptr<SchanAccel::SchanCmd> SchanAccelShadowSm::schanCmdForWriteCfg(
    const RegId&, const ShadowWriteConfig& writeCfg) const {
  // The write is copied before the trace, whose sink may change the caller's.
  const Hold self(*this);
  return writeCmd(writeCfg);
}

KIRO_FLATTEN Kiro::Ptr<SchanAccel::SchanCmd> SchanAccelShadowSm::writeCmd(ShadowWriteConfig writeCfg) const {
  KIRO_TRACE(shadowSmTrace, 9, "SchanAccelShadowSm::schanCmdForWriteCfg fapId: ", writeCfg.fapId(),
             " identifier: ", writeCfg.identifier(), " tableIndex: ", writeCfg.tableIndex(),
             " arrayIndex: ", writeCfg.arrayIndex(), " value: ", wordsOf(writeCfg.asicUtilsObj()));
  // Everything else is read out before the descriptor is moved from the write, as the order in
  // which call arguments are evaluated is not fixed.
  const FapId fapId = writeCfg.fapId();
  const FapRevision revision = revisionOf(fapId);
  const SchanInfo place{writeCfg.identifier(), writeCfg.tableIndex(), writeCfg.arrayIndex()};
  return Kiro::make<SchanFapWriteCmd>(fapId, revision, place, std::move(writeCfg).asicUtilsObj());
}

void SchanAccelShadowSm::doEnqBatches(std::span<const Kiro::Ptr<SchanAccel::SchanCmds>> batches) {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 9, "SchanAccelShadowSm::doEnqBatches");
  KIRO_ASSERT(bypassHardware());
  if (bypassHardware_->enabled()) {
    // No ring will report completion here, so each batch is answered at once, in order, and the
    // enqueue version stays as it was.
    for (const auto& batch : batches) handleSchanCmdsResponse(batch);
  } else {
    for (const auto& batch : batches) ring().cmdBatchEnq(batch);
    // Raised once, after the last batch is queued: three batches add 3 in a single step.
    // downloadShadow reads this version after its own batches are in.
    ring().enqueueVersionInc(batches.size());
  }
}

// A command can be built only for a chip that is listed with a revision other than the default;
// otherwise the process stops.
FapRevision SchanAccelShadowSm::revisionOf(FapId fapId) const {
  const FapInfo* chip = readyChips().fapInfoEntries().find(fapId);
  KIRO_ASSERT_AS(chip && chip->fapRevision() != FapRevision(),
                 "fapRevision != Hardware::Zodo::FapRevision()");
  return chip->fapRevision();
}

// The config is checked at each use, not at construction. doEnqBatches does not come here when
// hardware is bypassed, but downloadShadow does in either mode once the shadow has entries.
SchanAccel::CmdRingConfig& SchanAccelShadowSm::ring() const {
  KIRO_ASSERT(cmdRingConfig());
  return *cmdRingConfig_;
}

KIRO_TYPE(SchanCmds) {
  type.factory(schanCmdsFactory);
  KIRO_REFLECT(writtenRegVersion, batchConfig);
}
KIRO_TYPE(BatchStatus) {
  type.constructor<U32, SchanAccelShadowSm*>();
  KIRO_REFLECT(batchId, schanAccelShadowSm, regStatus, failuresInBatch, handleRegStatus);
}
KIRO_TYPE(SchanAccelShadowSm) {
  type.factory(schanAccelShadowSmFactory);
  KIRO_REFLECT(shadowConfig, shadowStatus, usableCmdRingSizeBytes, cmdRingConfig, cmdRingStatus,
               zodoCmdletRequiredStatus, downloadRequest, bypassHardware, regBatchCache, batchStatus,
               fullDownloadRequested, cmdRingStatusVersionAfterFullDownload);
  // A bare name cannot choose between overloads, so both are registered by hand under one name and
  // differ in their arguments.
  type.operation("handleBatchConfig", Kiro::overload<U32>(&Self::handleBatchConfig));
  type.operation("handleBatchConfig", Kiro::overload<>(&Self::handleBatchConfig));
  KIRO_REFLECT(schanCmdForWriteCfg, handleInitialized, handleSchanResponse, handleSchanCmdsResponse,
               updateRegVersionStatusAndBatch, maybeUpdateBatchForRegCompleted, markRegIdDoneInBatch,
               handleBatchMaybeDone, cleanInternalCacheForBatch, handleRegConfigInfo);
  type.operation("handleFap", Kiro::overload<FapId>(&Self::handleFap));
  type.operation("handleFap", Kiro::overload<>(&Self::handleFap));
  KIRO_REFLECT(cleanupFapState, downloadShadow, downloadShadowForBlock, corruptReg,
               kiro_handleDownloadRequest_blockDownloadVersion);
}
// These two kinds of batch register no attributes of their own, unlike SchanCmds with its written
// versions and batch config.
KIRO_TYPE(ParityDownloadSchanCmds) { type.factory(parityDownloadSchanCmdsFactory); }
KIRO_TYPE(ForceParityErrorSchanCmds) { type.factory(forceParityErrorSchanCmdsFactory); }
// Built from the register alone; the batch id is set afterwards and changes with each batch that
// writes the register.
KIRO_TYPE(RegBatchCache) {
  type.constructor<RegId>();
  KIRO_REFLECT(regId, batchId);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
