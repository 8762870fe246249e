// The chips that are ready for S-channel commands, as CoprocessorReadinessSm publishes them.
//
// It enforces no rule between its collections, and a mask that has become empty stays.
#pragma once

#include "platform/chip/FapInfo.h"
#include "platform/chip/Fapmask.h"

namespace Hardware::Zodo {

class ZodoCmdletRequiredStatus : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(FapId, FapInfo, fapInfo);
  KIRO_COLLECTION(FapRevision, SchanAccel::Fapmask, fapmaskForRevision);
  KIRO_COLLECTION(MdbProfileId, SchanAccel::Fapmask, fapmaskForMdbProfile);

  // The null chip if none has that name.
  FapId fapIdForFapName(const Kiro::String& fapName) const;
};

Kiro::Ptr<ZodoCmdletRequiredStatus> zodoCmdletRequiredStatusFactory();

}  // namespace Hardware::Zodo
