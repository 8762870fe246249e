#include "platform/nesk/TimerWheel.h"

#include "platform/kiro/Reflect.h"

namespace Nesk {

TimerWheel::TimerWheel(Kiro::Ptr<const Kiro::Clock> clock, U32 ticksPerSecond, U32 slots, bool growable,
                       U32 timersPerTick)
    : clock_(std::move(clock)),
      ticksPerSecond_(ticksPerSecond),
      slots_(slots),
      growable_(growable),
      timersPerTick_(timersPerTick) {}

Kiro::Ptr<TimerWheel> TimerWheel::TimerWheelIs(const Kiro::Ptr<const Kiro::Clock>& clock, U32 ticksPerSecond,
                                               U32 slots, bool growable, U32 timersPerTick) {
  return Kiro::make<TimerWheel>(clock, ticksPerSecond, slots, growable, timersPerTick);
}

TimerWheel::NotifieeConst::NotifieeConst(PtrInterface& owner, const Kiro::Ptr<const TimerWheel>& wheel)
    : Reactor(owner, wheel), alarm_(Kiro::make<Kiro::Clock::NotifieeConst>(owner)) {
  alarm_->onTime([this] { onAttribute(timeEvent, nullptr); });
  onAttach([this] { handleWheel(); });
  if (wheel) handleWheel();
}

TimerWheel::NotifieeConst::~NotifieeConst() { alarm_->disconnect(); }

void TimerWheel::NotifieeConst::timeMinIs(Kiro::Seconds time) {
  if (*alarm_) alarm_->timeMinIs(time);
}

void TimerWheel::NotifieeConst::disconnect() {
  alarm_->disconnect();
  Reactor::disconnect();
}

void TimerWheel::NotifieeConst::handleWheel() {
  const bool first = !*alarm_;
  alarm_->notifierIs(get()->clock());
  if (first) timeMinIs(0);
}

KIRO_TYPE(TimerWheel) {
  type.factory(TimerWheel::TimerWheelIs);
  KIRO_REFLECT(clock, ticksPerSecond, slots, growable, timersPerTick);
}

}  // namespace Nesk
