// The identity of one register, or of one entry of a table, on one chip.
//
//   RegId entry = regIdFromAsicUtils(descriptor, FapId(0), core, tableIndex, 0);
//
// With nullAddr() for its address it names a block: every RegId that has the other four fields.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/asicutils/BcmAsicBase.h"
#include "platform/chip/Ids.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Constants.h"
#include "platform/kiro/Inline.h"

namespace Hardware::Zodo::SchanAccelShadow {

using AsicUtilsObj_shared_ptr_const = std::shared_ptr<const AsicUtils::BcmAsicBase>;

class RegId : public Kiro::Value<RegId> {
 public:
  KIRO_VALUE(RegId, (FapId, fapId), (U8, accType), (U8, dstBlk), (U32, addr), (bool, isTable));
  KIRO_CONSTANTS((U32, nullAddr, 0xffffffff));

  // A batch tends to write neighbouring entries of a table, so their buckets are neighbours too.
  static constexpr bool usesNeighbourHash = true;
  U32 hash(U32 seed = 0) const {
    const U32 block = fapId_.value() | accType_ << 16 | U32(dstBlk_) << 24;
    return Kiro::neighbourHash(Kiro::mix(seed, block), addr_) ^ U32(isTable_) << 31;
  }

  // The attributes fill the first nine bytes with no gap, so a look-up compares them as a word and a byte.
  static bool sameAs(const RegId& left, const RegId& right) {
    constexpr size_t filled = sizeof(FapId) + 2 * sizeof(U8) + sizeof(U32) + sizeof(bool);
    static_assert(offsetof(RegId, isTable_) + sizeof(bool) == filled);
    return std::memcmp(&left, &right, filled) == 0;
  }
};

// Stops the process if there is no descriptor, or if it has no such address. Inline, since a write is
// named when it is queued, committed and taken. The descriptor is taken from its pointer first, since its
// code may change whatever holds the pointer (the queue of a batch, say); it may not end the descriptor.
KIRO_INLINE inline RegId regIdFromAsicUtils(const AsicUtilsObj_shared_ptr_const& asicUtilsObj, FapId fapId,
                                            U32 identifier, U32 tableIndex, U32 arrayIndex) {
  KIRO_ASSERT(asicUtilsObj);
  const AsicUtils::BcmAsicBase& descriptor = *asicUtilsObj;
  U32 addr = 0;
  U8 accType = 0, dstBlk = 0;
  const bool found =
      descriptor.getSchanAddress(addr, accType, dstBlk, U16(identifier), tableIndex, U16(arrayIndex));
  KIRO_ASSERT_AS(
      found,
      "asicUtilsObj->getSchanAddress( tableRegAddr, accType, dstBlk, identifier, tableIndex, arrayIndex )");
  return {fapId, accType, dstBlk, addr, descriptor.isTable()};
}

}  // namespace Hardware::Zodo::SchanAccelShadow
