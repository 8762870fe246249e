// A batch: commands that the ring runs in order and completes together.
#pragma once

#include "platform/schanaccel/SchanCmd.h"

namespace SchanAccel {

class SchanCmds : public Kiro::PtrInterface {
 public:
  KIRO_QUEUE(Kiro::Ptr<SchanCmd>, cmd);

  // The sum of the commands' ring bytes, as they are now.
  virtual U64 sizeInCmdRing() const;
};

Kiro::Ptr<SchanCmds> schanCmdsFactory();

// Batches in order.
class SchanCmdBatches : public Kiro::PtrInterface {
 public:
  KIRO_QUEUE(Kiro::Ptr<SchanCmds>, cmdBatch);
};

}  // namespace SchanAccel
