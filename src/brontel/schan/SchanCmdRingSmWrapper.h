// Runs one accelerator's command ring: the null ring state machine until the process may touch the
// hardware, and the real one from then on. There is no way back.
//
//   auto ring = cmdRingSmWrapperFactory("ring", pairs, coprocessors, attached, nullCoprocessors, cmdRing, 0,
//   false); ring->attachNullCoprocessorIs(true);   // the coprocessors look attached, in nullCoprocessor
//   ring->accessHardwareIs(true);          // batches that still wait now go to the chips
#pragma once

#include "platform/schanaccel/CmdRingSm.h"

namespace Hardware::Zodo {

class CmdRingSmWrapper : public Kiro::PtrInterface {
 public:
  static Kiro::Ptr<CmdRingSmWrapper> CmdRingSmWrapperIs(
      Kiro::String name, const Kiro::Ptr<SchanAccel::CmdRingConfigStatusPairs>& configStatus,
      const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& coprocessorStatus,
      const Kiro::Ptr<SchanAccel::CoprocessorStatus>& attachedCoprocessor,
      const Kiro::Ptr<SchanAccel::CoprocessorStatus>& nullCoprocessor,
      const Kiro::Ptr<SchanAccel::SchanAccelCmdRing>& cmdRing, U32 accelIndex, bool accessHardware);
  CmdRingSmWrapper(Kiro::String name, const Kiro::Ptr<SchanAccel::CmdRingConfigStatusPairs>& configStatus,
                   const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& coprocessorStatus,
                   const Kiro::Ptr<SchanAccel::CoprocessorStatus>& attachedCoprocessor,
                   const Kiro::Ptr<SchanAccel::CoprocessorStatus>& nullCoprocessor,
                   const Kiro::Ptr<SchanAccel::SchanAccelCmdRing>& cmdRing, U32 accelIndex,
                   bool accessHardware);

  KIRO_READ_ONLY(Kiro::String, name);
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccel::CmdRingConfigStatusPairs>, configStatus);
  // Reads as empty while it is null.
  KIRO_INPUT(const SchanAccel::CoprocessorStatus, coprocessorStatus);
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccel::CoprocessorStatus>, attachedCoprocessor);
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccel::CoprocessorStatus>, nullCoprocessor);
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccel::SchanAccelCmdRing>, cmdRing);
  KIRO_READ_ONLY(U32, accelIndex);
  KIRO_READ_ONLY(bool, accessHardware);
  void accessHardwareIs(bool accessHardware);
  // While it is on, nullCoprocessor follows the valid coprocessors. Turning it off leaves them there.
  KIRO_READ_ONLY(bool, attachNullCoprocessor);
  void attachNullCoprocessorIs(bool attach);

  // Each ...Is keeps a machine that was built from the same arguments; each ...Del stops the machine.
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccel::NullCmdRingSm>, nullCmdRingSm);
  Kiro::Ptr<SchanAccel::NullCmdRingSm> nullCmdRingSmIs(
      const Kiro::String& name, const Kiro::Ptr<SchanAccel::CmdRingConfigStatusPairs>& configStatus);
  Kiro::Ptr<SchanAccel::NullCmdRingSm> nullCmdRingSmDel();
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccel::CmdRingSm>, cmdRingSm);
  Kiro::Ptr<SchanAccel::CmdRingSm> cmdRingSmIs(
      const Kiro::String& name, const Kiro::Ptr<SchanAccel::CmdRingConfigStatusPairs>& configStatus,
      const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& coprocessorStatus,
      const Kiro::Ptr<SchanAccel::CoprocessorStatus>& attachedCoprocessor,
      const Kiro::Ptr<SchanAccel::SchanAccelCmdRing>& cmdRing, const Kiro::Ptr<const Kiro::Clock>& clock,
      const Kiro::Ptr<const Kiro::Clock>& healthTimer, U32 accelIndex);
  Kiro::Ptr<SchanAccel::CmdRingSm> cmdRingSmDel();
  KIRO_ATTRIBUTE(bool, initialized);

  void hasNotificationActiveIs(bool active) override;
  void doCleanup() override;

  void handleInitialized();
  void handleAccessHardware();
  void handleNullCoprocessor();
  void handleCoprocessor(const Kiro::String& cop);

 private:
  // Its callers, the handlers, hold the wrapper.
  void startRealRing();
};

Kiro::Ptr<CmdRingSmWrapper> cmdRingSmWrapperFactory(
    Kiro::String name, const Kiro::Ptr<SchanAccel::CmdRingConfigStatusPairs>& configStatus,
    const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& coprocessorStatus,
    const Kiro::Ptr<SchanAccel::CoprocessorStatus>& attachedCoprocessor,
    const Kiro::Ptr<SchanAccel::CoprocessorStatus>& nullCoprocessor,
    const Kiro::Ptr<SchanAccel::SchanAccelCmdRing>& cmdRing, U32 accelIndex, bool accessHardware);

}  // namespace Hardware::Zodo
