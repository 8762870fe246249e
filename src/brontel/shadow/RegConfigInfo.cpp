#include "brontel/shadow/RegConfigInfo.h"

#include "brontel/shadow/Traces.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

Kiro::Ptr<RegConfigInfo> regConfigInfoFactory(const RegId& regId,
                                              const Kiro::Ptr<ShadowConfig>& shadowConfig) {
  return Kiro::make<RegConfigInfo>(regId, shadowConfig);
}

KIRO_FLATTEN void RegConfigInfo::doCleanup() {
  KIRO_TRACE(shadowTrace, 9, "RegConfigInfo::doCleanup regId: ", regId_);
  KIRO_ASSERT(shadowConfig());
  shadowConfig_->regConfigInfoDel(regId_);
}

KIRO_TYPE(RegConfigInfo) {
  type.factory(regConfigInfoFactory);
  KIRO_REFLECT(regId, shadowConfig, regVersionCfg, doCleanup);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
