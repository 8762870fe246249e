// What a commit returns: how the batch ended. It keeps the batch alive.
//
//   outcome_.on(&BatchNotifiee::doneAttr, [this] { if (!outcome_->succeeded()) retry(); });
//
// The state machine sets the status and then done, once each. A watcher of either may commit, withdraw
// a chip, ask for a download or drop the notifiee.
#pragma once

#include "brontel/shadow/ShadowBatchConfig.h"
#include "platform/kiro/Enum.h"

namespace Hardware::Zodo::SchanAccelShadow {

class BatchNotifiee : public Kiro::PtrInterface {
 public:
  using PtrConst = Kiro::Ptr<const BatchNotifiee>;

  // A batch fails when a chip leaves before it has confirmed the batch's writes.
  KIRO_NESTED_ENUM(BatchStatus, statusPending_, statusSuccess_, statusFailure_);

  explicit BatchNotifiee(const Kiro::Ptr<const ShadowBatchConfig>& batchConfig) : batchConfig_(batchConfig) {}

  KIRO_READ_ONLY(Kiro::Ptr<const ShadowBatchConfig>, batchConfig);
  void doCleanup() override;
  KIRO_ATTRIBUTE(bool, done);
  KIRO_ATTRIBUTE(BatchStatus, status, statusPending_);
  bool succeeded() const { return done_ && status_ == statusSuccess_; }
};

Kiro::Ptr<BatchNotifiee> batchNotifieeFactory(const Kiro::Ptr<const ShadowBatchConfig>& batchConfig);

}  // namespace Hardware::Zodo::SchanAccelShadow
