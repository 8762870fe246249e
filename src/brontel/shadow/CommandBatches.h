// The three kinds of command batch that the shadow puts on the ring. When one comes back, its kind
// tells what it was for.
#pragma once

#include "brontel/shadow/ShadowBatchConfig.h"
#include "platform/schanaccel/SchanCmds.h"

namespace Hardware::Zodo::SchanAccelShadow {

// Writes of one committed batch, which it keeps alive.
class SchanCmds : public SchanAccel::SchanCmds {
 public:
  // For each register, the version of its last write here.
  KIRO_COLLECTION(RegId, U32, writtenRegVersion);
  KIRO_ATTRIBUTE(Kiro::Ptr<const ShadowBatchConfig>, batchConfig);

 private:
  friend class SchanAccelShadowSm;

  // writtenRegVersionIs, for a register whose hash the state machine has worked out already.
  void recordWrite(const Kiro::Hashed<RegId>& regId, U32 version) {
    if (writtenRegVersion_.set(regId, version)) notify(writtenRegVersionAttr, regId.key);
  }
};

// Part of a full download or of a block's.
class ParityDownloadSchanCmds : public SchanAccel::SchanCmds {};

// The one write that corrupts a register.
class ForceParityErrorSchanCmds : public SchanAccel::SchanCmds {};

Kiro::Ptr<SchanCmds> schanCmdsFactory();
Kiro::Ptr<ParityDownloadSchanCmds> parityDownloadSchanCmdsFactory();
Kiro::Ptr<ForceParityErrorSchanCmds> forceParityErrorSchanCmdsFactory();

}  // namespace Hardware::Zodo::SchanAccelShadow
