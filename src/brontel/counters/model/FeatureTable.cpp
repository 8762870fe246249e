/*
 * Ties each listed counter feature to its source, a rule for its number of entries, its flags, a
 * set of revisions and, for some, a toggle and a message. The rules are plain functions of the
 * traits, so the table stays constant data and a number is worked out only when a rule is called
 * for a revision. An index built at compile time leads from a feature id to its row, for find()
 * and, through it, has(). These lookups do not look at toggles or revisions.
 */
#include "brontel/counters/model/FeatureTable.h"

#include <array>

#include "brontel/constants/Toggles.h"
#include "brontel/counters/model/CrpsSources.h"
#include "brontel/counters/model/QueueCounters.h"
#include "platform/kiro/Assert.h"

namespace Hardware::Zodo::CrpsFeatures {
namespace {

using enum FlexCounters::FeatureId;
using namespace CrpsSources;
using Traits = CrpsCounters;

// The entry rule that is one operation of the traits, or one function that needs none.
template <auto count>
U32 by([[maybe_unused]] const Traits& traits) {
  // Both forms end up with the same signature, which lets one column of the table hold either. The
  // branch not taken is discarded, so a function without arguments need not compile as a member
  // call.
  if constexpr (std::is_member_function_pointer_v<decltype(count)>) {
    return (traits.*count)();
  } else {
    return count();
  }
}

U32 tcam(const Traits& traits) { return traits.numIngressAclEntries() + traits.numTovrelCounterEntries(); }

U32 egressQueues(const Traits& traits) {
  // The row for QueueEgress_ names egq, but the count follows the source that the traits answer
  // with. A source of a third type stops here, as there is no size to give for it.
  const Counters::CrpsSource source = traits.egressQueueCrps().crpsSource();
  switch (source.sourceType()) {
    case Counters::egq_: return traits.numEgressEntries();
    case Counters::egqTm_: return traits.numEgressTmEntries();
    default: KIRO_VERIFY_FAIL("false", "Unhandled source for QueueEgress: ", source);
  }
}

constexpr auto vlans = by<&Traits::numVlanEntries>;
constexpr auto inLifs = by<&Traits::numInLifsPerEngine>;
constexpr auto outLifs = by<&Traits::numOutLifsPerEngine>;
// The total of the egress range map, not one kind's share: the rows for egress ACLs, MAC ACLs and
// ECN marks each report the whole memory.
constexpr auto egressSpace = by<&Traits::numEgressEntries>;
constexpr auto intfProtocols = by<&Traits::numIngressPerIntfProtocolEntries>;
// A function because by<> needs something to call. It takes no traits, so the number is the same
// on every revision.
constexpr U32 numPdpFeatureEntries() { return 32768; }

// Takes in jericho2s despite the name. No row joins a set that has jericho2s with the onJericho2
// flag, so keep the two in step when changing a row.
constexpr Revisions allButJerichos = arads | qumranAx | jericho2s;

// clang-format off
constexpr Row table[] = {
  {AclEgress_, egq, egressSpace, egress | sharedRange | byDefault | familyLayout, jericho2s},
  {AclEgressIpv6_, pmf, tcam, ingress | sharedRange, jericho2s},  // matched in the ingress TCAM
  {AclIngress_, pmf, tcam, ingress | plumoTable | sharedRange | onJericho2 | byDefault},
  {DirectTcamIngress_, pmf, tcam, ingress | onJericho2, arads},
  {DecapGroup_, pdp, by<&Traits::numDecapGroupEntries>, ingress | flexTable | onJericho2, qumranAx},
  {EcnEgress_, egq, egressSpace, egress | flexTable | sharedRange | familyLayout, allButJerichos},
  {TcamIngress_, pmf, tcam, ingress | sharedRange | onJericho2},
  {OutLifEgress_, outLif, outLifs, egress | flexTable | sharedRange, allButJerichos},
  {InLifIngress_, pdp, inLifs, ingress | flexTable, allButJerichos},
  {Tarvo_, pmf, tcam, ingress | onJericho2, beforeJericho2},
  {IntfProtocolIngress_, pdp, intfProtocols, ingress | flexTable | sharedRange | onJericho2, arads | qumranAx},
  {L2SubIntfEgress_, outLif, by<&Traits::numL2SubIntfEgressEntries>, egress | flexTable, allButJerichos},
  {L2SubIntfIngress_, pdp, by<&Traits::numL2SubIntfIngressEntries>, ingress | flexTable, allButJerichos},
  {VsiProtocolEgress_, vsi, by<&Traits::numL3SubIntfEgressIPv4v6Entries>, egress | flexTable | onJericho2,
      qumranAx},
  {VsiProtocolIngress_, pdp, by<&Traits::numVsiProtocolEntries>, ingress | flexTable | onJericho2,
      arads | qumranAx},
  {MaxQueueSize_, maxQueueSize, by<&Traits::IngressMaxQueueSizeCounters::numEntries>,
      ingress | flexTable | onJericho2 | noCli},
  {McastIngress_, pdp, by<&Traits::numMcastEntries>, ingress | flexTable | onJericho2, arads},
  {IntfProtocolPmfIngress_, pmf, intfProtocols, ingress | flexTable | sharedRange, jericho2s},
  {MplsLfib_, pdp, by<&Traits::numMplsLfibEntries>, ingress | flexTable | onJericho2},
  {TunnelEgress_, outLif, outLifs, egress | flexTable | sharedRange | onJericho2},
  {NexthopEgress_, outLif, outLifs, egress | flexTable | sharedRange | onJericho2, qumranAx},
  {PbrIngress_, pmf, tcam, ingress | onJericho2},
  {PdpIngress_, pdp, by<&numPdpFeatureEntries>, ingress},
  {QosIngress_, pmf, tcam, ingress | plumoTable | onJericho2},
  {QosMeterIngress_, qosMeter, by<&Traits::numQosMeterIngressEntries>,
      onJericho2 | noCli | metering | familyLayout},
  {QueueEgress_, egq, egressQueues, egress | sharedRange | onJericho2 | atStart | familyLayout},
  {SflowAccel_, sflowAccel, by<&Traits::numSflowAccelEntries>, flexTable | onJericho2 | noCli | familyLayout},
  {SubIntfEgress_, vsi, vlans, egress | flexTable | sharedRange | onJericho2},
  {SubIntfIngress_, pdp, vlans, ingress | flexTable | sharedRange | onJericho2},
  {SviIngress_, pdp, by<&Traits::numSviIngressEntries>, ingress | flexTable | sharedRange, jericho2s},
  {TapAggIngress_, pmf, tcam, ingress | onJericho2},
  {VlanEgress_, vsi, vlans, egress | flexTable | sharedRange, jericho2s},
  {VlanIngress_, pdp, vlans, ingress | flexTable | sharedRange, jericho2s},
  {VlanTcIngress_, pdp, by<&Traits::numVlanTcEntries>, ingress | flexTable | sharedRange, jericho2s},
  {QueueIngress_, voq, by<&Traits::IngressQueueCounters::numEntries>,
      ingress | flexTable | onJericho2 | atStart},

  {AclEgressMac_, egq, egressSpace, egress | sharedRange | familyLayout, jericho2s,
      toggleEgressMacAclEnabled},
  {QosTrTcmIngress_, pmf, tcam, ingress | plumoTable | onJericho2, 0,
      toggleZodoQosTrTcmCountersEnabled},
  {SviEgress_, outLif, by<&Traits::numSviEgressEntries>, egress | flexTable | sharedRange, arads | jericho2s,
      toggleZodoSviEgressCountersEnabled,
      "Adding SviEgress to available features; toggle ZodoSviEgressCounters is on."},
  {VtepEncap_, outLif, outLifs, egress | flexTable | sharedRange, jericho2s,
      toggleZodoVtepEncapCountersEnabled,
      "Adding VtepEncap to available features; toggle ZodoVtepEncapCounters is on."},
  {VtepDecap_, pdp, by<&Traits::numVtepDecapEntries>, ingress | flexTable, jericho2s,
      toggleVtepDecapCounterEnabled,
      "Adding VtepDecap to available features; toggle VtepDecapCounter on."},
  {Tamsel_, pmf, tcam, ingress, arads | jericho2s,
      toggleZodoTamselCountersEnabled,
      "Adding Tamsel to available features; toggle TamselCounters is on."},
  {SampledFlowTracking_, pdp, by<&Traits::numSampledFlowTrackingEntries>, ingress | onJericho2 | noCli,
      beforeJericho2, nullptr,
      "Adding SampledFlowTracking to available features; toggle HwOffloadIpv4 is on."},
};
// clang-format on

// A feature with two rows, or with a number from idLimit on, does not compile.
constexpr auto rowById = [] {
  std::array<const Row*, idLimit> index{};
  for (const Row& row : table) {
    // The bounds check of at() must run before the unchecked write below. Throwing is not allowed
    // in a constant expression, so the build ends there.
    KIRO_ASSERT(!index.at(row.id));
    // Points into table, which has static storage, so the pointers that find() gives out stay
    // valid for the whole run.
    index[row.id] = &row;
  }
  return index;
}();

}  // namespace

// Gives the rows in table order, those with a toggle included, whatever its state.
std::span<const Row> rows() { return table; }

// The range test comes first since operator[] does not check. Null means either an id past the
// limit or one without a row.
const Row* find(FlexCounters::FeatureId id) { return id < idLimit ? rowById[id] : nullptr; }

bool has(FlexCounters::FeatureId id, Flag flag) {
  const Row* row = find(id);
  // An id without a row has no flags. A feature can lack both directions: QosMeterIngress_ has
  // neither ingress nor egress, so asking for either gives false.
  return row && (row->flags & flag);
}

}  // namespace Hardware::Zodo::CrpsFeatures
