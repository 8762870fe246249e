// Reports the asserted interrupts of a collection to an agent, one in each quiet period. It takes them
// in rotation, so that one that keeps firing cannot starve the others.
//
// A report stamps the interrupt's interruptLastReportedTime and then de-asserts it. The clock is parked
// from the first wake-up that finds nothing asserted until the next assertion.
#pragma once

#include "platform/interrupts/InterruptTypes.h"
#include "platform/kiro/Clock.h"

namespace Zodo::Interrupts {

class QuietPeriodSm : public Kiro::PtrInterface {
 public:
  QuietPeriodSm(const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                const Kiro::Ptr<ZodoInterruptDataCollection>& collection, Kiro::Seconds quietPeriod,
                const Kiro::Ptr<const Kiro::Clock>& clock);
  static Kiro::Ptr<QuietPeriodSm> QuietPeriodSmIs(const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                                                  const Kiro::Ptr<ZodoInterruptDataCollection>& collection,
                                                  Kiro::Seconds quietPeriod,
                                                  const Kiro::Ptr<const Kiro::Clock>& clock);

  KIRO_READ_ONLY(Kiro::Ptr<AgentInterruptData>, agentInterruptData);
  KIRO_INPUT(ZodoInterruptDataCollection, zodoInterruptDataCollection);
  KIRO_ATTRIBUTE(Kiro::Seconds, quietPeriod);
  KIRO_INPUT_AS(Kiro::Clock::NotifieeConst, quietPeriodClock);
  // Whose turn is next, if it is still asserted by then. The default value starts a new round.
  KIRO_ATTRIBUTE(ZodoInterruptData, interruptBookmark);

  // Changes the quiet period and ends the one under way.
  void restartQuietPeriodClock(Kiro::Seconds quietPeriod);

  void handleInterrupt(const ZodoInterruptData& zodoInterruptData);
  void handleQuietPeriodClock();
  void handleInitialized();

 private:
  bool asserted(const ZodoInterruptData& interrupt) const;
  void park();
};

}  // namespace Zodo::Interrupts
