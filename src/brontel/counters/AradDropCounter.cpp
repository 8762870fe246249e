/*
 * Defines two constant tables, one of drop counters and one of flow-trend counters, each with its
 * length. Since a row's position is its id, FirstEntry is 0 and IptCrcErrCnt is 1, and removing or
 * moving a row would renumber others. The rows give only a name and a kind, so their number stays
 * at the default of 0.
 */
#include "brontel/counters/AradDropCounter.h"

#include <iterator>

namespace Hardware::Zodo {

// Other components know these by their ids, so a new one goes at the end.
const DropCounterRow dropCounterInfo[] = {
    {"FirstEntry", 'A'},
    {"IptCrcErrCnt", 'A'},
    {"UcFifoFullDrop", 'A'},
    {"UcFifoSflowDrop", 'A'},
    {"UcFifoSnoopDrop", 'A'},
    {"UcFifoMirrorDrop", 'A'},
    {"IngrReplFifoDrop", 'A'},
    {"IngrReplFifoSflowDrop", 'A'},
    {"IngrReplFifoSnoopDrop", 'A'},
    {"IngrReplFifoMirrorDrop", 'A'},
    {"DeqDeletePktCnt", 'A'},
    {"RqpDiscardPacketCtr", 'A'},
    {"RqpPC", 'A'},
    {"McastDataBuffersDropCtr", 'A'},
    {"PqpMcastPC", 'A'},
    {"EnqPktCnt", 'A'},
    {"IngressDiscardCounter", 'A'},
    {"EgressDiscardCounter", 'A'},
    {"FabricReceiveCellDiscard", 'A'},
    {"MeshMcReplDrop", 'A'},
    {"EgrReplMcLowDrop", 'A'},
    {"EgrReplMcHighDrop", 'A'},
    {"EgrPpUcDrop", 'A'},
    {"SerdesCrcErrors", 'A'},
    {"DchFifosDiscards", 'A'},
    {"DchReordDiscards", 'A'},
    {"DchUnreachables", 'A'},
    {"DchFifosMulticastLowDrops", 'A'},
    {"RtpDrhMulticastLowDrops", 'A'},
    {"DcmFifosIpDrops", 'A'},
    {"DcmFifosTotalDrops", 'A'},
    {"DclFifosTotalDrops", 'A'},
    {"dropVoqInPortNotVlanMember", 'P'},
    {"dropVoqInSaEqualsDa", 'P'},
    {"dropVoqInSaMulticast", 'P'},
    {"dropVoqInRpf", 'P'},
    {"dropVoqInIpVersionError", 'P'},
    {"dropVoqInIpv4ChecksumError", 'P'},
    {"dropVoqInIpTtl0", 'P'},
    {"dropVoqInIpv6UnspecifiedDestination", 'P'},
    {"dropVoqInIpv6MulticastSource", 'P'},
    {"dropVoqInAcl", 'P'},
    {"dropVoqInNoArp", 'P'},
    {"dropVoqInNullRoute", 'P'},
    {"dropVoqInRouteOverflow", 'P'},
    {"dropVoqInPbr", 'P'},
    {"dropVoqInTunRoute", 'P'},
    {"dropVoqInPtp", 'P'},
    {"dropVoqInLagDiscarding", 'P'},
    {"dropVoqInTunVxlan", 'P'},
    {"dropVoqInMcastNoCpu", 'P'},
    {"dropVoqInElkError", 'P'},
    {"dropVoqInSaNotFound", 'P'},
    {"EgressAclDropCounter", 'P'},
    {"dropVoqInMcastEmptyMcid", 'P'},
    {"EgrMroutedTtlDrop", 'P'},
    {"dropVoqInIntfMplsDisabled", 'P'},
    {"dropVoqInSourcePortFilter", 'P'},
    {"dropVoqInEncapBumFilter", 'P'},
    {"dropVoqInEtreeLeaf", 'P'},
    {"dropVoqInForwardingLookupMiss", 'A'},
    {"dropVoqInNoForwardingAction", 'A'},
};
// Computed here, where the array's size is known; the header declares it without one. A new row is
// counted without a further edit.
const U32 dropCounterInfoLength = std::size(dropCounterInfo);

// Ids start again at 0, so MacCounters has the same id as FirstEntry. An id is meaningful only
// together with its table.
const DropCounterRow flowTrendInfo[] = {
    {"MacCounters", 'C'},
    {"PacketProcessorCounters", 'P'},
};
const U32 flowTrendInfoLength = std::size(flowTrendInfo);

}  // namespace Hardware::Zodo
