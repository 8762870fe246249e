#include "brontel/shadow/ShadowEntry.h"

#include "brontel/shadow/Traces.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

ShadowEntry::ShadowEntry(const RegId& regId, U32 sizeInBytes) : regId_(regId), sizeInBytes_(sizeInBytes) {
  handleInitialized();
}

void ShadowEntry::handleInitialized() {
  KIRO_TRACE(shadowTrace, 9, "ShadowEntry::handleInitialized");
  memPtr_ = sizeInWords() <= 1 ? &onlyWord_ : new U32[sizeInWords()]();
}

void ShadowEntry::doCleanup() {
  KIRO_TRACE(shadowTrace, 9, "ShadowEntry::doCleanup");
  KIRO_ASSERT(memPtr());
  if (memPtr_ != &onlyWord_) delete[] memPtr_;
  memPtr_ = nullptr;
}

KIRO_TYPE(ShadowEntry) {
  type.constructor<RegId, U32>();
  KIRO_REFLECT(regId, sizeInBytes, sizeInWords, memPtr, memPtrU64, regVersionStatus);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
