/*
 * Times one interrupt count change at a time in a system of 128 chips and in one of 2, then checks
 * that the deferred queues match the chips raised.
 */
#include "brontel/interrupts/InterruptHandlerSm.h"
#include "support/Compare.h"

namespace {

using namespace Zodo::Interrupts;

// Every chip in turn raises a count, which a handler and a deferred queue both hear.
Bench::Function countChangeAmong(U32 numChips) {
  return [numChips](benchmark::State& state) {
    const Kiro::ManualTime time;
    const ZodoInterruptId intrId(7);
    const auto agent = Kiro::make<AgentInterruptData>();
    agent->interruptIs(intrId, true);
    const auto status = Kiro::make<ZodoInterruptStatus>();
    const auto slice = Kiro::make<SliceInterrupt>();
    std::vector<Kiro::Ptr<ZodoInterrupt>> chips;
    for (U32 number = 0; number < numChips; ++number) {
      // The reference lasts only until the next emplace_back, which may move the elements.
      const auto& chip = chips.emplace_back(Kiro::make<ZodoInterrupt>(Kiro::format("Fap%03d", number)));
      status->zodoInterruptIs(chip->name(), chip);
      slice->chipInterruptIs(chip);
    }
    // Named so that the returned handler lives through the timed loop.
    const auto handler = zodoHandlerSmFactory(status, agent, 30);
    const auto deferred = deferredInterruptSmFactory(slice, agent, Kiro::activityManager()->clock());

    U32 next = 0;
    for (auto _ : state) chips[next++ % numChips]->interruptCountInc(intrId);
    // Here next is the number of iterations: after 5, 128 chips must give 5 queues but 2 chips
    // only 2, since a repeated chip adds none.
    if (deferred->deferredInterruptQueues() != std::min(next, numChips)) state.SkipWithError("not queued");
  };
}

const Bench::Compare countChange("monitors/interrupt-among-128-chips", 2, countChangeAmong(128),
                                 countChangeAmong(2));

}  // namespace
