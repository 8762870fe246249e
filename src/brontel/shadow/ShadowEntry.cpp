#include "brontel/shadow/ShadowEntry.h"

#include <cstring>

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

void copyIntoShadowEntry(ShadowEntry& entry, const AsicUtils::BcmAsicBase& asicUtilsObj) {
  KIRO_ASSERT_AS(entry.sizeInBytes() == asicUtilsObj.widthInBytes(), "entry->sizeInBytes() == widthInBytes");
  KIRO_ASSERT_AS(entry.memPtr(), "dstBuf");
  KIRO_ASSERT_AS(asicUtilsObj.buf(), "srcBuf");
  std::memcpy(entry.memPtr(), asicUtilsObj.entryBytes().data(), entry.sizeInBytes());
}

void updateShadowEntryFromAsicUtilsObj(
    const AsicUtilsObj_shared_ptr_const& asicUtilsObj, FapId fapId, U32 identifier, U32 tableIndex,
    U32 arrayIndex, const std::function<Kiro::Ptr<ShadowEntry>(const RegId&)>& lookup,
    const std::function<Kiro::Ptr<ShadowEntry>(const RegId&, U32)>& create) {
  const RegId regId = regIdFromAsicUtils(asicUtilsObj, fapId, identifier, tableIndex, arrayIndex);
  Kiro::Ptr<ShadowEntry> entry = lookup(regId);
  if (!entry) entry = create(regId, asicUtilsObj->widthInBytes());
  KIRO_ASSERT_AS(entry, "dstBuf");
  copyIntoShadowEntry(*entry, *asicUtilsObj);
}

KIRO_TYPE(ShadowEntry) {
  type.constructor<RegId, U32>();
  KIRO_REFLECT(regId, sizeInBytes, sizeInWords, memPtr, memPtrU64, regVersionStatus);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
