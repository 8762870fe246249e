/*
 * Registers DownloadRequest with its factory and makes its block id and both version counters
 * reachable through reflection.
 */
#include "brontel/shadow/DownloadRequest.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

Kiro::Ptr<DownloadRequest> downloadRequestFactory() { return Kiro::make<DownloadRequest>(); }

KIRO_TYPE(DownloadRequest) {
  type.factory(downloadRequestFactory);
  KIRO_REFLECT(regBlockId, blockDownloadVersion, fullDownloadVersion);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
