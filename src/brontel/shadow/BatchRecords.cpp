#include "brontel/shadow/BatchRecords.h"

#include "brontel/shadow/SchanAccelShadowSm.h"

namespace Hardware::Zodo::SchanAccelShadow {

void BatchStatus::regStatusDelAll() {
  const Hold self(*this);
  for (const auto& entry : regStatus_) regStatusDel(entry.key);
}

void BatchStatus::handleRegStatus(const RegId& regId) {
  if (!regStatusHas(regId)) registerGone();
}

void BatchStatus::registerGone() {
  KIRO_ASSERT(schanAccelShadowSm());
  schanAccelShadowSm_->handleBatchMaybeDone(batchId_);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
