// One batch of writes. Nothing is sent, and no version changes, before it is committed.
//
//   batch->newWriteCmd(descriptor, fapId, core, tableIndex, 0);
//   BatchNotifiee::PtrConst outcome = batch->commit();
//
// The agent, the notifiee and the command batches in the ring each keep it alive. When the last of them
// lets go, its id is free again and the version counters that only it held go too.
#pragma once

#include "brontel/shadow/AsicUtilsObjWrapper.h"
#include "brontel/shadow/RegConfigInfo.h"
#include "brontel/shadow/ShadowWriteConfig.h"

namespace Hardware::Zodo::SchanAccelShadow {

class BatchNotifiee;

class ShadowBatchConfig : public Kiro::PtrInterface {
 public:
  ShadowBatchConfig(U32 batchId, const Kiro::Ptr<ShadowConfig>& shadowConfig,
                    const Kiro::Ptr<const ShadowStatus>& shadowStatus)
      : batchId_(batchId), shadowConfig_(shadowConfig), shadowStatus_(shadowStatus) {}

  KIRO_READ_ONLY(U32, batchId);

  // The descriptor is shared, not copied: the shadow gets what it holds at the commit, and the chip what
  // it holds when the ring fills the message.
  void newWriteCmd(const AsicUtilsObj_shared_ptr_const& asicUtilsObj, FapId fapId, U32 identifier,
                   U32 tableIndex, U32 arrayIndex);
  void newWriteCmdPy(const Kiro::Ptr<const Brontel::AsicUtilsObjWrapper>& asicUtilsObjWrapper, FapId fapId,
                     U32 identifier, U32 tableIndex, U32 arrayIndex);

  // At most once. The notifiee is already done if the batch is empty or the bypass is on.
  Kiro::Ptr<const BatchNotifiee> commit();

  KIRO_QUEUE(ShadowWriteConfig, write);
  KIRO_READ_ONLY(Kiro::Ptr<ShadowConfig>, shadowConfig);
  KIRO_READ_ONLY(Kiro::Ptr<const ShadowStatus>, shadowStatus);

  // Null before the commit, and once the agent has let the notifiee go.
  BatchNotifiee* notifiee() const { return notifiee_; }
  void notifieeIs(BatchNotifiee* notifiee) const { assign(notifieeAttr, notifiee_, notifiee); }
  KIRO_NOTIFIES(notifiee);

  // The commit fills these two with a member for each write, in the same order.
  KIRO_QUEUE(U32, regStatusVersionToWaitFor);
  KIRO_QUEUE(Kiro::Ptr<const RegConfigInfo>, regConfigInfo);

  // The value last queued for each register, until the commit.
  KIRO_INSTANCES(RegId, ShadowEntry, uncommittedCache, regId, regId, sizeInBytes);

  void doCleanup() override;

 private:
  // As uncommittedCacheIs, for a register whose look-up missed just now.
  Kiro::Ptr<ShadowEntry> uncommittedCacheAdd(const RegId& regId, U32 sizeInBytes,
                                             const decltype(uncommittedCache_)::Miss& miss);
  void raiseVersion(const RegId& regId);

  mutable BatchNotifiee* notifiee_ = nullptr;
};

// Takes no id from the allocator; an agent wants ShadowConfig::batchConfigFactory.
Kiro::Ptr<ShadowBatchConfig> shadowBatchConfigFactory(U32 batchId,
                                                      const Kiro::Ptr<ShadowConfig>& shadowConfig,
                                                      const Kiro::Ptr<const ShadowStatus>& shadowStatus);

}  // namespace Hardware::Zodo::SchanAccelShadow
