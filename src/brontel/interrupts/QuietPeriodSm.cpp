/*
 * Two events drive the rotation: an assertion in the collection and the wake-up of the clock.
 * handleInterrupt does no more than start a parked clock; handleQuietPeriodClock makes one report,
 * arms the clock for the next period and moves the bookmark on. The clock's timeMin and the
 * bookmark are the whole state between events, and park() resets both together.
 */
#include "brontel/interrupts/QuietPeriodSm.h"

#include <optional>

#include "brontel/interrupts/InterruptTrace.h"
#include "platform/kiro/Reflect.h"

namespace Zodo::Interrupts {
namespace {

using Kiro::System::currentTime;

// Ten milliseconds from the assertion that finds the clock parked to the first report. Later
// assertions do not postpone it, as the clock is no longer parked by then.
constexpr Kiro::Seconds firstReportDelay = 0.01;

// A reported interrupt stays in the collection with the value false, so such entries have to be
// skipped. The result is empty if the walk reaches the end, as it does at once in an empty
// collection.
std::optional<ZodoInterruptData> firstAsserted(Kiro::Collection<ZodoInterruptData, bool>::Iterator entry) {
  while (entry && !entry->value) ++entry;
  return entry ? std::optional(entry->key) : std::nullopt;
}

}  // namespace

QuietPeriodSm::QuietPeriodSm(const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
                             const Kiro::Ptr<ZodoInterruptDataCollection>& collection,
                             Kiro::Seconds quietPeriod, const Kiro::Ptr<const Kiro::Clock>& clock)
    : agentInterruptData_(agentInterruptData),
      zodoInterruptDataCollection_(*this, collection),
      quietPeriod_(quietPeriod),
      quietPeriodClock_(*this, clock) {
  zodoInterruptDataCollection_.on(&ZodoInterruptDataCollection::zodoInterruptDataAttr,
                                  &QuietPeriodSm::handleInterrupt);
  // A newly attached clock gets a review of the collection, which either arms it or parks it.
  quietPeriodClock_.onTime(&QuietPeriodSm::handleQuietPeriodClock)
      .onAttach(&QuietPeriodSm::handleQuietPeriodClock);
  handleInitialized();
}

Kiro::Ptr<QuietPeriodSm> QuietPeriodSm::QuietPeriodSmIs(
    const Kiro::Ptr<AgentInterruptData>& agentInterruptData,
    const Kiro::Ptr<ZodoInterruptDataCollection>& collection, Kiro::Seconds quietPeriod,
    const Kiro::Ptr<const Kiro::Clock>& clock) {
  return Kiro::make<QuietPeriodSm>(agentInterruptData, collection, quietPeriod, clock);
}

void QuietPeriodSm::restartQuietPeriodClock(Kiro::Seconds quietPeriod) {
  const Hold self(*this);
  KIRO_TRACE(interruptTrace, 8, "restartQuietPeriodClock : Setting quietPeriod to ", quietPeriod,
             " and triggering review of interrupts");
  // Set before the clock is woken, because the wake-up arms the next period from quietPeriod_. If
  // nothing is asserted, that wake-up parks the clock again.
  quietPeriodIs(quietPeriod);
  quietPeriodClock_.timeMinIs(currentTime());
}

void QuietPeriodSm::handleInterrupt(const ZodoInterruptData& zodoInterruptData) {
  const Hold self(*this);
  KIRO_TRACE(interruptTrace, 8, "handleInterrupt : Handling interrupt");
  // A running clock already has a wake-up to come that will look for this interrupt; setting it
  // again here would cut the quiet period short. The second test drops the notice of a
  // de-assertion, such as the one that a report causes.
  if (!quietPeriodClock_.parked() || !asserted(zodoInterruptData)) return;
  KIRO_TRACE(interruptTrace, 8, "handleInterrupt Starting quiet period clock");
  quietPeriodClock_.timeMinIs(currentTime() + firstReportDelay);
}

void QuietPeriodSm::handleQuietPeriodClock() {
  const Hold self(*this);
  KIRO_TRACE(interruptTrace, 8,
             "handleQuietPeriodClock : Handling interrupt asserted during last quiet period");
  const Kiro::Ptr<ZodoInterruptDataCollection> collection = zodoInterruptDataCollection();
  if (!collection) return park();

  const auto& entries = collection->zodoInterruptDataEntries();
  // The default bookmark names no interrupt, so it is ruled out before the lookup. Without a
  // usable bookmark the search begins at the first entry.
  const bool resume = interruptBookmark_ != ZodoInterruptData() && asserted(interruptBookmark_);
  const auto interrupt = resume ? interruptBookmark_ : firstAsserted(entries.begin());
  if (!interrupt) return park();

  // Armed before the report, so that an interrupt asserted by a watcher of the stamp finds the
  // clock running and waits for the full period instead of firstReportDelay.
  quietPeriodClock_.timeMinIs(currentTime() + quietPeriod_);
  KIRO_TRACE(interruptTrace, 8, "handleQuietPeriodClock Reporting Intr ", interrupt->intrId(), " on chip ",
             interrupt->chipName());
  agentInterruptData_->interruptLastReportedTimeIs(*interrupt, currentTime());
  collection->zodoInterruptDataIs(*interrupt, false);

  // A watcher may have removed the entry by now, or asserted it again; it has had its turn.
  auto next = entries.from(*interrupt);
  if (next) ++next;
  // With A and C asserted and B not, the report of A sets the bookmark to C. After C nothing
  // asserted follows, so the bookmark becomes the default and the next wake-up starts again from
  // the front.
  interruptBookmarkIs(firstAsserted(next).value_or(ZodoInterruptData()));
}

void QuietPeriodSm::handleInitialized() { park(); }

// Answers false without a collection, so callers need no test of their own for a detached one.
bool QuietPeriodSm::asserted(const ZodoInterruptData& interrupt) const {
  return zodoInterruptDataCollection_ && zodoInterruptDataCollection_->zodoInterruptData(interrupt);
}

void QuietPeriodSm::park() {
  quietPeriodClock_.timeMinIs(Kiro::endOfTime);
  interruptBookmarkIs({});
}

KIRO_TYPE(QuietPeriodSm) {
  type.factory(QuietPeriodSm::QuietPeriodSmIs);
  KIRO_REFLECT(agentInterruptData, zodoInterruptDataCollection, quietPeriod, quietPeriodClock,
               interruptBookmark, restartQuietPeriodClock, handleInterrupt, handleQuietPeriodClock,
               handleInitialized);
}

}  // namespace Zodo::Interrupts
