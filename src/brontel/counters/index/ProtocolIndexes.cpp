#include "brontel/counters/index/ProtocolIndexes.h"

#include "brontel/counters/model/CrpsMetadata.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

using FlexCounters::IpCounterType;
using enum FlexCounters::IpCounterType;

struct Triple {
  U32 number;
  IpCounterType ipType;
};

// Only Jericho2 itself is decoded, not the revisions after it.
Triple jericho2Triple(FapRevMajor fapRevMajor, U32 offset) {
  KIRO_ASSERT_AS(fapRevMajor == majorJericho2_, "false");
  constexpr IpCounterType types[] = {ipCounterIpv4_, ipCounterIpv6_, ipCounterMpls_};
  constexpr U32 numTypes = std::size(types);
  return {offset / numTypes, types[offset % numTypes]};
}

}  // namespace

IpCounterType IpCountersCrpsIndex::ipType() const {
  if (!isOn(majorArad_, majorQumranAx_)) return jericho2Triple(fapRevMajor_, offset_).ipType;
  constexpr BitRange core{11, 11}, isIpv6{12, 12};
  if (core.of(offset_) != coreId_) return ipCounterMpls_;
  return isIpv6.of(offset_) ? ipCounterIpv6_ : ipCounterIpv4_;
}

U32 IpCountersCrpsIndex::fapPortId() const {
  if (isOn(majorArad_, majorQumranAx_)) {
    constexpr BitRange portInCore{5, 10}, coreInPortId{6, 6};
    return coreInPortId.replacedIn(portInCore.of(offset_), coreId_);
  }
  constexpr U32 firstPort = CrpsCounters::IpCounters::ingressFapPortIdOffset();
  const U32 number = jericho2Triple(fapRevMajor_, offset_).number;
  return number < firstPort ? FapPortId::null() : number - firstPort;
}

U32 VsiCountersCrpsIndex::numEntries(FapRevMajor fapRevMajor) {
  // Through the traits, so that a revision without any is refused.
  return CrpsCounters::crpsCountersFactory(fapRevMajor)->numVsiProtocolEntries();
}

U16 VsiCountersCrpsIndex::vsi() const {
  return isOn(majorJericho_, majorQumranAx_) ? vsiBits() : U16(jericho2Triple(fapRevMajor_, offset_).number);
}

IpCounterType VsiCountersCrpsIndex::ipType() const {
  constexpr IpCounterType byBits[] = {ipCounterIpv4_, ipCounterMpls_, ipCounterIpv6_, ipCounterOther_};
  return isOn(majorJericho_, majorQumranAx_) ? byBits[ipTypeBits()]
                                             : jericho2Triple(fapRevMajor_, offset_).ipType;
}

U32 EgressVsiCountersCrpsIndex::numEntries(FapRevMajor fapRevMajor) {
  return CrpsCounters::crpsCountersFactory(fapRevMajor)->numL3SubIntfEgressIPv4v6Entries();
}

U16 EgressVsiCountersCrpsIndex::vsi() const { return U16(jericho2Triple(fapRevMajor_, offset_).number); }
IpCounterType EgressVsiCountersCrpsIndex::ipType() const {
  return jericho2Triple(fapRevMajor_, offset_).ipType;
}

KIRO_TYPE(IpCountersCrpsIndex) { KIRO_REFLECT(coreId, inPpPort, ipType, fapPortId); }
KIRO_TYPE(VsiCountersCrpsIndex) { KIRO_REFLECT(numEntries, maxEntry, vsiBits, ipTypeBits, vsi, ipType); }
KIRO_TYPE(EgressVsiCountersCrpsIndex) { KIRO_REFLECT(numEntries, maxEntry, vsi, ipType); }

}  // namespace Hardware::Zodo
