#include "brontel/counters/index/EntryIndex.h"

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

void IndexLimit::require(U32 offset, const std::type_info& index) const {
  if (offset <= maxOffset) return;
  const Kiro::String fullName = Kiro::typeName(index);
  Kiro::throwRangeException(
      Kiro::concat(fullName.substr(fullName.rfind(':') + 1), "::offset < 0 or > ", text, " not allowed"));
}

U32 offsetOfEntryAddr(U32 entryAddr, U32 base) {
  KIRO_ASSERT_AS(entryAddr >= base, "entryAddr >= base()");
  return entryAddr - base;
}

KIRO_TYPE(CrpsIndex) { type.constructor<U32, U32>(); }

}  // namespace Hardware::Zodo
