// The copy of one register or table entry: its bytes, and the version that the chip last confirmed.
#pragma once

#include <cstring>
#include <functional>

#include "brontel/shadow/RegId.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo::SchanAccelShadow {

class ShadowEntry final : public Kiro::PtrInterface, public Kiro::Recycled {
 public:
  ShadowEntry(const RegId& regId, U32 sizeInBytes);

  KIRO_READ_ONLY(RegId, regId);
  KIRO_READ_ONLY(U32, sizeInBytes);
  U32 sizeInWords() const { return sizeInBytes_ / sizeof(U32) + (sizeInBytes_ % sizeof(U32) != 0); }
  // The entry's own sizeInWords() words, zero at first.
  KIRO_READ_ONLY(U32*, memPtr);
  U64 memPtrU64() const { return reinterpret_cast<std::uintptr_t>(memPtr_); }
  KIRO_ATTRIBUTE(U32, regVersionStatus);

  void doCleanup() override;

 private:
  void handleInitialized();

  U32 onlyWord_ = 0;  // so that the many one-word entries allocate no buffer
};

// Copies the descriptor's value, `widthInBytes` wide, into the entry. No entry, or one of another width,
// stops the process. Inline, since each write takes this step twice. Its assertions are its own, not those
// of the template below, whose function texts would name its callers' lambdas.
KIRO_INLINE inline void copyIntoShadowEntry(ShadowEntry* entry, const AsicUtils::BcmAsicBase& asicUtilsObj,
                                            U32 widthInBytes) {
  KIRO_ASSERT_AS(entry, "dstBuf");
  KIRO_ASSERT_AS(entry->sizeInBytes() == widthInBytes, "entry->sizeInBytes() == widthInBytes");
  KIRO_ASSERT_AS(entry->memPtr(), "dstBuf");
  KIRO_ASSERT_AS(asicUtilsObj.buf(), "srcBuf");
  const U8* const value = asicUtilsObj.entryBytes(widthInBytes).data();
  // Most entries are one word, which a copy of a known size moves with no call.
  if (widthInBytes == sizeof(U32)) {
    std::memcpy(entry->memPtr(), value, sizeof(U32));
  } else {
    std::memcpy(entry->memPtr(), value, entry->sizeInBytes());
  }
}

// The same for the entry of `regId`, which the descriptor addresses: a RegId, or a Kiro::Hashed one, as the
// two functions take. `lookup` gives the entry and `create` makes it, given its width in bytes, if there is
// none. The width comes first, since the descriptor's width() is its own code and may remove the entry; the
// entry is then held, since the collection's watchers may remove the one made. The library's own callers take
// this inline, with functions that look the register up once; others take the function below, which it
// serves.
template <class Key, class Lookup, class Create>
KIRO_INLINE inline void updateShadowEntry(const Key& regId, const AsicUtils::BcmAsicBase& asicUtilsObj,
                                          const Lookup& lookup, const Create& create) {
  const U32 widthInBytes = asicUtilsObj.widthInBytes();
  // Found or made in its place, so that the hold costs a count and no assignment.
  const Kiro::Ptr<ShadowEntry> entry = [&] {
    if (Kiro::Ptr<ShadowEntry> found = lookup(regId)) return found;
    return Kiro::Ptr<ShadowEntry>(create(regId, widthInBytes));
  }();
  copyIntoShadowEntry(entry.get(), asicUtilsObj, widthInBytes);
}

// Names the register, and updates its entry as above. An empty function throws std::bad_function_call when
// it is called.
void updateShadowEntryFromAsicUtilsObj(
    const AsicUtilsObj_shared_ptr_const& asicUtilsObj, FapId fapId, U32 identifier, U32 tableIndex,
    U32 arrayIndex, const std::function<Kiro::Ptr<ShadowEntry>(const RegId&)>& lookup,
    const std::function<Kiro::Ptr<ShadowEntry>(const RegId&, U32)>& create);

}  // namespace Hardware::Zodo::SchanAccelShadow
