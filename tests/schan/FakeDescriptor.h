// A descriptor of any width, for the limits that no real register reaches.
#pragma once

#include <memory>
#include <vector>

#include "platform/asicutils/BcmAsicBase.h"

namespace Testing {

// Instance i lies in block 40 + i with access type 3, at 0x1000 + 0x100 * array index + entry.
class FakeDescriptor : public AsicUtils::BcmAsicBase {
 public:
  FakeDescriptor(bool isTable, std::vector<U32> value)
      : BcmAsicBase(0, reinterpret_cast<U8*>(value.data()), U32(value.size() * 4), false, 0, 0),
        words(std::move(value)),
        isTable_(isTable) {}

  static auto memory(std::vector<U32> value) { return std::make_shared<FakeDescriptor>(true, value); }
  static auto reg(std::vector<U32> value) { return std::make_shared<FakeDescriptor>(false, value); }

  U16 width() const override { return U16(words.size()); }
  bool isTable() const override { return isTable_; }
  bool getSchanAddress(U32& address, U8& acctype, U8& dstblk, U16 identifier, U32 tableEntry,
                       U16 arrayIndex) const override {
    address = 0x1000 + 0x100 * arrayIndex + tableEntry;
    acctype = 3;
    dstblk = U8(40 + identifier);
    return onChip;
  }

  void setField64(U32, U64) override {}
  U16 fieldWidth(U32) const override { return 0; }
  U16 fieldOffset(U32) const override { return 0; }
  U16 fieldCount() const override { return 0; }
  Raw4096 allFieldsMask() const override { return {}; }
  U16 instanceCount() const override { return 1; }

  std::vector<U32> words;
  bool onChip = true;

 private:
  bool isTable_;
};

}  // namespace Testing
