/*
 * Finds a published chip by its name, and registers the status type and its factory for
 * reflection.
 */
#include "brontel/schan/ZodoCmdletRequiredTypes.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

FapId ZodoCmdletRequiredStatus::fapIdForFapName(const Kiro::String& fapName) const {
  // A linear scan: if two chips shared a name, the first in the collection's order would win.
  for (const auto& [fapId, info] : fapInfo_) {
    if (info.name() == fapName) return fapId;
  }
  return {};
}

Kiro::Ptr<ZodoCmdletRequiredStatus> zodoCmdletRequiredStatusFactory() {
  return Kiro::make<ZodoCmdletRequiredStatus>();
}

KIRO_TYPE(ZodoCmdletRequiredStatus) {
  type.factory(zodoCmdletRequiredStatusFactory);
  KIRO_REFLECT(fapInfo, fapmaskForRevision, fapmaskForMdbProfile, fapIdForFapName);
}

}  // namespace Hardware::Zodo
