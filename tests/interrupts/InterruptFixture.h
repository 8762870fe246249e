// An agent that has registered for interrupts 1 to 3, two chips, and manual time that starts at 0.
#pragma once

#include "brontel/interrupts/InterruptHandlerSm.h"
#include "support/Expect.h"
#include "support/Hearing.h"
#include "support/Watcher.h"

namespace Zodo::Interrupts {

// Destroying the agent's pointers mid-report is part of what these tests do, so the chips, the
// agent and the watcher belong to the fixture and not to a handler.
struct InterruptFixture : testing::Test, Testing::Hearing {
  InterruptFixture() {
    for (const U32 id : {1, 2, 3}) agent->interruptIs(ZodoInterruptId(id), true);
    stamps.on(&AgentInterruptData::interruptLastReportedTimeAttr, [this](const ZodoInterruptData& interrupt) {
      // The attribute also notifies when a stamp is deleted, as when a chip is removed; such calls
      // leave the log alone.
      if (!agent->interruptLastReportedTimeHas(interrupt)) return;
      log.push_back(Kiro::concat(label(interrupt), " at ", agent->interruptLastReportedTime(interrupt)));
      // The action is emptied out before it runs, so it runs for one stamp and may destroy the
      // machines that are reporting.
      if (atNextStamp) std::exchange(atNextStamp, nullptr)();
    });
  }

  static std::string label(const ZodoInterruptData& interrupt) {
    return Kiro::concat(interrupt.chipName(), '/', interrupt.intrId());
  }
  static void fire(const Kiro::Ptr<ZodoInterrupt>& chip, U32 id) {
    chip->interruptCountInc(ZodoInterruptId(id));
  }
  // Gives Kiro::endOfTime when nothing is scheduled, which is how tests see that a clock is
  // parked.
  static Kiro::Seconds nextWakeUp() { return Kiro::activityLoop().nextDue(); }

  Kiro::Ptr<ZodoInterrupt> fap = Kiro::make<ZodoInterrupt>("Fap1");
  Kiro::Ptr<ZodoInterrupt> fe = Kiro::make<ZodoInterrupt>("Fe1");
  Kiro::Ptr<AgentInterruptData> agent = Kiro::make<AgentInterruptData>();
  // Declared after agent, which initializes it.
  Testing::Watcher<AgentInterruptData> stamps{agent};
  std::function<void()> atNextStamp;
};

}  // namespace Zodo::Interrupts
