/*
 * Serves one command ring with a state machine and swaps the null machine for the real one when
 * hardware access is granted. The constructor subscribes to coprocessor changes, then starts one
 * of the two machines according to accessHardware_. The two flag setters run their handler only
 * when the value changes, and the handlers do the work. While attachNullCoprocessor_ is on,
 * coprocessors are mirrored key by key into nullCoprocessor_, which the switch to hardware empties
 * again.
 */
#include "brontel/schan/SchanCmdRingSmWrapper.h"

#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using Kiro::Ptr;
using SchanAccel::CmdRingConfigStatusPairs;
using SchanAccel::CmdRingSm;
using SchanAccel::CoprocessorStatus;
using SchanAccel::NullCmdRingSm;
using SchanAccel::SchanAccelCmdRing;

constinit Kiro::TraceHandle traceHandle("CmdRingSmWrapper");

// Switched off, it leaves the ring alone even if someone still holds it.
template <class Machine>
Ptr<Machine> stop(Ptr<Machine>& stored) {
  // The stored pointer is emptied before the machine is switched off, so code that runs meanwhile
  // already finds no machine here. With nothing stored this returns null, so a repeated stop or
  // cleanup has no effect.
  Ptr<Machine> machine = std::exchange(stored, nullptr);
  if (machine) machine->hasNotificationActiveIs(false);
  return machine;
}

}  // namespace

CmdRingSmWrapper::CmdRingSmWrapper(Kiro::String name, const Ptr<CmdRingConfigStatusPairs>& configStatus,
                                   const Ptr<const CoprocessorStatus>& coprocessorStatus,
                                   const Ptr<CoprocessorStatus>& attachedCoprocessor,
                                   const Ptr<CoprocessorStatus>& nullCoprocessor,
                                   const Ptr<SchanAccelCmdRing>& cmdRing, U32 accelIndex, bool accessHardware)
    : name_(std::move(name)),
      configStatus_(configStatus),
      coprocessorStatus_(*this, coprocessorStatus),
      attachedCoprocessor_(attachedCoprocessor),
      nullCoprocessor_(nullCoprocessor),
      cmdRing_(cmdRing),
      accelIndex_(accelIndex),
      accessHardware_(accessHardware) {
  // From here on a changed coprocessor reaches handleCoprocessor by its key. Entries that exist
  // already are picked up by handleNullCoprocessor instead.
  coprocessorStatus_.on(&CoprocessorStatus::coprocessorAttr, &CmdRingSmWrapper::handleCoprocessor);
  handleInitialized();
}

// Unheld: switching the machines runs none of their handlers.
void CmdRingSmWrapper::hasNotificationActiveIs(bool active) {
  // The wrapper's own state changes first and a machine that exists follows. A null pointer is
  // normal here, since the handlers run one machine at a time.
  if (active == hasNotificationActive()) return;
  PtrInterface::hasNotificationActiveIs(active);
  if (nullCmdRingSm_) nullCmdRingSm_->hasNotificationActiveIs(active);
  if (cmdRingSm_) cmdRingSm_->hasNotificationActiveIs(active);
}

void CmdRingSmWrapper::doCleanup() {
  nullCmdRingSmDel();
  cmdRingSmDel();
}

void CmdRingSmWrapper::accessHardwareIs(bool accessHardware) {
  // The value is stored before the handler runs, because handleAccessHardware asserts that it is
  // true. Passing false to a wrapper that has access therefore ends in that handler's assertions,
  // not back on the null ring.
  if (std::exchange(accessHardware_, accessHardware) != accessHardware) handleAccessHardware();
}

void CmdRingSmWrapper::attachNullCoprocessorIs(bool attach) {
  if (std::exchange(attachNullCoprocessor_, attach) != attach) handleNullCoprocessor();
}

// Unheld: the null ring's machines, which it makes and stops, neither trace nor know of the wrapper.
Ptr<NullCmdRingSm> CmdRingSmWrapper::nullCmdRingSmIs(const Kiro::String& name,
                                                     const Ptr<CmdRingConfigStatusPairs>& configStatus) {
  const NullCmdRingSm* sm = nullCmdRingSm_.get();
  if (!sm || sm->name() != name || sm->configStatus() != configStatus) {
    // Held to the end of the block, so arguments that may refer into the old machine stay valid
    // while the new one is built.
    const Ptr<NullCmdRingSm> former = nullCmdRingSmDel();
    nullCmdRingSm_ = NullCmdRingSm::NullCmdRingSmIs(name, configStatus);
  }
  nullCmdRingSm_->hasNotificationActiveIs(true);
  return nullCmdRingSm_;
}

Ptr<CmdRingSm> CmdRingSmWrapper::cmdRingSmIs(const Kiro::String& name,
                                             const Ptr<CmdRingConfigStatusPairs>& configStatus,
                                             const Ptr<const CoprocessorStatus>& coprocessorStatus,
                                             const Ptr<CoprocessorStatus>& attachedCoprocessor,
                                             const Ptr<SchanAccelCmdRing>& cmdRing,
                                             const Ptr<const Kiro::Clock>& clock,
                                             const Ptr<const Kiro::Clock>& healthTimer, U32 accelIndex) {
  const Hold self(*this);
  const CmdRingSm* sm = cmdRingSm_.get();
  // Every argument takes part: a new accelIndex alone, say 1 in place of 0, replaces the machine.
  // An argument added to CmdRingSmIs has to be compared here too, or a change in it would keep the
  // old machine.
  const bool same = sm && sm->name() == name && sm->configStatus() == configStatus &&
                    sm->coprocessorStatus() == coprocessorStatus &&
                    sm->attachedCoprocessor() == attachedCoprocessor && sm->cmdRing() == cmdRing &&
                    sm->clock() == clock && sm->healthTimer() == healthTimer &&
                    sm->accelIndex() == accelIndex;
  if (!same) {
    // Stopped before its successor is made, so that two active machines do not share the ring.
    const Ptr<CmdRingSm> former = cmdRingSmDel();
    cmdRingSm_ = CmdRingSm::CmdRingSmIs(name, configStatus, coprocessorStatus, attachedCoprocessor, cmdRing,
                                        clock, healthTimer, accelIndex);
  }
  cmdRingSm_->hasNotificationActiveIs(true);
  return cmdRingSm_;
}

Ptr<NullCmdRingSm> CmdRingSmWrapper::nullCmdRingSmDel() { return stop(nullCmdRingSm_); }

Ptr<CmdRingSm> CmdRingSmWrapper::cmdRingSmDel() { return stop(cmdRingSm_); }

void CmdRingSmWrapper::startRealRing() {
  // The activity manager's clock serves both as the ring's clock and as its health timer.
  cmdRingSmIs(name_, configStatus_, coprocessorStatus(), attachedCoprocessor_, cmdRing_,
              Kiro::activityManager()->clock(), Kiro::activityManager()->clock(), accelIndex_);
}

void CmdRingSmWrapper::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 0, __func__, " accessHardware is: ", accessHardware_);
  if (accessHardware_) {
    startRealRing();
  } else {
    nullCmdRingSmIs(name_, configStatus_);
  }
  // Set only after a machine has been started, so code that reacts to initialized finds one in
  // place.
  initializedIs(true);
  handleNullCoprocessor();
}

void CmdRingSmWrapper::handleAccessHardware() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 0, __func__);
  // The switch needs a null ring to replace and a null coprocessor to empty. A wrapper made with
  // access has started no null ring in handleInitialized, so it has nothing to switch.
  KIRO_ASSERT(nullCmdRingSm());
  KIRO_ASSERT(accessHardware());
  KIRO_ASSERT(nullCoprocessor());
  // The null ring goes first, as the real one is built on the same configStatus_ and both would
  // otherwise work on it.
  nullCmdRingSmDel();
  // Turning the mirroring off removes no entries, so they are deleted separately.
  nullCoprocessor_->coprocessorDelAll();
  attachNullCoprocessorIs(false);
  startRealRing();
}

void CmdRingSmWrapper::handleNullCoprocessor() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 0, __func__, " attachNullCoprocessor ", attachNullCoprocessor_);
  if (!attachNullCoprocessor_ || !coprocessorStatus_) return;
  // Changes that came while mirroring was off were dropped by handleCoprocessor, so the current
  // entries are all passed on now.
  for (const auto& entry : coprocessorStatus_->coprocessorEntries()) handleCoprocessor(entry.key);
}

void CmdRingSmWrapper::handleCoprocessor(const Kiro::String& cop) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 5, __func__, " ", cop);
  // Changes arrive whether or not mirroring is on. Because of this early return, nullCoprocessor
  // is not needed here until mirroring is turned on.
  if (!attachNullCoprocessor_) return;
  KIRO_ASSERT(nullCoprocessor());
  nullCoprocessor_->mirror(coprocessorStatus_.get(), cop);
}

Ptr<CmdRingSmWrapper> CmdRingSmWrapper::CmdRingSmWrapperIs(
    Kiro::String name, const Ptr<CmdRingConfigStatusPairs>& configStatus,
    const Ptr<const CoprocessorStatus>& coprocessorStatus, const Ptr<CoprocessorStatus>& attachedCoprocessor,
    const Ptr<CoprocessorStatus>& nullCoprocessor, const Ptr<SchanAccelCmdRing>& cmdRing, U32 accelIndex,
    bool accessHardware) {
  return Kiro::make<CmdRingSmWrapper>(std::move(name), configStatus, coprocessorStatus, attachedCoprocessor,
                                      nullCoprocessor, cmdRing, accelIndex, accessHardware);
}

Ptr<CmdRingSmWrapper> cmdRingSmWrapperFactory(Kiro::String name,
                                              const Ptr<CmdRingConfigStatusPairs>& configStatus,
                                              const Ptr<const CoprocessorStatus>& coprocessorStatus,
                                              const Ptr<CoprocessorStatus>& attachedCoprocessor,
                                              const Ptr<CoprocessorStatus>& nullCoprocessor,
                                              const Ptr<SchanAccelCmdRing>& cmdRing, U32 accelIndex,
                                              bool accessHardware) {
  return CmdRingSmWrapper::CmdRingSmWrapperIs(std::move(name), configStatus, coprocessorStatus,
                                              attachedCoprocessor, nullCoprocessor, cmdRing, accelIndex,
                                              accessHardware);
}

// Attributes and handlers are listed by name, so renaming one means changing it here too.
KIRO_TYPE(CmdRingSmWrapper) {
  type.factory(cmdRingSmWrapperFactory);
  KIRO_REFLECT(name, configStatus, coprocessorStatus, attachedCoprocessor, nullCoprocessor, cmdRing,
               accelIndex, accessHardware, attachNullCoprocessor, nullCmdRingSm, cmdRingSm, initialized,
               handleInitialized, handleAccessHardware, handleNullCoprocessor, handleCoprocessor);
}

}  // namespace Hardware::Zodo
