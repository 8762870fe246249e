// How a client talks to the command ring: batches go in through its configuration, and come back
// through its status. Each client has a pair of its own.
//
//   config->cmdBatchEnq(batch);
//   config->enqueueVersionInc(1);
//   ...   // when cmdsCompleted notifies:
//   while (status->cmdsCompleteds() != 0) {
//     for (const auto group = status->cmdsCompletedDeq(); group->cmdBatchs() != 0;)
//     use(group->cmdBatchDeq());
//   }
//   config->dequeueVersionIs(status->completionVersion());
#pragma once

#include "platform/schanaccel/SchanCmds.h"

namespace SchanAccel {

class CmdRingConfig : public Kiro::PtrInterface {
 public:
  // The batches that wait. The ring takes them out.
  KIRO_QUEUE(Kiro::Ptr<SchanCmds>, cmdBatch);
  // Raised by the number of batches enqueued, which wakes the ring.
  KIRO_COUNTER(U64, enqueueVersion);
  // The completion version that the client has dealt with.
  KIRO_ATTRIBUTE(U64, dequeueVersion);
};

// A group of completed batches.
class CmdsStatus : public SchanCmdBatches {};

class CmdRingStatus : public Kiro::PtrInterface {
 public:
  KIRO_QUEUE(Kiro::Ptr<CmdsStatus>, cmdsCompleted);
  // Rises by one before each group is published, and equals the enqueue version just when no batch waits.
  KIRO_COUNTER(U64, completionVersion);
};

class CmdRingConfigStatusPair : public Kiro::PtrInterface {
 public:
  CmdRingConfigStatusPair(Kiro::String name, Kiro::Ptr<CmdRingConfig> config,
                          Kiro::Ptr<CmdRingStatus> status);

  KIRO_READ_ONLY(Kiro::String, name);
  KIRO_READ_ONLY(Kiro::Ptr<CmdRingConfig>, config);
  KIRO_READ_ONLY(Kiro::Ptr<CmdRingStatus>, status);
};

// The clients of one ring, by name: pairIs(name, config, status).
class CmdRingConfigStatusPairs : public Kiro::PtrInterface {
 public:
  KIRO_INSTANCES(Kiro::String, CmdRingConfigStatusPair, pair, name, name, config, status);
};

Kiro::Ptr<CmdRingConfig> cmdRingConfigFactory();
Kiro::Ptr<CmdRingStatus> cmdRingStatusFactory();
Kiro::Ptr<CmdRingConfigStatusPairs> cmdRingConfigStatusPairsFactory();

}  // namespace SchanAccel
