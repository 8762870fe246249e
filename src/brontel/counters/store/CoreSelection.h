// The cores that a read or a clear covers.
//
//   const auto [first, end] = selectCores(status, fapId, coreId);
#pragma once

#include "platform/chip/Status.h"
#include "platform/kiro/Inline.h"

namespace Hardware::Zodo {

// To a read or a clear, core 3 is every core of the chip. To a write it is core 3.
inline constexpr LocalCoreId everyCore{3};

struct CoreSelection {
  U32 first;
  U32 end;
};

// The null core, and a chip with more cores than can be numbered, throw LocalCoreId's range exception.
KIRO_INLINE inline CoreSelection selectCores(const Status& status, FapId fapId, LocalCoreId coreId) {
  if (coreId == everyCore) return {0, LocalCoreId(status.fapNumCores(fapId)).value()};
  return {coreId.value(), LocalCoreId(coreId.value() + 1).value()};
}

}  // namespace Hardware::Zodo
