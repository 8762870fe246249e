#include "platform/nesk/NumAllocator.h"

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Nesk {
namespace {

// The end of a rest that is none; telling it apart saves reading the clock.
constexpr Kiro::Seconds atOnce = -Kiro::endOfTime;

}  // namespace

void Range::validate() const {
  if (rangeBegin_ < 0 || rangeEnd_ < 0) Kiro::throwRangeException("Range with a bound < 0 not allowed");
}

NumAllocator::NumAllocator(const Kiro::Ptr<const NumAllocatorConfig>& config,
                           const Kiro::Ptr<NumAllocatorStatus>& status,
                           const Kiro::Ptr<const Kiro::Clock>& clock)
    : config_(config), status_(status), clock_(clock) {
  KIRO_ASSERT(config);
  KIRO_ASSERT(status);
}

Kiro::Ptr<NumAllocator> NumAllocator::NumAllocatorIs(const Kiro::Ptr<const NumAllocatorConfig>& config,
                                                     const Kiro::Ptr<NumAllocatorStatus>& status,
                                                     const Kiro::Ptr<const Kiro::Clock>& clock) {
  return Kiro::make<NumAllocator>(config, status, clock);
}

S64 NumAllocator::getNumber() {
  NumAllocatorStatus& state = *status_;
  const Range& range = config_->range();
  if (state.range_ != range) {
    state.range_ = range;
    state.nextFresh_ = range.rangeBegin();
  }

  while (!state.resting_.empty()) {
    const auto [number, until] = state.resting_.front();
    if (until != atOnce && clock_ && until > clock_->now()) break;
    state.resting_.pop_front();
    if (number >= range.rangeBegin() && U64(number) < state.nextFresh_) {
      state.inUse_[number] = true;
      return number;
    }
    state.inUse_.remove(number);
  }

  // Only after a change of range can a fresh number turn out to be taken.
  while (state.nextFresh_ <= U64(range.rangeEnd())) {
    const S64 number = S64(state.nextFresh_++);
    if (state.inUse_.has(number)) continue;
    state.inUse_[number] = true;
    return number;
  }
  return invalidNumber();
}

void NumAllocator::releaseNumber(S64 number) {
  bool* inUse = status_->inUse_.find(number);
  if (!inUse || !*inUse) return;
  *inUse = false;
  const Kiro::Seconds rest = config_->expiryTime();
  status_->resting_.push_back({number, clock_ && rest > 0 ? clock_->now() + rest : atOnce});
}

KIRO_TYPE(Range) {}
KIRO_TYPE(NumAllocatorConfig) {
  type.constructor<Range>();
  KIRO_REFLECT(range, expiryTime);
}
KIRO_TYPE(NumAllocatorStatus) {
  type.constructor();
  KIRO_REFLECT(numbersInUse);
}
KIRO_TYPE(NumAllocator) {
  type.factory(NumAllocator::NumAllocatorIs);
  KIRO_REFLECT(config, status, clock, invalidNumber, getNumber, releaseNumber);
}

}  // namespace Nesk
