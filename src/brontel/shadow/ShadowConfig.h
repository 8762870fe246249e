// Where batches come from, and where the committed ones are published to the state machine.
//
//   auto batch = ShadowConfig::batchConfigFactory(shadowConfig, shadowStatus);
//
// Its collections own nothing. A batch or a counter takes itself out when its last reference goes.
#pragma once

#include "brontel/shadow/ShadowStatus.h"
#include "platform/nesk/NumAllocator.h"

namespace Hardware::Zodo::SchanAccelShadow {

class RegConfigInfo;
class ShadowBatchConfig;

class ShadowConfig : public Kiro::PtrInterface {
 public:
  static constexpr U32 maxBatchId = 0xfffff;

  ShadowConfig() { handleInitialized(); }

  // An empty batch with an id of its own. Stops the process if every id is in use.
  static Kiro::Ptr<ShadowBatchConfig> batchConfigFactory(const Kiro::Ptr<ShadowConfig>& shadowConfig,
                                                         const Kiro::Ptr<const ShadowStatus>& shadowStatus);

  // Each of these three setters keeps the object that is there if it can, and returns it.
  KIRO_READ_ONLY(Kiro::Ptr<Nesk::NumAllocator>, batchIdAllocator);
  Kiro::Ptr<Nesk::NumAllocator> batchIdAllocatorIs(const Kiro::Ptr<const Nesk::NumAllocatorConfig>& config,
                                                   const Kiro::Ptr<Nesk::NumAllocatorStatus>& status,
                                                   const Kiro::Ptr<const Kiro::Clock>& clock);
  Kiro::Ptr<Nesk::NumAllocator> batchIdAllocatorDel() {
    return release(batchIdAllocatorAttr, batchIdAllocator_);
  }
  KIRO_NOTIFIES(batchIdAllocator);

  KIRO_READ_ONLY(Kiro::Ptr<Nesk::NumAllocatorConfig>, batchIdAllocatorConfig);
  Kiro::Ptr<Nesk::NumAllocatorConfig> batchIdAllocatorConfigIs(const Nesk::Range& range);
  Kiro::Ptr<Nesk::NumAllocatorConfig> batchIdAllocatorConfigDel() {
    return release(batchIdAllocatorConfigAttr, batchIdAllocatorConfig_);
  }
  KIRO_NOTIFIES(batchIdAllocatorConfig);

  KIRO_READ_ONLY(Kiro::Ptr<Nesk::NumAllocatorStatus>, batchIdAllocatorStatus);
  Kiro::Ptr<Nesk::NumAllocatorStatus> batchIdAllocatorStatusIs();
  Kiro::Ptr<Nesk::NumAllocatorStatus> batchIdAllocatorStatusDel() {
    return release(batchIdAllocatorStatusAttr, batchIdAllocatorStatus_);
  }
  KIRO_NOTIFIES(batchIdAllocatorStatus);

  // The committed batches that are still alive.
  KIRO_KEYED(U32, ShadowBatchConfig*, batchConfig, Kiro::Collection<U32, ShadowBatchConfig*>);
  void batchConfigIs(ShadowBatchConfig* batch);

  // The version counter of each register that one of them writes.
  KIRO_KEYED(RegId, RegConfigInfo*, regConfigInfo, Kiro::Collection<RegId, RegConfigInfo*>);
  void regConfigInfoIs(RegConfigInfo* counter);

  void handleInitialized();

 private:
  friend class ShadowBatchConfig;

  // The register's counter; one is made and stored, as regConfigInfoIs would, if there is none. A commit
  // asks this for every write, so it looks the register up once.
  Kiro::Ptr<RegConfigInfo> regConfigInfoOrNew(const RegId& regId);

  template <class Attribute, class T>
  Kiro::Ptr<T> release(Attribute attribute, Kiro::Ptr<T>& field) {
    Kiro::Ptr<T> former = field;
    assign(attribute, field, nullptr);
    return former;
  }
};

Kiro::Ptr<ShadowConfig> shadowConfigFactory();

}  // namespace Hardware::Zodo::SchanAccelShadow
