// Hands out the unused numbers of a range, in constant time whatever the size of the range.
//
//   const S64 id = allocator->getNumber();   // invalidNumber() if none is free
//   allocator->releaseNumber(id);
//
// A released number rests for the expiry time and then goes out again before any fresh one.
#pragma once

#include <deque>

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Clock.h"
#include "platform/kiro/Value.h"

namespace Nesk {

// From rangeBegin to rangeEnd, both included. It holds no negative number.
class Range : public Kiro::Value<Range> {
 public:
  KIRO_VALUE(Range, (S64, rangeBegin), (S64, rangeEnd));

  void validate() const;
};

class NumAllocatorConfig : public Kiro::PtrInterface {
 public:
  explicit NumAllocatorConfig(const Range& range) : range_(range) {}

  // It may change at any time: the numbers that are out stay out.
  KIRO_ATTRIBUTE(Range, range);
  KIRO_ATTRIBUTE(Kiro::Seconds, expiryTime);
};

// The allocator's whole state, so that another allocator can carry on from it.
class NumAllocatorStatus : public Kiro::PtrInterface {
 public:
  U32 numbersInUse() const { return inUse_.size() - U32(resting_.size()); }

 private:
  friend class NumAllocator;

  struct Resting {
    S64 number;
    Kiro::Seconds until;
  };

  Kiro::Collection<S64, bool> inUse_;  // false for a resting number
  std::deque<Resting> resting_;        // oldest first
  Range range_;                        // the one that nextFresh_ runs through
  U64 nextFresh_ = 0;                  // every number of the range below it is in use or resting
};

class NumAllocator : public Kiro::PtrInterface {
 public:
  // Without a clock, no number rests.
  NumAllocator(const Kiro::Ptr<const NumAllocatorConfig>& config, const Kiro::Ptr<NumAllocatorStatus>& status,
               const Kiro::Ptr<const Kiro::Clock>& clock);
  static Kiro::Ptr<NumAllocator> NumAllocatorIs(const Kiro::Ptr<const NumAllocatorConfig>& config,
                                                const Kiro::Ptr<NumAllocatorStatus>& status,
                                                const Kiro::Ptr<const Kiro::Clock>& clock);

  KIRO_READ_ONLY(Kiro::Ptr<const NumAllocatorConfig>, config);
  KIRO_READ_ONLY(Kiro::Ptr<NumAllocatorStatus>, status);
  KIRO_READ_ONLY(Kiro::Ptr<const Kiro::Clock>, clock);

  static constexpr S64 invalidNumber() { return -1; }
  S64 getNumber();
  // Does nothing for a number that is not in use.
  void releaseNumber(S64 number);
};

}  // namespace Nesk
