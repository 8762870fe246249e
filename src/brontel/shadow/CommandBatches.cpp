#include "brontel/shadow/CommandBatches.h"

namespace Hardware::Zodo::SchanAccelShadow {

Kiro::Ptr<SchanCmds> schanCmdsFactory() { return Kiro::make<SchanCmds>(); }

Kiro::Ptr<ParityDownloadSchanCmds> parityDownloadSchanCmdsFactory() {
  return Kiro::make<ParityDownloadSchanCmds>();
}

Kiro::Ptr<ForceParityErrorSchanCmds> forceParityErrorSchanCmdsFactory() {
  return Kiro::make<ForceParityErrorSchanCmds>();
}

}  // namespace Hardware::Zodo::SchanAccelShadow
