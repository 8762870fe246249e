// The chip types and variants on which a layout, or a field's place, holds.
#pragma once

#include "platform/asicutils/AsicBase.h"

namespace Hardware::RegModel {

using AsicUtils::AsicBase;
using AsicUtils::chipTypeBit;

struct Scope {
  U32 chipTypes;  // a set of chipTypeBit()
  U8 firstVariant;
  U8 lastVariant;

  constexpr bool hasChipType(U32 chipType) const { return chipTypes & chipTypeBit(chipType); }
  constexpr bool has(U32 chipType, U8 variant) const {
    return hasChipType(chipType) && variant >= firstVariant && variant <= lastVariant;
  }
  bool has(const AsicBase& view) const {
    return lastVariant == 0 ? chipTypes & view.plainChipTypeBit() : has(view.chipType(), view.variant());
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
