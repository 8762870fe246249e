// Counts the committed writes of one register. It lives as long as a batch that made one of them, and
// the count starts again with the next.
#pragma once

#include "brontel/shadow/ShadowConfig.h"

namespace Hardware::Zodo::SchanAccelShadow {

class RegConfigInfo final : public Kiro::PtrInterface, public Kiro::Recycled {
 public:
  RegConfigInfo(const RegId& regId, Kiro::Ptr<ShadowConfig> shadowConfig)
      : regId_(regId), shadowConfig_(std::move(shadowConfig)) {}

  KIRO_READ_ONLY(RegId, regId);
  KIRO_READ_ONLY(Kiro::Ptr<ShadowConfig>, shadowConfig);
  KIRO_COUNTER(U32, regVersionCfg);

  void doCleanup() override;
};

Kiro::Ptr<RegConfigInfo> regConfigInfoFactory(const RegId& regId,
                                              const Kiro::Ptr<ShadowConfig>& shadowConfig);

}  // namespace Hardware::Zodo::SchanAccelShadow
