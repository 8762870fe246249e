// The shadow memory: the last value committed to each register of each chip that is present.
// The state machine writes it and agents read it.
#pragma once

#include "brontel/shadow/ShadowEntry.h"

namespace Hardware::Zodo::SchanAccelShadow {

class ShadowStatus : public Kiro::PtrInterface {
 public:
  // Counts the full downloads that have completed; those that overlap count once.
  KIRO_COUNTER(U32, fullDownloadCompletedVersion);
  KIRO_INSTANCES(RegId, ShadowEntry, shadowMem, regId, regId, sizeInBytes);
};

Kiro::Ptr<ShadowStatus> shadowStatusFactory();

}  // namespace Hardware::Zodo::SchanAccelShadow
