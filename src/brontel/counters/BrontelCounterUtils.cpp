/*
 * Answers questions about one chip or the whole system from the chip status. The lookups for one
 * chip fall back to a system-wide value when the status has nothing for it. The size questions go
 * through largest(), which asks the CrpsCounters of one revision at a time and keeps the maximum.
 */
#include "brontel/counters/BrontelCounterUtils.h"

#include "brontel/counters/model/CrpsCounters.h"
#include "platform/kiro/Assert.h"

using namespace Hardware::Zodo;
using Counters::CrpsSource;

namespace {

// The size is a pointer to member, so the callers differ only in the CrpsCounters method that they
// name.
U32 largest(const Status::PtrConst& status, U32 (CrpsCounters::*size)(const CrpsSource&) const,
            CrpsSource source) {
  return maxForFapRevMajors(status, fapTypeUnknown_, [=](FapRevMajor major) {
    return (*CrpsCounters::crpsCountersFactory(major).*size)(source);
  });
}

}  // namespace

FapRevMajor fapRevMajorFromFapIdForCounters(const Status::PtrConst& zodoStatus, FapId fapId) {
  KIRO_ASSERT(zodoStatus->fapRevisions() && "empty fapRevision");
  const FapRevision* revision = zodoStatus->fapRevisionEntries().find(fapId);
  // A missing entry is no error, but a missing revision table is, by the assertion above.
  return revision ? revision->fapRevMajor() : CrpsCounters::systemSupportedFapRevMajor(zodoStatus);
}

FapType fapTypeFromFapIdForCounters(const Status::PtrConst& zodoStatus, FapId fapId) {
  const FapType fapType = zodoStatus->fapType(fapId);
  return fapType != fapTypeUnknown_ ? fapType : zodoStatus->systemFapType();
}

U8 numCoresForFapRevMajor(FapRevMajor fapRevMajor) {
  return CrpsCounters::crpsCountersFactory(fapRevMajor)->maxNumCores();
}

U32 maxNumCoresPerFap(Status::PtrConst zodoStatus) {
  return maxForFapRevMajors(zodoStatus, fapTypeUnknown_, numCoresForFapRevMajor);
}

U32 maxCountersPerCore(Status::PtrConst zodoStatus, CrpsSource source) {
  return largest(zodoStatus, &CrpsCounters::numCounters, source);
}

U32 maxCountersMemSizePerCore(Status::PtrConst zodoStatus, CrpsSource source) {
  return largest(zodoStatus, &CrpsCounters::countersMemSizePerCore, source);
}

U32 maxCountersMemSize(Status::PtrConst zodoStatus, CrpsSource source) {
  return largest(zodoStatus, &CrpsCounters::countersMemSize, source);
}

bool fapGeneratesInLifIndexCounterPtrs(FapType fapType) {
  return fapType == fapTypeArad_ || fapType == fapTypeJericho_;
}

bool systemGeneratesSoidAndInLifIndexCounterPtrs(Status::PtrConst zodoStatus) {
  // A null status counts as a system without a mix, not as a failure.
  if (!zodoStatus) return false;
  bool byInLifIndex = false;
  bool bySoid = false;
  for (const auto& [major, fapType] : zodoStatus->supportedFapRevMajorEntries()) {
    // An unknown family must be skipped, or it would count as one that uses SOIDs.
    if (fapType == fapTypeUnknown_) continue;
    (fapGeneratesInLifIndexCounterPtrs(fapType) ? byInLifIndex : bySoid) = true;
  }
  // Jericho beside Jericho2 gives true; Jericho2 alone sets only bySoid and gives false.
  return byInLifIndex && bySoid;
}

// Signed, so that a negative number that was passed off as a revision is no late one.
bool useEgqTm(FapRevMajor fapRevMajor) { return S32(fapRevMajor) >= S32(majorJericho_); }

Kiro::String fapTypeSuffix(FapType fapType) {
  constexpr std::string_view prefix = "fapType";
  const Kiro::String text = stringValue(fapType);
  // Text without the prefix comes back whole.
  return text.substr(text.starts_with(prefix) ? prefix.size() : 0);
}
