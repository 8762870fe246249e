// The state machines that serve a ring's clients: the real one, and one that touches no chip.
//
// - A machine wakes when an enqueue version rises, and works from the activity loop, never inside that
//   call. It also picks up what was queued before it existed or while its notification was off.
// - Each turn of the loop completes one batch, and the clients take turns; runUntilIdle() does them all.
// - A batch comes back as the same object, in a group of its own, and the ring holds it no longer.
// - A handler of a completion may enqueue, add or remove clients, or drop the machine.
// - If a command throws, the exception leaves the loop and the rest of its batch is dropped.
#pragma once

#include "platform/kiro/Clock.h"
#include "platform/kiro/KeyedReactor.h"
#include "platform/schanaccel/CmdRing.h"
#include "platform/schanaccel/CoprocessorStatus.h"
#include "platform/schanaccel/SchanAccelCmdRing.h"

namespace SchanAccel {

class CmdRingSmBase : public Kiro::PtrInterface {
 public:
  KIRO_READ_ONLY(Kiro::String, name);
  Kiro::Ptr<CmdRingConfigStatusPairs> configStatus() const { return configStatus_.notifier(); }
  Kiro::Ptr<const Kiro::Clock> clock() const { return clock_.notifier(); }

  void hasNotificationActiveIs(bool active) override;

  // One turn, here and now. False if no client was waiting.
  bool completeBatch();

 protected:
  CmdRingSmBase(Kiro::String name, const Kiro::Ptr<CmdRingConfigStatusPairs>& configStatus,
                const Kiro::Ptr<const Kiro::Clock>& clock);

 private:
  using Pair = CmdRingConfigStatusPair;

  virtual void run(const SchanCmds& batch) = 0;

  void handlePair(const Kiro::String& name);
  void wake();
  Kiro::Ptr<Pair> takeTurn();

  Kiro::Reactor<CmdRingConfigStatusPairs> configStatus_;
  Kiro::Clock::NotifieeConst clock_;
  Kiro::KeyedReactor<Kiro::String, Kiro::Reactor<CmdRingConfig>> configs_;
  U32 nextTurn_ = 0;
};

// Completes batches without looking at their commands.
class NullCmdRingSm : public CmdRingSmBase {
 public:
  static Kiro::Ptr<NullCmdRingSm> NullCmdRingSmIs(Kiro::String name,
                                                  const Kiro::Ptr<CmdRingConfigStatusPairs>& configStatus);
  NullCmdRingSm(Kiro::String name, const Kiro::Ptr<CmdRingConfigStatusPairs>& configStatus);

 private:
  void run(const SchanCmds&) override {}
};

// Runs the commands on the ring. Given both coprocessor statuses, it also attaches the coprocessors:
// attachedCoprocessor follows the valid ones of coprocessorStatus.
class CmdRingSm : public CmdRingSmBase {
 public:
  static Kiro::Ptr<CmdRingSm> CmdRingSmIs(Kiro::String name,
                                          const Kiro::Ptr<CmdRingConfigStatusPairs>& configStatus,
                                          const Kiro::Ptr<const CoprocessorStatus>& coprocessorStatus,
                                          const Kiro::Ptr<CoprocessorStatus>& attachedCoprocessor,
                                          const Kiro::Ptr<SchanAccelCmdRing>& cmdRing,
                                          const Kiro::Ptr<const Kiro::Clock>& clock,
                                          const Kiro::Ptr<const Kiro::Clock>& healthTimer, U32 accelIndex);
  CmdRingSm(Kiro::String name, const Kiro::Ptr<CmdRingConfigStatusPairs>& configStatus,
            const Kiro::Ptr<const CoprocessorStatus>& coprocessorStatus,
            const Kiro::Ptr<CoprocessorStatus>& attachedCoprocessor,
            const Kiro::Ptr<SchanAccelCmdRing>& cmdRing, const Kiro::Ptr<const Kiro::Clock>& clock,
            const Kiro::Ptr<const Kiro::Clock>& healthTimer, U32 accelIndex);

  KIRO_INPUT(const CoprocessorStatus, coprocessorStatus);
  KIRO_READ_ONLY(Kiro::Ptr<CoprocessorStatus>, attachedCoprocessor);
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccelCmdRing>, cmdRing);
  KIRO_READ_ONLY(Kiro::Ptr<const Kiro::Clock>, healthTimer);
  KIRO_READ_ONLY(U32, accelIndex);

 private:
  void run(const SchanCmds& batch) override;
  // Each runs the watchers of attachedCoprocessor. The constructor, which no Ptr holds yet, and the
  // handlers, which hold the machine, are what call them.
  void attachAll();
  void attach(const Kiro::String& name);
};

}  // namespace SchanAccel
