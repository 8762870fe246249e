// The chip types and variants on which a layout, or a field's place, holds.
#pragma once

#include "platform/kiro/Types.h"

namespace Hardware::RegModel {

struct Scope {
  static constexpr U32 chipTypeLimit = 32;

  U32 chipTypes;  // bit n stands for chip type n
  U8 firstVariant;
  U8 lastVariant;

  constexpr bool hasChipType(U32 chipType) const {
    return chipType < chipTypeLimit && chipTypes >> chipType & 1;
  }
  constexpr bool has(U32 chipType, U8 variant) const {
    return hasChipType(chipType) && variant >= firstVariant && variant <= lastVariant;
  }
};

// The variants that a chip type has, over some layouts or places.
struct Variants {
  U32 count = 0;
  U32 last = 0;

  template <class Scoped>
  static Variants of(const Scoped& items, U32 chipType) {
    Variants variants;
    for (const auto& item : items) {
      if (!item.scope.hasChipType(chipType)) continue;
      variants.count += item.scope.lastVariant - item.scope.firstVariant + 1;
      variants.last = item.scope.lastVariant;
    }
    return variants;
  }
};

}  // namespace Hardware::RegModel
