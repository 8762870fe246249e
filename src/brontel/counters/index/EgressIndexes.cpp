#include "brontel/counters/index/EgressIndexes.h"

#include "platform/chip/SystemLimits.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

// On Arad an ACL entry pointer has two entries, for what it admits and for what it drops. Later
// revisions have one for both.
U32 entriesPerAcePtr(FapRevMajor fapRevMajor) {
  KIRO_ASSERT_AS(majorArad_ <= fapRevMajor && fapRevMajor <= majorJericho2c_, "false");
  return CrpsCounters::egressEntryGroupSize(fapRevMajor);
}

U32 dropEntryOf(U32 acePtrIndex, FapRevMajor fapRevMajor) {
  return (acePtrIndex + 1) * entriesPerAcePtr(fapRevMajor) - 1;
}

}  // namespace

U32 EgressAclMlagCrpsIndex::acePtrIndex() const { return offset_ / entriesPerAcePtr(fapRevMajor_); }

void EgressAclMlagCrpsIndex::acePtrIndexIs(U32 acePtrIndex) & {
  const U32 entry = dropEntryOf(acePtrIndex, fapRevMajor_);
  if (isOn(majorArad_, majorAradPlus_)) {
    KIRO_ASSERT(acePtrIndex < Hardware::Zodo::Constants::maxGSysportsPerArad());
  } else if (isOn(majorJericho_, majorQumranAx_)) {
    KIRO_ASSERT(acePtrIndex < Hardware::Zodo::Constants::maxGSysportsPerJericho());
  } else {
    KIRO_ASSERT(acePtrIndex < Hardware::Zodo::Constants::maxGSysportsPerJericho2());
  }
  offsetIs(entry);
}

U32 EgressMcastRoutedTtl1CrpsIndex::acePtrIndex() const { return offset_ / entriesPerAcePtr(fapRevMajor_); }

void EgressMcastRoutedTtl1CrpsIndex::acePtrIndexIs(U32 acePtrIndex) & {
  offsetIs(dropEntryOf(acePtrIndex, fapRevMajor_));
}

U32 EgressAclPerRuleCrpsIndex::bitmapIndex() const {
  const U32 rule = offset_ / entriesPerAcePtr(fapRevMajor_);
  // Jericho2 has more rules than the older families' pointers have room for.
  return fapRevMajor_ >= majorJericho2_ ? rule : rule % CrpsCounters::egAcePtrCounters();
}

void EgressAclPerRuleCrpsIndex::bitmapIndexIs(U32 bitmapIndex) & {
  offsetIs(bitmapIndex * entriesPerAcePtr(fapRevMajor_));
}

U32 EgressAclPerRuleCrpsIndex::acePtrIndex() const {
  return bitmapIndex() + CrpsCounters::crpsCountersFactory(fapRevMajor_)->egAclPerRuleBaseIndex();
}

void EgressAclPerRuleCrpsIndex::acePtrIndexIs(U32 acePtrIndex) & {
  const U32 aclPerRuleStart = CrpsCounters::crpsCountersFactory(fapRevMajor_)->egAclPerRuleBaseIndex();
  KIRO_ASSERT(acePtrIndex >= aclPerRuleStart);
  bitmapIndexIs(acePtrIndex - aclPerRuleStart);
}

const EgressTmCrpsIndex::Layout& EgressTmCrpsIndex::layout() const {
  KIRO_ASSERT_AS(isOn(majorJericho_, majorJericho2c_), "!\"Unexpected fapRevMajor\"");
  return fapRevMajor_ < majorJericho2_ ? jerichoLayout : jericho2Layout;
}

U32 EgressTmCrpsIndex::storageAddr() const {
  U32 address = 0;
  for (const auto field :
       {&Layout::qPair, &Layout::tcLsb, &Layout::destinationClass, &Layout::admissionResult}) {
    address = (jerichoLayout.*field).replacedIn(address, (layout().*field).of(offset_));
  }
  return address;
}

KIRO_TYPE(EgressCrpsIndex) { KIRO_REFLECT(egressRangeBase); }
KIRO_TYPE(EgressQueueCrpsIndex) {
  KIRO_REFLECT(fapPortId, tc, dropPrecedence, destinationClass, admissionResult, storageAddr);
}
KIRO_TYPE(EgressEcnCounterCrpsIndex) { KIRO_REFLECT(fapPortId, tc, dropPrecedence, destinationClass); }
KIRO_TYPE(EgressAclMlagCrpsIndex) { KIRO_REFLECT(acePtrIndex); }
KIRO_TYPE(EgressMtuCrpsIndex) {}
KIRO_TYPE(EgressAclAggregateCrpsIndex) {}
KIRO_TYPE(EgressMcastRoutedTtl1CrpsIndex) { KIRO_REFLECT(acePtrIndex); }
KIRO_TYPE(EgressAclPerRuleCrpsIndex) { KIRO_REFLECT(bitmapIndex, acePtrIndex, asCrpsIndex); }
KIRO_TYPE(EgressTmCrpsIndex) { KIRO_REFLECT(qPair, tcLsb, destinationClass, admissionResult, storageAddr); }
KIRO_TYPE(EgressTmMtuCrpsIndex) {}

}  // namespace Hardware::Zodo
