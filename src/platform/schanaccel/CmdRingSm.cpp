#include "platform/schanaccel/CmdRingSm.h"

#include "platform/kiro/Reflect.h"

namespace SchanAccel {

using Kiro::Ptr;

CmdRingSmBase::CmdRingSmBase(Kiro::String name, const Ptr<CmdRingConfigStatusPairs>& configStatus,
                             const Ptr<const Kiro::Clock>& clock)
    : name_(std::move(name)),
      configStatus_(*this, configStatus),
      clock_(*this, clock),
      configs_([this](const Kiro::String&, const Ptr<CmdRingConfig>& config) {
        auto child = Kiro::make<Kiro::Reactor<CmdRingConfig>>(*this, config);
        child->on(&CmdRingConfig::enqueueVersionAttr, &CmdRingSmBase::wake);
        return child;
      }) {
  KIRO_ASSERT_AS(configStatus, "configStatus()");
  KIRO_ASSERT_AS(clock, "clock()");
  configStatus_.on(&CmdRingConfigStatusPairs::pairAttr, &CmdRingSmBase::handlePair);
  clock_.onTime([this] { completeBatch(); });
  for (const auto& entry : configStatus_->pairEntries()) handlePair(entry.key);
}

void CmdRingSmBase::hasNotificationActiveIs(bool active) {
  if (active == hasNotificationActive()) return;
  PtrInterface::hasNotificationActiveIs(active);
  if (!active) return clock_.timeMinIs(Kiro::endOfTime);
  for (const auto& entry : configs_.children()) handlePair(entry.key);
  for (const auto& entry : configStatus_->pairEntries()) handlePair(entry.key);
}

void CmdRingSmBase::handlePair(const Kiro::String& name) {
  const Ptr<Pair> pair = configStatus_->pair(name);
  configs_.childIs(name, pair ? pair->config() : nullptr);
  wake();
}

void CmdRingSmBase::wake() { clock_.timeMinIs(0); }

// The first waiting client after the one served last, starting over at the end.
Ptr<CmdRingSmBase::Pair> CmdRingSmBase::takeTurn() {
  Ptr<Pair> chosen;
  U32 chosenPosition = 0;
  U32 position = 0;
  for (const auto& [name, pair] : configStatus_->pairEntries()) {
    const bool waiting = pair->status()->completionVersion() < pair->config()->enqueueVersion();
    if (waiting && (!chosen || (chosenPosition < nextTurn_ && position >= nextTurn_))) {
      chosen = pair;
      chosenPosition = position;
    }
    ++position;
  }
  nextTurn_ = chosenPosition + 1;
  return chosen;
}

bool CmdRingSmBase::completeBatch() {
  const Hold self(*this);
  const Ptr<Pair> pair = takeTurn();
  if (!pair) return false;
  wake();

  CmdRingConfig& config = *pair->config();
  CmdRingStatus& status = *pair->status();
  Ptr<CmdsStatus> group;
  if (Ptr<SchanCmds> batch = config.cmdBatchDeq()) {
    run(*batch);
    group = Kiro::make<CmdsStatus>();
    group->cmdBatchEnq(std::move(batch));
  }

  // A client may count its batches in some other way, so the last step waits for its last batch.
  status.completionVersionIs(config.cmdBatchs() == 0
                                 ? config.enqueueVersion()
                                 : std::min(status.completionVersion() + 1, config.enqueueVersion() - 1));
  if (group) status.cmdsCompletedEnq(std::move(group));
  return true;
}

NullCmdRingSm::NullCmdRingSm(Kiro::String name, const Ptr<CmdRingConfigStatusPairs>& configStatus)
    : CmdRingSmBase(std::move(name), configStatus, Kiro::activityManager()->clock()) {}

Ptr<NullCmdRingSm> NullCmdRingSm::NullCmdRingSmIs(Kiro::String name,
                                                  const Ptr<CmdRingConfigStatusPairs>& configStatus) {
  return Kiro::make<NullCmdRingSm>(std::move(name), configStatus);
}

CmdRingSm::CmdRingSm(Kiro::String name, const Ptr<CmdRingConfigStatusPairs>& configStatus,
                     const Ptr<const CoprocessorStatus>& coprocessorStatus,
                     const Ptr<CoprocessorStatus>& attachedCoprocessor, const Ptr<SchanAccelCmdRing>& cmdRing,
                     const Ptr<const Kiro::Clock>& clock, const Ptr<const Kiro::Clock>& healthTimer,
                     U32 accelIndex)
    : CmdRingSmBase(std::move(name), configStatus, clock),
      coprocessorStatus_(*this, coprocessorStatus),
      attachedCoprocessor_(attachedCoprocessor),
      cmdRing_(cmdRing),
      healthTimer_(healthTimer),
      accelIndex_(accelIndex) {
  KIRO_ASSERT_AS(cmdRing, "cmdRing()");
  if (!attachedCoprocessor) return;
  coprocessorStatus_.on(&CoprocessorStatus::coprocessorAttr, &CmdRingSm::attach)
      .onAttach(&CmdRingSm::attachAll);
  attachAll();
}

Ptr<CmdRingSm> CmdRingSm::CmdRingSmIs(Kiro::String name, const Ptr<CmdRingConfigStatusPairs>& configStatus,
                                      const Ptr<const CoprocessorStatus>& coprocessorStatus,
                                      const Ptr<CoprocessorStatus>& attachedCoprocessor,
                                      const Ptr<SchanAccelCmdRing>& cmdRing,
                                      const Ptr<const Kiro::Clock>& clock,
                                      const Ptr<const Kiro::Clock>& healthTimer, U32 accelIndex) {
  return Kiro::make<CmdRingSm>(std::move(name), configStatus, coprocessorStatus, attachedCoprocessor, cmdRing,
                               clock, healthTimer, accelIndex);
}

void CmdRingSm::run(const SchanCmds& batch) {
  for (const auto& [key, cmd] : batch.cmdEntries()) {
    KIRO_ASSERT(cmd);
    cmdRing_->run(*cmd);
  }
}

void CmdRingSm::attachAll() {
  if (!coprocessorStatus_) return;
  for (const auto& entry : attachedCoprocessor_->coprocessorEntries()) attach(entry.key);
  for (const auto& entry : coprocessorStatus_->coprocessorEntries()) attach(entry.key);
}

void CmdRingSm::attach(const Kiro::String& name) {
  attachedCoprocessor_->mirror(coprocessorStatus_.get(), name);
}

KIRO_TYPE(CmdRingSmBase) { KIRO_REFLECT(name, configStatus, clock, completeBatch); }
KIRO_TYPE(NullCmdRingSm) { type.factory(NullCmdRingSm::NullCmdRingSmIs); }
KIRO_TYPE(CmdRingSm) {
  type.factory(CmdRingSm::CmdRingSmIs);
  KIRO_REFLECT(coprocessorStatus, attachedCoprocessor, cmdRing, healthTimer, accelIndex);
}

}  // namespace SchanAccel
