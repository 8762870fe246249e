// A descriptor: a view over the bytes of one register value or memory entry, which knows their layout
// on one chip type.
//
//   std::span<const U8> bytes = descriptor.entryBytes();
//
// The buffer stays its creator's and must outlive the view. It may be unaligned, and may be null in a
// descriptor that is asked only for its layout. An operation that a class does not supply stops the process.
#pragma once

#include <span>

#include "platform/kiro/Assert.h"
#include "platform/kiro/String.h"

namespace AsicUtils {

inline constexpr U32 chipTypeLimit = 32;

// A chip type as a member of a set of them. One too large to be a member gives the empty set.
constexpr U32 chipTypeBit(U32 chipType) { return chipType < chipTypeLimit ? U32(1) << chipType : 0; }

class AsicBase {
 public:
  // The flag and the last argument mean nothing on this platform.
  AsicBase(U8 chipType, U8* buf, U32 len, bool /*flag*/, U8 variant, U8)
      : buf_(buf),
        chipType_(chipType),
        variant_(variant),
        len_(len < maxLen ? len : maxLen),
        plainChipTypeBit_(variant == 0 ? chipTypeBit(chipType) : 0) {}

  virtual ~AsicBase() = default;
  virtual void setField64(U32 fieldId, U64 value) = 0;
  // Of a field wider than 64 bits, the 64-bit word with that index. A name that the class lacks is
  // refused with a message on standard error and a Kiro::ReflectionException, the value left as it was.
  virtual U64 stringField(const Kiro::String& fieldName, U16 index) const;
  virtual void stringFieldIs(const Kiro::String& fieldName, const U64& value);
  // In bits; 0 where this chip type or variant lacks the field.
  virtual U16 fieldWidth(U32 fieldId) const = 0;
  virtual U16 fieldOffset(U32 fieldId) const = 0;
  // In 32-bit words.
  virtual U16 width() const = 0;
  virtual U32 entries() const;
  virtual U32 maxIdentifier() const;
  virtual U16 fieldCount() const = 0;
  // True of a memory, false of a register.
  virtual bool isTable() const = 0;
  virtual Raw4096 allFieldsMask() const = 0;
  virtual S32 sdkDefinedId() const;
  virtual U16 instanceCount() const = 0;
  virtual U32 tableVariantCount(U32 chipType, U8 variant) const;
  virtual bool compareTo(const void* other, U16 len) const;
  // False, with the outputs left alone, where this chip type or variant lacks the register or memory.
  virtual bool getSchanAddress(U32& address, U8& acctype, U8& dstblk, U16 identifier, U32 tableEntry,
                               U16 arrayIndex) const = 0;

  U8* buf() { return buf_; }
  const U8* buf() const { return buf_; }
  U16 len() const { return len_; }
  U8 chipType() const { return chipType_; }
  U8 variant() const { return variant_; }
  // The chip type's bit if the variant is 0, else none: most fields need to test nothing more.
  U32 plainChipTypeBit() const { return plainChipTypeBit_; }

  // The width() words at the start of the buffer. Stops if the buffer is shorter. A descriptor is not a
  // counted object: whoever asks holds it across its own width().
  std::span<U8> entryBytes() { return {buf_, checkedWidthInBytes(widthInBytes())}; }
  std::span<const U8> entryBytes() const { return {buf_, checkedWidthInBytes(widthInBytes())}; }
  // The same, for a caller that has just asked widthInBytes() and gives its answer.
  std::span<const U8> entryBytes(U32 widthInBytes) const { return {buf_, checkedWidthInBytes(widthInBytes)}; }
  U32 widthInBytes() const { return width() * U32(sizeof(U32)); }

  void byteIs(U16 index, U8 value);

 protected:
  AsicBase(const AsicBase&) = default;
  AsicBase& operator=(const AsicBase&) = default;

  U8* buf_;
  U8 chipType_;
  U8 variant_;
  U16 len_;

 private:
  static constexpr U32 maxLen = 0xffff;

  // Inline, as every copy of a value asks it; only the refusal, which builds its text, is a call.
  U32 checkedWidthInBytes(U32 bytes) const {
    if (len_ < bytes) [[unlikely]]
      refuseWidth(bytes, __PRETTY_FUNCTION__, KIRO_HERE);
    return bytes;
  }
  [[noreturn, gnu::cold]] static void refuseWidth(U32 bytes, const char* function, Kiro::SourcePlace place);

  U32 plainChipTypeBit_;
};

}  // namespace AsicUtils
