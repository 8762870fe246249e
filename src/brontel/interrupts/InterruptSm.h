// Watches one chip for a ZodoHandlerSm, and asserts each registered interrupt whose count changes to
// anything but zero. Counts that are there when it is created are not examined.
#pragma once

#include "platform/interrupts/InterruptTypes.h"
#include "platform/kiro/Reactor.h"

namespace Zodo::Interrupts {

class InterruptSm : public Kiro::PtrInterface {
 public:
  InterruptSm(Kiro::String chipName, const Kiro::Ptr<const ZodoInterrupt>& zodoInterrupt,
              const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
              const Kiro::Ptr<ZodoInterruptDataCollection>& collection);
  static Kiro::Ptr<InterruptSm> InterruptSmIs(Kiro::String chipName,
                                              const Kiro::Ptr<const ZodoInterrupt>& zodoInterrupt,
                                              const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                                              const Kiro::Ptr<ZodoInterruptDataCollection>& collection);

  KIRO_READ_ONLY(Kiro::String, chipName);
  KIRO_INPUT(const ZodoInterrupt, zodoInterrupt);
  KIRO_READ_ONLY(Kiro::Ptr<AgentInterruptData>, agentInterruptData);
  KIRO_READ_ONLY(Kiro::Ptr<ZodoInterruptDataCollection>, zodoInterruptDataCollection);

  void handleInterrupt(ZodoInterruptId intrId);
};

}  // namespace Zodo::Interrupts
