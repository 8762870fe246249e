/*
 * Makes an empty shadow memory and opens it, with its count of full downloads, to access by name.
 */
#include "brontel/shadow/ShadowStatus.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

Kiro::Ptr<ShadowStatus> shadowStatusFactory() { return Kiro::make<ShadowStatus>(); }

KIRO_TYPE(ShadowStatus) {
  type.factory(shadowStatusFactory);
  KIRO_REFLECT(fullDownloadCompletedVersion, shadowMem);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
