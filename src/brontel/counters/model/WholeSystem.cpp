// What holds for all the chips of a system together.
#include "brontel/counters/model/CrpsCounters.h"
#include "brontel/counters/model/CrpsTrace.h"
#include "platform/chip/FapRevMajorList.h"
#include "platform/chip/Status.h"

namespace Hardware::Zodo {

// Reduces the revisions of a system to one that stands for them all. A single revision is returned
// as it is, and an empty list fails the assertion. Otherwise the oldest family present decides,
// and the answer is that family's first revision, which need not be in the list.
FapRevMajor CrpsCounters::commonFapRevMajor(const Kiro::Ptr<const FapRevMajorList>& fapRevMajorList) {
  KIRO_ASSERT(fapRevMajorList);
  const auto& present = fapRevMajorList->fapRevMajorEntries();
  if (present.size() <= 1) {
    KIRO_ASSERT(fapRevMajorList->fapRevMajors() == 1);
    return present.begin()->key;
  }
  constexpr std::pair<FapType, FapRevMajor> oldestFirst[] = {
      {fapTypeArad_, majorArad_}, {fapTypeJericho_, majorJericho_}, {fapTypeJericho2_, majorJericho2_}};
  // The array's order is the priority: with Jericho and Jericho2 families present, the result is
  // majorJericho_.
  for (const auto& [family, firstRevision] : oldestFirst) {
    for (const auto& entry : present) {
      if (entry.value == family) return firstRevision;
    }
  }
  KIRO_FAIL("fapRevMajor != majorUnknown_");
}

FapRevMajor CrpsCounters::systemSupportedFapRevMajor(const Status::PtrConst& status) {
  KIRO_ASSERT(status);
  const auto list = fapRevMajorListFactory();
  for (const auto& [major, fapType] : status->supportedFapRevMajorEntries())
    list->fapRevMajorIs(major, fapType);
  return commonFapRevMajor(list);
}

// Takes the maximum over the revisions, not the value of the common one, since a newer chip may
// need more counters.
U32 CrpsCounters::maxCountersPerCoreForFeature(const Status::PtrConst& status, FeatureId featureId) {
  const U32 numCountersPerCore = maxForFapRevMajors(status, fapTypeUnknown_, [=](FapRevMajor major) {
    return crpsCountersFactory(major)->featureNumCountersPerCore(featureId);
  });
  KIRO_TRACE(crpsTraceHandle, 2, __func__, " featureId: ", featureId,
             " numCountersPerCore: ", numCountersPerCore);
  KIRO_VERIFY(numCountersPerCore > 0, __func__, " invalid numCountersPerCore: ", numCountersPerCore);
  return numCountersPerCore;
}

S32 CrpsCounters::systemEgressCounterCompensation(const Status::PtrConst& status) {
  return crpsCountersFactory(systemSupportedFapRevMajor(status))->egressCounterCompensation();
}

// Keeps the low bits of the two's complement form: -20 in 8 bits becomes 236. A width of 32 is
// refused because shifting a 32-bit 1 that far is undefined.
U32 CrpsCounters::counterCompensationHwValue(S32 compensation, U32 sizeInBits) {
  KIRO_ASSERT(sizeInBits > 0);
  KIRO_ASSERT_AS(sizeInBits < 32, "sizeInBits < 8 * sizeof( mask )");
  return U32(compensation) & ((1U << sizeInBits) - 1);
}

U32 CrpsCounters::ingressCounterCompensationHwValue(const Status::PtrConst&, U32 sizeInBits) const {
  return counterCompensationHwValue(ingressCounterCompensation(), sizeInBits);
}

}  // namespace Hardware::Zodo
