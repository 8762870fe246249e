// Writing the shadow memory to the chips again. These writes carry no version and end no batch.
#include "brontel/schan/SchanFapCmds.h"
#include "brontel/shadow/SchanAccelBatchManager.h"
#include "brontel/shadow/SchanAccelShadowSm.h"

namespace Hardware::Zodo::SchanAccelShadow {

void downloadShadowInternal(SchanAccelShadowSm& sm, const std::function<bool(RegId)>& filter) {
  // The filter is the caller's code, and may let go of the machine.
  const Kiro::PtrInterface::Hold machine(sm);
  SchanAccelBatchManager<ParityDownloadSchanCmds> manager(sm.usableCmdRingSizeBytes(),
                                                          parityDownloadSchanCmdsFactory);
  for (const auto& [regId, entry] : sm.shadowStatus()->shadowMemEntries()) {
    if (filter(regId)) manager.addWriteSchanCmdInternal(sm.rawWriteCmd(*entry, entry->memPtr()));
  }
  sm.doEnqBatches(manager.batches());
}

void SchanAccelShadowSm::downloadShadow() {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 3, "SchanAccelShadowSm::downloadShadow");
  if (shadowStatus_->shadowMems() == 0) {
    shadowStatus_->fullDownloadCompletedVersionInc();
    return;
  }
  downloadShadowInternal(*this, [](RegId) { return true; });
  fullDownloadRequestedIs(true);
  cmdRingStatusVersionAfterFullDownloadIs(U32(ring().enqueueVersion()));
}

void SchanAccelShadowSm::kiro_handleDownloadRequest_blockDownloadVersion() {
  // The block is a copy, which the download's trace cannot change.
  downloadShadowForBlock(downloadRequest_ ? downloadRequest_->regBlockId() : RegId());
}

void SchanAccelShadowSm::downloadShadowForBlock(const RegId& blockRegId) {
  const Hold self(*this);
  KIRO_TRACE(shadowSmTrace, 3, "SchanAccelShadowSm::downloadShadowForBlock blockRegId: ", blockRegId);
  KIRO_ASSERT(blockRegId.addr() == blockRegId.nullAddr());
  downloadShadowInternal(*this, [&blockRegId](RegId regId) {
    regId.addrIs(RegId::nullAddr());
    return regId == blockRegId;
  });
}

void SchanAccelShadowSm::corruptReg(const RegId& givenRegId) {
  const Hold self(*this);
  // A copy, as the caller may name the register by an entry's own id, which the trace's sink may end.
  const RegId regId = givenRegId;
  KIRO_TRACE(shadowSmTrace, 3, "SchanAccelShadowSm::corruptReg regId: ", regId);
  const Kiro::Ptr<SchanAccel::SchanCmds> batch = forceParityErrorSchanCmdsFactory();
  const Kiro::Ptr<const ShadowEntry> shadowEntry = shadowStatus_->shadowMem(regId);
  KIRO_ASSERT(shadowEntry);
  std::vector<U32> data(shadowEntry->memPtr(), shadowEntry->memPtr() + shadowEntry->sizeInWords());
  if (!data.empty()) *reinterpret_cast<U8*>(data.data()) ^= 0xff;
  batch->cmdEnq(rawWriteCmd(*shadowEntry, data.data()));
  doEnqBatches({&batch, 1});
}

Kiro::Ptr<SchanAccel::SchanCmd> SchanAccelShadowSm::rawWriteCmd(const ShadowEntry& entry,
                                                                const U32* words) const {
  const RegId& regId = entry.regId();
  return Kiro::make<SchanFapRawWriteCmd>(regId.fapId(), revisionOf(regId.fapId()), entry.sizeInBytes(),
                                         regId.isTable(), regId.accType(), regId.dstBlk(), regId.addr(),
                                         reinterpret_cast<const U8*>(words));
}

}  // namespace Hardware::Zodo::SchanAccelShadow
