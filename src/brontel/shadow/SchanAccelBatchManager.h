// Cuts a stream of commands into consecutive batches, each of which fits the usable part of the ring.
//
//   SchanAccelBatchManager<ParityDownloadSchanCmds> manager(usableBytes, parityDownloadSchanCmdsFactory);
//   manager.addWriteSchanCmdInternal(cmd);
//   doEnqBatches(manager.batches());
//
// There is always one batch, perhaps empty. Another opens only when the next command would not fit.
#pragma once

#include <functional>
#include <vector>

#include "brontel/shadow/Traces.h"
#include "platform/schanaccel/SchanCmds.h"

namespace Hardware::Zodo::SchanAccelShadow {

template <class SchanCmdsType>
class SchanAccelBatchManager {
 public:
  SchanAccelBatchManager(U64 usableCmdRingSizeBytes,
                         std::function<Kiro::Ptr<SchanCmdsType>()> createSchanCmds)
      : usableCmdRingSizeBytes_(usableCmdRingSizeBytes), createSchanCmds_(std::move(createSchanCmds)) {
    openBatch();
  }

  // Returns the batch that took the command. Stops the process if none could. The command is held here, since
  // its metadata() and the trace may let go of what the caller passed, and a manager is its caller's local.
  SchanCmdsType& addWriteSchanCmdInternal(const Kiro::Ptr<SchanAccel::SchanCmd>& given) {
    Kiro::Ptr<SchanAccel::SchanCmd> cmd = given;
    const U64 schanCmdBytesInRing = cmd->metadata().bytesInRing();
    KIRO_ASSERT(schanCmdBytesInRing <= usableCmdRingSizeBytes_);
    if (currentSchanCmdsBytesInRing_ + schanCmdBytesInRing > usableCmdRingSizeBytes_) {
      KIRO_TRACE(shadowSmTrace, 9, "SchanAccelBatchManager::addWriteSchanCmdInternal schanCmd (size ",
                 schanCmdBytesInRing, ") would make the currentSchanCmdsBytesInRing (currently ",
                 currentSchanCmdsBytesInRing_, ") batch bigger than CmdRing size (", usableCmdRingSizeBytes_,
                 " bytes), splitting into a new SchanAccel batch.");
      openBatch();
    }
    KIRO_ASSERT(currentSchanCmdsBytesInRing_ + schanCmdBytesInRing <= usableCmdRingSizeBytes_);
    batches_.back()->cmdEnq(std::move(cmd));
    currentSchanCmdsBytesInRing_ += schanCmdBytesInRing;
    return static_cast<SchanCmdsType&>(*batches_.back());
  }

  const std::vector<Kiro::Ptr<SchanAccel::SchanCmds>>& batches() const { return batches_; }

 private:
  void openBatch() {
    batches_.push_back(createSchanCmds_());
    currentSchanCmdsBytesInRing_ = 0;
  }

  U64 usableCmdRingSizeBytes_;
  std::function<Kiro::Ptr<SchanCmdsType>()> createSchanCmds_;
  std::vector<Kiro::Ptr<SchanAccel::SchanCmds>> batches_;
  U64 currentSchanCmdsBytesInRing_ = 0;
};

}  // namespace Hardware::Zodo::SchanAccelShadow
