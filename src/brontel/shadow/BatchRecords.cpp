#include "brontel/shadow/BatchRecords.h"

#include "brontel/shadow/SchanAccelShadowSm.h"

namespace Hardware::Zodo::SchanAccelShadow {

BatchStatus::BatchStatus(U32 batchId, SchanAccelShadowSm* schanAccelShadowSm)
    : batchId_(batchId), machine_(schanAccelShadowSm ? schanAccelShadowSm->link_ : nullptr) {}

void BatchStatus::regStatusDelAll() {
  const Hold self(*this);
  for (const auto& entry : regStatus_) regStatusDel(entry.key);
}

void BatchStatus::handleRegStatus(const RegId& regId) {
  if (!regStatusHas(regId)) registerGone();
}

void BatchStatus::registerGone() {
  SchanAccelShadowSm* const machine = schanAccelShadowSm();
  KIRO_ASSERT_AS(machine, "schanAccelShadowSm()");
  machine->handleBatchMaybeDone(batchId_);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
