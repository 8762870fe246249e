// The words with which a pipeline stage describes a packet to the counter processors, and the maps
// that turn them into an entry's offset within its group.
//
//   CrpsCounters::IrppMetadata selection;
//   selection.finalDpIs(3);   // selects the two bits of the drop precedence
#pragma once

#include "brontel/counters/model/BitRange.h"
#include "brontel/counters/model/CrpsCounters.h"

namespace Hardware::Zodo {

// From the ingress pipeline. The first two fields hold the rest.
class CrpsCounters::IrppMetadata : public Kiro::Value<IrppMetadata> {
 public:
  KIRO_VALUE(IrppMetadata, (U64, value));
  static Kiro::String defaultAttribute() { return "value"; }

  BRONTEL_BIT_FIELD(value, U32, tmMetadata, 0, 18);
  BRONTEL_BIT_FIELD(value, U32, ppMetadata, 19, 34);

  BRONTEL_BIT_FIELD(value, U32, dp2Value, 0, 1);
  BRONTEL_BIT_FIELD(value, U32, dp2Valid, 2, 2);
  BRONTEL_BIT_FIELD(value, U32, dp1Value, 3, 4);
  BRONTEL_BIT_FIELD(value, U32, dp1Valid, 5, 5);
  BRONTEL_BIT_FIELD(value, U32, dp0Value, 6, 7);
  BRONTEL_BIT_FIELD(value, U32, dp0Valid, 8, 8);
  BRONTEL_BIT_FIELD(value, U32, dropReason, 9, 11);
  BRONTEL_BIT_FIELD(value, U32, rjctAllCopies, 12, 12);
  BRONTEL_BIT_FIELD(value, U32, disposition, 13, 13);
  BRONTEL_BIT_FIELD(value, U32, finalDp, 14, 15);
  BRONTEL_BIT_FIELD(value, U32, tc, 16, 18);
  BRONTEL_BIT_FIELD(value, U32, fapPort, 19, 26);
  BRONTEL_BIT_FIELD(value, U32, protocolType, 27, 28);
};

// From the egress receive pipeline. tmMetadata holds the fields after it.
class CrpsCounters::ErppMetadata : public Kiro::Value<ErppMetadata> {
 public:
  KIRO_VALUE(ErppMetadata, (U64, value));
  static Kiro::String defaultAttribute() { return "value"; }

  BRONTEL_BIT_FIELD(value, U32, ppMetadata, 0, 3);
  BRONTEL_BIT_FIELD(value, U32, tmMetadata, 4, 15);

  BRONTEL_BIT_FIELD(value, U32, dp, 4, 5);
  BRONTEL_BIT_FIELD(value, U32, tc, 6, 8);
  BRONTEL_BIT_FIELD(value, U32, mc, 9, 9);
  BRONTEL_BIT_FIELD(value, U32, tmActionType, 10, 11);
  BRONTEL_BIT_FIELD(value, U32, dropReason, 12, 13);
};

// From the egress transmit pipeline.
class CrpsCounters::EtppMetadata : public Kiro::Value<EtppMetadata> {
 public:
  KIRO_VALUE(EtppMetadata, (U64, value));
  static Kiro::String defaultAttribute() { return "value"; }

  BRONTEL_BIT_FIELD(value, U32, protocolType, 0, 1);
};

// The bits of each stage's metadata that select the expansion.
class CrpsCounters::ExpansionSelectionCfg : public Kiro::Value<ExpansionSelectionCfg> {
 public:
  KIRO_VALUE(ExpansionSelectionCfg, (IrppMetadata, expansionSelectA), (IrppMetadata, expansionSelectB),
             (IrppMetadata, expansionSelectC), (IrppMetadata, expansionSelectD));
};

class CrpsCounters::EtppExpansionSelectionCfg : public Kiro::Value<EtppExpansionSelectionCfg> {
 public:
  KIRO_VALUE(EtppExpansionSelectionCfg, (EtppMetadata, expansionSelectA), (EtppMetadata, expansionSelectB),
             (EtppMetadata, expansionSelectC), (EtppMetadata, expansionSelectD));
};

class CrpsCounters::ErppExpansionSelectionCfg : public Kiro::Value<ErppExpansionSelectionCfg> {
 public:
  KIRO_VALUE(ErppExpansionSelectionCfg, (ErppMetadata, expansionSelectA), (ErppMetadata, expansionSelectB),
             (ErppMetadata, expansionSelectC), (ErppMetadata, expansionSelectD));
};

// The offset within its group at which a packet of each colour and fate is counted.
class CrpsCounters::OffsetBmapValue : public Kiro::Number<OffsetBmapValue, U32, 0, 0xffffff> {
 public:
  using Number::Number;

  BRONTEL_BIT_FIELD(value, U8, greenAdmit, 0, 2);
  BRONTEL_BIT_FIELD(value, U8, greenDiscard, 3, 5);
  BRONTEL_BIT_FIELD(value, U8, yellow1Admit, 6, 8);
  BRONTEL_BIT_FIELD(value, U8, yellow1Discard, 9, 11);
  BRONTEL_BIT_FIELD(value, U8, yellow2Admit, 12, 14);
  BRONTEL_BIT_FIELD(value, U8, yellow2Discard, 15, 17);
  BRONTEL_BIT_FIELD(value, U8, redAdmit, 18, 20);
  BRONTEL_BIT_FIELD(value, U8, redDiscard, 21, 23);
};

// How the per-protocol counters find the protocol in the metadata.
class CrpsCounters::IpCounters : public Kiro::Holder<IpCounters> {
 public:
  using Holder::Holder;
  KIRO_CONSTANTS((U8, ingressMetadataSize, 2), (U8, ingressMetadataShift, 8),
                 (U16, ingressExpansionProtocolBitsMask, 3), (U8, ingressNumPacketTypes, 3),
                 (U8, ingressIpv4UcMetadata, 1), (U8, ingressIpv4McMetadata, 1),
                 (U8, ingressIpv6UcMetadata, 2), (U8, ingressIpv6McMetadata, 2),
                 (U8, ingressMplsUcMetadata, 3), (U8, ingressMplsMcMetadata, 3),
                 (U8, ingressFapPortIdOffset, 1), (U8, egressMetadataShift, 0),
                 (U16, egressExpansionProtocolBitsMask, 3), (U8, egressNumPacketTypes, 3),
                 (U8, egressIpv4Metadata, 1), (U8, egressIpv6Metadata, 2), (U8, egressMplsMetadata, 3));
};

}  // namespace Hardware::Zodo
