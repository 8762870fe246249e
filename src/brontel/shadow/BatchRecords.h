// The state machine's record of who waits for what, kept from both sides: a batch's id is in a
// register's RegBatchCache exactly while the register is in the batch's BatchStatus.
#pragma once

#include "brontel/shadow/RegId.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo::SchanAccelShadow {

class SchanAccelShadowSm;

// How a machine's records reach it. The machine clears it when it ends, as an agent may keep a record longer.
class MachineLink final : public Kiro::PtrInterface {
 public:
  explicit MachineLink(SchanAccelShadowSm* machine) : machine(machine) {}

  SchanAccelShadowSm* machine;
};

// The progress of one batch, from its commit to its end.
class BatchStatus : public Kiro::PtrInterface {
 public:
  BatchStatus(U32 batchId, SchanAccelShadowSm* schanAccelShadowSm);

  KIRO_READ_ONLY(U32, batchId);
  // Null once the machine has ended.
  SchanAccelShadowSm* schanAccelShadowSm() const { return machine_ ? machine_->machine : nullptr; }

  // The registers that are not yet confirmed, each with the version waited for. Removing the last one
  // ends the batch.
  U32 regStatus(const RegId& regId) const { return regStatus_.get(regId); }
  bool regStatusHas(const RegId& regId) const { return regStatus_.has(regId); }
  U32 regStatuss() const { return regStatus_.size(); }
  const Kiro::Collection<RegId, U32>& regStatusEntries() const { return regStatus_; }
  void regStatusIs(const RegId& regId, U32 version) { regStatus_[regId] = version; }
  U32 regStatusDel(const RegId& regId) { return removeRegister(Kiro::Hashed<RegId>(regId)); }
  void regStatusDelAll();
  void handleRegStatus(const RegId& regId);

  // A register was given up because its chip left.
  KIRO_ATTRIBUTE(bool, failuresInBatch);

 private:
  friend class SchanAccelShadowSm;

  // regStatusDel, for a key whose hash is known. Inline, since the state machine removes each register in
  // turn as the ring confirms it.
  KIRO_INLINE U32 removeRegister(const Kiro::Hashed<RegId>& regId) {
    U32 version = 0;
    if (regStatus_.take(regId, version)) registerGone();
    return version;
  }
  // What handleRegStatus does for a register that is no longer held, for the removal that knows it is not.
  void registerGone();

  Kiro::Collection<RegId, U32> regStatus_;
  Kiro::Ptr<const MachineLink> machine_;
};

// The batches that wait for one register. It stays when there are none.
class RegBatchCache : public Kiro::PtrInterface {
 public:
  explicit RegBatchCache(const RegId& regId) : regId_(regId) {}

  KIRO_READ_ONLY(RegId, regId);
  KIRO_SET(U32, batchId);
};

}  // namespace Hardware::Zodo::SchanAccelShadow
