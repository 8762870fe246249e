/*
 * Gives each entry its zeroed words when it is made and frees them at cleanup, and names a
 * descriptor's register before its value is copied in.
 */
#include "brontel/shadow/ShadowEntry.h"

#include "brontel/shadow/Traces.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

ShadowEntry::ShadowEntry(const RegId& regId, U32 sizeInBytes) : regId_(regId), sizeInBytes_(sizeInBytes) {
  handleInitialized();
}

void ShadowEntry::handleInitialized() {
  KIRO_TRACE(shadowTrace, 9, "ShadowEntry::handleInitialized");
  // Up to 4 bytes fit the member word; 6 bytes need 2 words, so an array is allocated, which the
  // trailing () zeroes.
  memPtr_ = sizeInWords() <= 1 ? &onlyWord_ : new U32[sizeInWords()]();
}

void ShadowEntry::doCleanup() {
  KIRO_TRACE(shadowTrace, 9, "ShadowEntry::doCleanup");
  KIRO_ASSERT(memPtr());
  // The member word is part of the entry and must not be deleted. Once the pointer is null, a
  // second cleanup stops at the assertion.
  if (memPtr_ != &onlyWord_) delete[] memPtr_;
  memPtr_ = nullptr;
}

void updateShadowEntryFromAsicUtilsObj(
    const AsicUtilsObj_shared_ptr_const& asicUtilsObj, FapId fapId, U32 identifier, U32 tableIndex,
    U32 arrayIndex, const std::function<Kiro::Ptr<ShadowEntry>(const RegId&)>& lookup,
    const std::function<Kiro::Ptr<ShadowEntry>(const RegId&, U32)>& create) {
  // The descriptor's code and the functions are the caller's, and may let go of the caller's pointer.
  const AsicUtilsObj_shared_ptr_const descriptor = asicUtilsObj;
  const RegId regId = regIdFromAsicUtils(descriptor, fapId, identifier, tableIndex, arrayIndex);
  updateShadowEntry(regId, *descriptor, lookup, create);
}

KIRO_TYPE(ShadowEntry) {
  type.constructor<RegId, U32>();
  KIRO_REFLECT(regId, sizeInBytes, sizeInWords, memPtr, memPtrU64, regVersionStatus);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
