/*
 * Sizes the egress counter kinds whose entry count depends on the revision's features or traits,
 * and registers the kinds for reflection. The group size set here scales the size formulas of the
 * header. The ACL spans are differences of neighbouring base indices that the traits give, turned
 * from counters into entries by that group size.
 */
#include "brontel/counters/model/EgressEntryKinds.h"

#include "brontel/counters/ZodoCounterFeatureInfo.h"
#include "brontel/counters/model/BitRange.h"
#include "brontel/counters/model/CrpsTrace.h"
#include "platform/kiro/Immortal.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

struct SharedFeatureInfo {
  const Kiro::Ptr<const ZodoCounterFeatureInfo> info = zodoCounterFeatureInfoFactory("");
};

// The kinds share no base class, as each instantiates EgressQueueKind with itself, so the common
// registrations are templates over Kind.
template <class Kind>
void reflectQueues(Kiro::TypeBuilder<Kind>& type) {
  KIRO_REFLECT(entriesPerQueue, entriesPerDestinationClass, entriesPerDropPrecedence, entriesPerTc,
               entriesPerPort);
}

template <class Kind>
void reflectPorts(Kiro::TypeBuilder<Kind>& type) {
  reflectQueues(type);
  KIRO_REFLECT(numPortsPerFap, numQueues);
}

}  // namespace

U32 CrpsCounters::egressEntryGroupSize(FapRevMajor fapRevMajor) {
  KIRO_ASSERT_AS(majorArad_ <= fapRevMajor && fapRevMajor <= majorJericho2c_,
                 "false && \"Unsupported fapRevMajor\"");
  // Revisions before Jericho use two entries for each counted thing, later ones one: a port's 64
  // queues take 128 entries on Arad and 64 on Jericho.
  return fapRevMajor < majorJericho_ ? 2 : 1;
}

U32 CrpsCounters::EgressEcnCounters::numEntries(FapRevMajor major) {
  const auto& info = Kiro::immortal<SharedFeatureInfo>().info;
  const bool unsupported = info->featureUnsupportedFapRevMap(FeatureId::EcnEgress_)->fapRevMajorSetHas(major);
  // An unsupported revision gets 0 without being asked for its group size, so it is not refused
  // here. With support and a group size of 1, this is 128 * 64 = 8192 entries.
  return unsupported ? 0 : EgressPortsKind::numEntries(major);
}

U32 CrpsCounters::EgressAclReservedRegion::reservedCounters(FapRevMajor major) {
  const PtrConst traits = crpsCountersFactory(major);
  // The region ends where the per-rule counters begin. The traits must keep the reserved base at
  // or below the per-rule one, since the difference is unsigned.
  return traits->egAclPerRuleBaseIndex() - traits->egAclReservedBaseIndex();
}

U32 CrpsCounters::EgressAclPerRuleCounters::aclCounters(FapRevMajor major) {
  const PtrConst traits = crpsCountersFactory(major);
  return traits->egAclDefaultDropIndex() - traits->egAclPerRuleBaseIndex();
}

// In these two the group size comes first, so that it is what refuses a revision.
U32 CrpsCounters::EgressAclReservedRegion::numEntries(FapRevMajor major) {
  // A statement of its own, because C++ does not fix which operand of a product is evaluated
  // first.
  const U32 groupSize = entriesPerAcePtr(major);
  return groupSize * reservedCounters(major);
}

U32 CrpsCounters::EgressAclPerRuleCounters::numEntries(FapRevMajor major) {
  const U32 groupSize = entriesPerAcePtr(major);
  return groupSize * aclCounters(major);
}

U32 CrpsCounters::maxNifPortsPerCore(FapRevMajor fapRevMajor) {
  switch (fapRevMajor) {
    case majorArad_:
    case majorAradPlus_: return 32;
    case majorJericho_:
    case majorJerichoPlus_: return 36;
    case majorQumranAx_: return 54;
    case majorJericho2_: return 48;
    case majorJericho2c_:
    case majorJericho2cPlus_:
    case majorQumran2a_: return 128;
    default: KIRO_VERIFY_FAIL("false", "Unsupported fapRevMajor ", fapRevMajor);
  }
}

U32 CrpsCounters::egressMlagEntryIndex(U32 fapPortId, FapRevMajor fapRevMajor) {
  constexpr BitRange portInCore{0, 5}, core{6, 21};
  constexpr U32 firstNifPort = 2;
  // Port numbers within a core must start at 2, as a lower one would wrap round in this unsigned
  // subtraction.
  const U32 offsetInCore = portInCore.of(fapPortId) - firstNifPort;
  const U32 coreId = core.of(fapPortId);
  // Cores lie one after the other, each as wide as the revision's largest port count. On Jericho,
  // port id 67 is core 1 and port 3 in it, which gives 1 + 1 * 36 = 37.
  const U32 offset = offsetInCore + coreId * maxNifPortsPerCore(fapRevMajor);
  KIRO_TRACE(crpsTraceHandle, 8, __func__, "offsetInCore:", offsetInCore, " coreId:", coreId,
             " offset:", offset, " fapRevMajor:", fapRevMajor);
  return offset;
}

KIRO_TYPE(CrpsCounters::EgAclCounterBase) {}
KIRO_TYPE(CrpsCounters::EgressEntryInfo) {}
KIRO_TYPE(CrpsCounters::EgressQueueCountersBase) { reflectQueues(type); }
KIRO_TYPE(CrpsCounters::EgressQueueCounters) {
  reflectPorts(type);
  KIRO_REFLECT(countersPerTc, countersPerPort);
}
KIRO_TYPE(CrpsCounters::EgressQueueReservedPortsCounters) { reflectPorts(type); }
KIRO_TYPE(CrpsCounters::EgressQueueAllCounters) { reflectPorts(type); }
KIRO_TYPE(CrpsCounters::EgressEcnCounters) { reflectPorts(type); }
KIRO_TYPE(CrpsCounters::EgressAclMlagCounters) { KIRO_REFLECT(entriesPerPort); }
KIRO_TYPE(CrpsCounters::EgressMtuCounters) { KIRO_REFLECT(entriesPerFap); }
KIRO_TYPE(CrpsCounters::EgressAclAggregateCounters) { KIRO_REFLECT(entriesPerFap); }
KIRO_TYPE(CrpsCounters::EgressMcastRoutedTtl1Counters) { KIRO_REFLECT(entriesPerFap); }
KIRO_TYPE(CrpsCounters::EgressAclReservedRegion) { KIRO_REFLECT(entriesPerAcePtr, reservedCounters); }
KIRO_TYPE(CrpsCounters::EgressAclPerRuleCounters) { KIRO_REFLECT(entriesPerAcePtr, aclCounters); }
KIRO_TYPE(CrpsCounters::EgressAclDefaultDropCounters) { KIRO_REFLECT(entriesPerAcePtr); }

}  // namespace Hardware::Zodo
