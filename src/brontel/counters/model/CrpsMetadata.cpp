#include "brontel/counters/model/CrpsMetadata.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(CrpsCounters::IrppMetadata) {
  KIRO_REFLECT(defaultAttribute, tmMetadata, ppMetadata, dp2Value, dp2Valid, dp1Value, dp1Valid, dp0Value,
               dp0Valid, dropReason, rjctAllCopies, disposition, finalDp, tc, fapPort, protocolType);
}
KIRO_TYPE(CrpsCounters::ErppMetadata) {
  KIRO_REFLECT(defaultAttribute, ppMetadata, tmMetadata, dp, tc, mc, tmActionType, dropReason);
}
KIRO_TYPE(CrpsCounters::EtppMetadata) { KIRO_REFLECT(defaultAttribute, protocolType); }
KIRO_TYPE(CrpsCounters::ExpansionSelectionCfg) {}
KIRO_TYPE(CrpsCounters::EtppExpansionSelectionCfg) {}
KIRO_TYPE(CrpsCounters::ErppExpansionSelectionCfg) {}
KIRO_TYPE(CrpsCounters::OffsetBmapValue) {
  KIRO_REFLECT(greenAdmit, greenDiscard, yellow1Admit, yellow1Discard, yellow2Admit, yellow2Discard, redAdmit,
               redDiscard);
}
KIRO_TYPE(CrpsCounters::IpCounters) {}

}  // namespace Hardware::Zodo
