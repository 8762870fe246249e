// The Jericho2 tables that several features share, and who owns what in them.
#pragma once

#include "platform/kiro/Constants.h"
#include "platform/kiro/Enum.h"

// clang-format off
KIRO_ENUM(Jericho2SharedTableGroupId,
    cdmacRxCtrl,
    cdmacTxCtrl,
    egressLlvpTable,
    egressPerPortConfigLlvp,
    egressPerPortConfigVlanDomain,
    egressPerPortConfigEmCmd,
    egressFwdContextPortProfile,
    erppCfgEnableFilterPerFwdContextTableSplitHorizon,
    erppCfgEnableFilterPerPortTableLagMc,
    erppCfgEnableFilterPerPortTableSameIntf,
    erppCfgEnableFilterPerPortTableSplitHorizon,
    erppPerPortTableLbKeys,
    filteringActionProfiles,
    fplaInitContextEnablersMplsLbEnable,
    ingressLlrLlvp,
    ingressVttLlvp,
    pinfoFlpIeee1588Profile,
    pinfoFlpLearnEnable,
    pinfollrLlvp,
    pinfollrActionFwd,
    pinfollrActionStat,
    pinfollrActionTrap,
    pinfollrVid,
    pinfollrIgnoreVid,
    flpPtcProfile,
    vlanDomainAttr,
    erppPerPortTablePpPmfData,
    erppPerPortTablePmfProfile);
// clang-format on

// An owner's priority in a group, named after the group and the owner.
// clang-format off
KIRO_ENUM(Jericho2SharedTablePriority,
    cdmacRxCtrlZodoLorrin = 0,
    cdmacTxCtrlZodoLorrin = 0,
    egressLlvpTableZodoTopo = 0,
    egressLlvpTableZodoLorrin = 1,
    egressPerPortConfigLlvpZodoTopo = 0,
    egressPerPortConfigLlvpZodoLorrin = 1,
    egressPerPortConfigVlanDomainZodoTunnel = 0,
    egressPerPortConfigEmCmdZodoTunnel = 0,
    egressFwdContextPortProfileZodoLorrin = 0,
    erppCfgEnableFilterPerFwdContextTableSplitHorizonZodoL3Unicast = 0,
    erppCfgEnableFilterPerPortTableLagMcZodoLag = 0,
    erppCfgEnableFilterPerPortTableSameIntfZodoTopo = 0,
    erppCfgEnableFilterPerPortTableSplitHorizonZodoL3Unicast = 0,
    erppPerPortTableLbKeysZodoLag = 0,
    filteringActionProfilesZodoLorrin = 0,
    fplaInitContextEnablersMplsLbEnableZodoLag = 0,
    ingressLlrLlvpZodoTopo = 0,
    ingressVttLlvpZodoTopo = 0,
    pinfoFlpIeee1588ProfileZodoPtp = 0,
    pinfoFlpLearnEnableZodoMact = 1,
    pinfollrLlvpZodoTopo = 0,
    pinfollrActionStatZodoLorrin = 0,
    pinfollrActionTrapZodoLorrin = 0,
    pinfollrActionFwdZodoLorrin = 0,
    peerLinkRecirc = 3,
    pinfollrVidZodoL3Unicast = 1,
    pinfollrVidZodoTopo = 0,
    pinfollrIgnoreVidZodoTunnel = 0,
    vlanDomainAttrZodoTopo = 1,
    erppPerPortTablePpPmfDataZodoAcl = 0,
    erppPerPortTablePmfProfileZodoAcl = 0);
// clang-format on

KIRO_ENUM(FwdLayerAdditionalInfoValue, defaultValue = 0, ingressDoNotTerminate = 1);

KIRO_ENUM(SystemHeaderPphConstants, faiWidth = 4, faiOffset = 86);

class Jericho2SharedTableOwnership : public Kiro::Holder<Jericho2SharedTableOwnership> {
 public:
  using Holder::Holder;

  KIRO_CONSTANTS((U8, tunnelNwkQosIdxStart, 1), (U8, tunnelNwkQosIdxEnd, 15), (U8, sflowAccelPPQosIdx, 17));
};

class Jericho2FwdContext : public Kiro::Holder<Jericho2FwdContext> {
 public:
  using Holder::Holder;

  KIRO_CONSTANTS((U16, defaultFwdContext, 0));
};
