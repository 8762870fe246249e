// One interrupt fires a hundred times a second for a minute, and another fires once in the midst of it.
// The agent hears one report in each quiet period, and the lone interrupt is not drowned.
#include <iostream>

#include "brontel/interrupts/InterruptHandlerSm.h"

using namespace Zodo::Interrupts;

class InterruptAgent : public Kiro::PtrInterface {
 public:
  explicit InterruptAgent(const Kiro::Ptr<const AgentInterruptData>& data) : data_(*this, data) {
    data_.on(&AgentInterruptData::interruptLastReportedTimeAttr, &InterruptAgent::handleReport);
  }

  KIRO_INPUT(const AgentInterruptData, data);
  KIRO_COUNTERS(ZodoInterruptId, U32, reportCount);

 private:
  void handleReport(const ZodoInterruptData& interrupt) {
    std::cout << "at " << data_->interruptLastReportedTime(interrupt) << " s: interrupt "
              << interrupt.intrId() << " on " << interrupt.chipName() << '\n';
    reportCountInc(interrupt.intrId());
  }
};

int main() {
  Kiro::ManualTime time(0);
  const ZodoInterruptId parityError(17), linkDown(42);
  const auto chip = Kiro::make<ZodoInterrupt>("Jericho0");
  const auto status = Kiro::make<ZodoInterruptStatus>();
  status->zodoInterruptIs(chip->name(), chip);

  const auto data = Kiro::make<AgentInterruptData>();
  data->interruptIs(parityError, true);
  data->interruptIs(linkDown, true);
  const auto agent = Kiro::make<InterruptAgent>(data);
  const auto handler = zodoHandlerSmFactory(status, data, 25);

  for (int tick = 0; tick < 6000; ++tick) {
    chip->interruptCountInc(parityError);
    if (tick == 1000) chip->interruptCountInc(linkDown);
    time.advance(0.01);
  }
  time.advance(300);

  std::cout << "interrupt " << parityError << " fired " << chip->interruptCount(parityError)
            << " times and was reported " << agent->reportCount(parityError) << " times\n";
  return agent->reportCount(parityError) == 3 && agent->reportCount(linkDown) == 1 ? 0 : 1;
}
