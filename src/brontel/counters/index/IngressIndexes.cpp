#include "brontel/counters/index/IngressIndexes.h"

#include "brontel/counters/model/QueueCounters.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

IndexLimit IngressVoqCrpsIndex::limit() const {
  return {CrpsCounters::IngressQueueCounters::maxEntry(), "CrpsCounters::IngressQueueCounters::maxEntry"};
}

IndexLimit IngressMaxQueueSizeCrpsIndex::limit() const {
  return {CrpsCounters::IngressMaxQueueSizeCounters::maxEntry(),
          "CrpsCounters::IngressMaxQueueSizeCounters::maxEntry"};
}

U32 IngressAclCrpsIndex::numEntries(FapRevMajor fapRevMajor) {
  return CrpsCounters::crpsCountersFactory(fapRevMajor)->numIngressAclEntries();
}

U32 PdpCrpsIndex::numEntries(FapRevMajor fapRevMajor) {
  return CrpsCounters::crpsCountersFactory(fapRevMajor)->numPdpEntries();
}

U32 QosCrpsIndex::numEntries(FapRevMajor fapRevMajor) {
  return CrpsCounters::crpsCountersFactory(fapRevMajor)->numQosEntries();
}

KIRO_TYPE(IngressVoqCrpsIndex) { KIRO_REFLECT(voqId, admissionResult, storageAddr); }
KIRO_TYPE(IngressMaxQueueSizeCrpsIndex) { KIRO_REFLECT(voqId); }
KIRO_TYPE(IngressAclCrpsIndex) { KIRO_REFLECT(numEntries, maxEntry, asCrpsIndex); }
KIRO_TYPE(PdpCrpsIndex) { KIRO_REFLECT(numEntries, maxEntry); }
KIRO_TYPE(QosCrpsIndex) { KIRO_REFLECT(numEntries, maxEntry); }

}  // namespace Hardware::Zodo
