#include "brontel/shadow/ShadowBatchConfig.h"

#include "brontel/shadow/BatchNotifiee.h"
#include "brontel/shadow/Traces.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

Kiro::Ptr<ShadowBatchConfig> shadowBatchConfigFactory(U32 batchId,
                                                      const Kiro::Ptr<ShadowConfig>& shadowConfig,
                                                      const Kiro::Ptr<const ShadowStatus>& shadowStatus) {
  return Kiro::make<ShadowBatchConfig>(batchId, shadowConfig, shadowStatus);
}

KIRO_FLATTEN void ShadowBatchConfig::newWriteCmd(const AsicUtilsObj_shared_ptr_const& givenDescriptor,
                                                 FapId fapId, U32 identifier, U32 tableIndex,
                                                 U32 arrayIndex) {
  // The trace's sink may let go of the batch, and of the caller's pointer to the descriptor; the queue's
  // watchers, of the write queued.
  const Hold self(*this);
  const AsicUtilsObj_shared_ptr_const asicUtilsObj = givenDescriptor;
  KIRO_TRACE(shadowTrace, 9, "ShadowBatchConfig::newWriteCmd batchId: ", batchId_);
  writeEnq({fapId, identifier, tableIndex, arrayIndex, asicUtilsObj});
  // The cache is looked up once, and a miss is filled in place.
  decltype(uncommittedCache_)::Miss miss;
  const RegId regId = regIdFromAsicUtils(asicUtilsObj, fapId, identifier, tableIndex, arrayIndex);
  updateShadowEntry(
      regId, *asicUtilsObj,
      [this, &miss](const RegId& id) {
        const Kiro::Ptr<ShadowEntry>* entry = uncommittedCache_.find(id, miss);
        return entry ? *entry : Kiro::Ptr<ShadowEntry>();
      },
      [this, &miss](const RegId& id, U32 sizeInBytes) { return uncommittedCacheAdd(id, sizeInBytes, miss); });
}

KIRO_FLATTEN KIRO_INLINE_DEFINITION Kiro::Ptr<ShadowEntry> ShadowBatchConfig::uncommittedCacheAdd(
    const RegId& regId, U32 sizeInBytes, const decltype(uncommittedCache_)::Miss& miss) {
  Kiro::Ptr<ShadowEntry> made = Kiro::make<ShadowEntry>(regId, sizeInBytes);
  if (uncommittedCache_.add(regId, made, miss)) notify(uncommittedCacheAttr, regId);
  return made;
}

void ShadowBatchConfig::newWriteCmdPy(
    const Kiro::Ptr<const Brontel::AsicUtilsObjWrapper>& asicUtilsObjWrapper, FapId fapId, U32 identifier,
    U32 tableIndex, U32 arrayIndex) {
  const auto asicUtilsObj = std::dynamic_pointer_cast<const AsicUtils::BcmAsicBase>(
      asicUtilsObjWrapper ? asicUtilsObjWrapper->asicUtilsObj() : nullptr);
  KIRO_ASSERT(asicUtilsObj);
  newWriteCmd(asicUtilsObj, fapId, identifier, tableIndex, arrayIndex);
}

KIRO_FLATTEN Kiro::Ptr<const BatchNotifiee> ShadowBatchConfig::commit() {
  // The trace's sink may let go of the batch; the notifiee keeps it once it is made.
  const Hold self(*this);
  KIRO_TRACE(shadowTrace, 9, "ShadowBatchConfig::commit batchId: ", batchId_);
  KIRO_ASSERT(shadowConfig());
  uncommittedCacheDelAll();

  regStatusVersionToWaitFor_.reserve(writes());
  regConfigInfo_.reserve(writes());
  // Naming a write's register reads nothing of the queue after the descriptor's code, which may change it.
  for (U32 position = 0; position < writes(); ++position) raiseVersion(write_[position].regId());
  KIRO_ASSERT(regStatusVersionToWaitFors() == writes());

  const Kiro::Ptr<BatchNotifiee> outcome = batchNotifieeFactory(this);
  notifieeIs(outcome.get());
  KIRO_ASSERT_AS(!shadowConfig_->batchConfigHas(batchId_), "!shadowConfig()->batchConfigHas( batchId() )");
  shadowConfig_->batchConfigIs(this);
  return outcome;
}

KIRO_FLATTEN void ShadowBatchConfig::raiseVersion(const RegId& regId) {
  Kiro::Ptr<RegConfigInfo> counter = shadowConfig_->regConfigInfoOrNew(regId);
  regStatusVersionToWaitForEnq(counter->regVersionCfgInc());
  regConfigInfoEnq(std::move(counter));
}

void ShadowBatchConfig::doCleanup() {
  // Called by name, it may meet a sink or a watcher that lets go of the batch.
  const Hold self(*this);
  KIRO_TRACE(shadowTrace, 9, "ShadowBatchConfig::doCleanup batchId: ", batchId_);
  KIRO_ASSERT(shadowConfig());
  shadowConfig_->batchConfigDel(batchId_);
  if (const auto& allocator = shadowConfig_->batchIdAllocator()) allocator->releaseNumber(batchId_);
}

KIRO_TYPE(ShadowWriteConfig) {}
KIRO_TYPE(ShadowBatchConfig) {
  type.factory(shadowBatchConfigFactory);
  KIRO_REFLECT(batchId, newWriteCmdPy, commit, write, shadowConfig, shadowStatus, notifiee,
               regStatusVersionToWaitFor, regConfigInfo, uncommittedCache, doCleanup);
  type.companion("newWriteCmd", &Self::newWriteCmd);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
