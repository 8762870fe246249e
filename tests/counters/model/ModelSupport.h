// Short ways to write the numbers that the model's tests are tables of.
#pragma once

#include <set>

#include "brontel/counters/ZodoCrpsCounters.h"
#include "platform/chip/SystemLimits.h"
#include "support/Expect.h"

namespace Hardware::Zodo::ModelTesting {

using Counters::CrpsId;
using Counters::CrpsSource;
using Counters::FeatureAttributes;
using FlexCounters::FeatureId;
using Traits = CrpsCounters;
using Numbers = std::set<U32>;

inline Traits::PtrConst traits(U32 major) { return Traits::crpsCountersFactory(FapRevMajor(major)); }
inline CrpsSource source(U32 type, U16 id) { return {Counters::CrpsSourceType(type), id}; }
inline FeatureAttributes attributes(U32 countMode, bool pbr = false, bool tapAgg = false, U32 groupSize = 1) {
  return {FeatureAttributes::CountMode(countMode), pbr, tapAgg, groupSize};
}

// The features for which the predicate holds, of more numbers than there are features.
template <class Predicate>
Numbers featuresWhere(Predicate predicate) {
  Numbers found;
  for (U32 number = 0; number < 70; ++number) {
    if (predicate(FeatureId(number))) found.insert(number);
  }
  return found;
}

// Gives the system so many virtual output queues for as long as it exists.
class WithVoqs {
 public:
  explicit WithVoqs(U16 voqs) { limits_.totalVoqsIs(voqs); }
  ~WithVoqs() { limits_.totalVoqsIs(before_); }

 private:
  SystemLimits& limits_ = Kiro::Entity::singleton<SystemLimits>();
  U16 before_ = limits_.totalVoqs();
};

}  // namespace Hardware::Zodo::ModelTesting
