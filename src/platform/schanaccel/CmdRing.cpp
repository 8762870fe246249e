#include "platform/schanaccel/CmdRing.h"

#include "platform/kiro/Reflect.h"

namespace SchanAccel {

CmdRingConfigStatusPair::CmdRingConfigStatusPair(Kiro::String name, Kiro::Ptr<CmdRingConfig> config,
                                                 Kiro::Ptr<CmdRingStatus> status)
    : name_(std::move(name)), config_(std::move(config)), status_(std::move(status)) {
  KIRO_ASSERT_AS(config_ && status_, "config() && status()");
}

Kiro::Ptr<CmdRingConfig> cmdRingConfigFactory() { return Kiro::make<CmdRingConfig>(); }
Kiro::Ptr<CmdRingStatus> cmdRingStatusFactory() { return Kiro::make<CmdRingStatus>(); }
Kiro::Ptr<CmdRingConfigStatusPairs> cmdRingConfigStatusPairsFactory() {
  return Kiro::make<CmdRingConfigStatusPairs>();
}

KIRO_TYPE(CmdRingConfig) {
  type.factory(cmdRingConfigFactory);
  KIRO_REFLECT(cmdBatch, enqueueVersion, dequeueVersion);
}
KIRO_TYPE(CmdsStatus) { type.constructor(); }
KIRO_TYPE(CmdRingStatus) {
  type.factory(cmdRingStatusFactory);
  KIRO_REFLECT(cmdsCompleted, completionVersion);
}
KIRO_TYPE(CmdRingConfigStatusPair) { KIRO_REFLECT(name, config, status); }
KIRO_TYPE(CmdRingConfigStatusPairs) {
  type.factory(cmdRingConfigStatusPairsFactory);
  KIRO_REFLECT(pair);
}

}  // namespace SchanAccel
