// What the flexible-counter framework can count. A feature's name is part of the names of its tables
// in shared memory, so the literals cannot be renamed.
#pragma once

#include "platform/kiro/Enum.h"

namespace FlexCounters {

// The gaps are features that no switch chip counts.
KIRO_ENUM(FeatureId, Unknown_ = 0, IntfProtocolIngress_ = 3, SubIntfIngress_ = 5, SubIntfEgress_ = 6,
          SviIngress_ = 7, SviEgress_ = 8, VlanIngress_ = 9, VlanEgress_ = 10, VlanTcIngress_ = 11,
          AclIngress_ = 12, AclEgress_ = 13, AclEgressIpv6_ = 14, PbrIngress_ = 15, PdpIngress_ = 16,
          QosIngress_ = 17, QosTrTcmIngress_ = 18, NexthopEgress_ = 19, QueueIngress_ = 20, QueueEgress_ = 21,
          VtepEncap_ = 26, VtepDecap_ = 27, IntfProtocolPmfIngress_ = 28, MplsLfib_ = 29, TunnelEgress_ = 30,
          McastIngress_ = 31, MaxQueueSize_ = 34, DecapGroup_ = 35, L2SubIntfIngress_ = 36,
          L2SubIntfEgress_ = 37, InLifIngress_ = 38, OutLifEgress_ = 39, TcamIngress_ = 40,
          VsiProtocolEgress_ = 41, VsiProtocolIngress_ = 42, EcnEgress_ = 43, DirectTcamIngress_ = 44,
          Tarvo_ = 45, SflowAccel_ = 46, QosMeterIngress_ = 47, AclEgressMac_ = 48, Tamsel_ = 49,
          TapAggIngress_ = 50, SampledFlowTracking_ = 51);

// The units in which a feature is asked to count.
KIRO_ENUM(FeatureCountMode, featureDefault_, packetsOnly_, packetsAndBytes_);

// The protocols that the per-interface counters tell apart.
KIRO_ENUM(IpCounterType, ipCounterUnknown_, ipCounterIpv4_, ipCounterIpv6_, ipCounterMpls_, ipCounterOther_);

}  // namespace FlexCounters
