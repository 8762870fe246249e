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
  // Called by name, it may meet a sink that lets go of the counter. The trace is the one call out before the
  // counter's last use, since the removal takes a copy of the key.
  const Hold self(*this, shadowTrace.mayBeEnabled(9));
  KIRO_TRACE(shadowTrace, 9, "RegConfigInfo::doCleanup regId: ", regId_);
  KIRO_ASSERT(shadowConfig());
  shadowConfig_->regConfigInfoDel(regId_);
}

KIRO_TYPE(RegConfigInfo) {
  type.factory(regConfigInfoFactory);
  KIRO_REFLECT(regId, shadowConfig, regVersionCfg, doCleanup);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
