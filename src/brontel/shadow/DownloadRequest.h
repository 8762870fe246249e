// How an agent asks for the shadow to be written to the chips again: by changing a version.
//
//   request->fullDownloadVersionInc();
//
//   request->regBlockIdIs({fapId, accType, dstBlk, RegId::nullAddr(), isTable});
//   request->blockDownloadVersionInc();
#pragma once

#include "brontel/shadow/RegId.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo::SchanAccelShadow {

class DownloadRequest : public Kiro::PtrInterface {
 public:
  KIRO_ATTRIBUTE(RegId, regBlockId);
  KIRO_COUNTER(U32, blockDownloadVersion);
  KIRO_COUNTER(U32, fullDownloadVersion);
};

Kiro::Ptr<DownloadRequest> downloadRequestFactory();

}  // namespace Hardware::Zodo::SchanAccelShadow
