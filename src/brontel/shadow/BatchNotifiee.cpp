#include "brontel/shadow/BatchNotifiee.h"

#include "brontel/shadow/Traces.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

Kiro::Ptr<BatchNotifiee> batchNotifieeFactory(const Kiro::Ptr<const ShadowBatchConfig>& batchConfig) {
  return Kiro::make<BatchNotifiee>(batchConfig);
}

void BatchNotifiee::doCleanup() {
  // Called by name, it may meet a sink that lets go of the notifiee.
  const Hold self(*this);
  KIRO_ASSERT(batchConfig());
  KIRO_TRACE(shadowTrace, 9, "BatchNotifiee::doCleanup batchId: ", batchConfig_->batchId());
  batchConfig_->notifieeIs(nullptr);
}

KIRO_TYPE(BatchNotifiee::BatchStatus) {}
KIRO_TYPE(BatchNotifiee) {
  type.factory(batchNotifieeFactory);
  KIRO_REFLECT(batchConfig, doCleanup, done, status, succeeded);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
