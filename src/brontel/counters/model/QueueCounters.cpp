/*
 * Looks up the queue counts that depend on the system limits or the chip revision, from which the
 * header's inline methods derive entries and counters, and lists what each type exposes to
 * reflection.
 */
#include "brontel/counters/model/QueueCounters.h"

#include "brontel/counters/model/CrpsTrace.h"
#include "platform/chip/SystemLimits.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

U32 CrpsCounters::IngressQueueCounters::numQueues() {
  return Kiro::Entity::singleton<SystemLimits>().totalVoqs();
}

U32 CrpsCounters::IngressQueueCounters::queuesPerLocalPort() {
  const SystemLimits* sysLimits = &Kiro::Entity::singleton<SystemLimits>();
  // A limit of zero would make countersPerLocalPort zero as well, so it is refused here.
  KIRO_ASSERT(sysLimits->queuesPerGenericCoppPort() > 0);
  return sysLimits->queuesPerGenericCoppPort();
}

// Accepts revisions from Jericho to Jericho2c inclusive. The number doubles from Jericho2 on, and
// the entry totals double with it.
U32 CrpsCounters::EgressTmQueueCounters::numQPairs(FapRevMajor fapRevMajor) {
  KIRO_ASSERT_AS(majorJericho_ <= fapRevMajor && fapRevMajor <= majorJericho2c_,
                 "false && \"Unsupported fapRevMajor\"");
  return fapRevMajor < majorJericho2_ ? 256 : 512;
}

U32 CrpsCounters::numEgressTmEntries() const {
  KIRO_TRACE(crpsTraceHandle, 8, __func__);
  return EgressTmQueueCounters::numEntries(fapRevMajor());
}

KIRO_TYPE(CrpsCounters::IngressQueueCounters) {
  KIRO_REFLECT(numQueues, numEntries, maxEntry, queuesPerLocalPort, countersPerPort, countersPerSubIntfPort,
               countersPerLocalPort);
}
KIRO_TYPE(CrpsCounters::IngressMaxQueueSizeCounters) { KIRO_REFLECT(numQueues, numEntries, maxEntry); }
KIRO_TYPE(CrpsCounters::EgressTmQueueCounters) {
  KIRO_REFLECT(queuesPerPort, numQPairs, numEntries, maxEntry, countersPerTc, countersPerPort);
}
KIRO_TYPE(CrpsCounters::EgressTmMtuCounters) {}

}  // namespace Hardware::Zodo
