// Collects the interrupts that an agent has registered for, from every chip of the system, and reports
// them one in each quiet period.
//
//   agentData->interruptIs(eccError, true);
//   auto handler = zodoHandlerSmFactory(interruptStatus, agentData, 30.0);
//
// The agent learns of a report by watching agentData's interruptLastReportedTime. When a chip goes, its
// stamps are deleted; what it had asserted by then is still reported.
#pragma once

#include "brontel/interrupts/InterruptSm.h"
#include "brontel/interrupts/QuietPeriodSm.h"

namespace Zodo::Interrupts {

class ZodoHandlerSm : public Kiro::PtrInterface {
 public:
  ZodoHandlerSm(const Kiro::Ptr<const ZodoInterruptStatus>& status,
                const Kiro::Ptr<AgentInterruptData>& agentInterruptData, Kiro::Seconds quietPeriod);
  static Kiro::Ptr<ZodoHandlerSm> ZodoHandlerSmIs(const Kiro::Ptr<const ZodoInterruptStatus>& status,
                                                  const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                                                  Kiro::Seconds quietPeriod);

  KIRO_INPUT(const ZodoInterruptStatus, zodoInterruptStatus);
  KIRO_READ_ONLY(Kiro::Ptr<AgentInterruptData>, agentInterruptData);
  // Only what the reporter starts with; quietPeriodSm() has the period in force.
  KIRO_ATTRIBUTE(Kiro::Seconds, quietPeriod);
  KIRO_ATTRIBUTE(Kiro::Ptr<ZodoInterruptDataCollection>, zodoInterruptDataCollection);
  KIRO_ATTRIBUTE(Kiro::Ptr<QuietPeriodSm>, quietPeriodSm);
  KIRO_COLLECTION(Kiro::String, Kiro::Ptr<InterruptSm>, interruptSm);

  void handleInitialized();
  void handleChip(Kiro::String chipName);
  void handleClearInterrupts();
};

Kiro::Ptr<ZodoHandlerSm> zodoHandlerSmFactory(const Kiro::Ptr<const ZodoInterruptStatus>& status,
                                              const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                                              Kiro::Seconds quietPeriod);

}  // namespace Zodo::Interrupts
