// The ring itself: the way from the accelerator to the chips that are plugged into it.
#pragma once

#include "platform/schanaccel/SchanCmd.h"

namespace SchanAccel {

// The far end of the S-channel.
class SchanTarget : public Kiro::PtrInterface {
 public:
  // Takes one request. The response, all zeros at first, matters only to a read.
  virtual void receive(const SchanCmdletBuf& slot, SchanResponse& response) = 0;
};

class SchanAccelCmdRing : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(FapId, Kiro::Ptr<SchanTarget>, chip);

  // Has the command fill its slots now, and delivers each to every chip of the slot's mask. A read
  // gets each chip's response, with the error flag for an absent chip; a write to one is dropped.
  void run(SchanCmd& cmd);
};

Kiro::Ptr<SchanAccelCmdRing> schanAccelCmdRingFactory();

}  // namespace SchanAccel
