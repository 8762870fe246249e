#include "platform/kiro/Constants.h"

#include <cstring>

#include "platform/kiro/Type.h"

namespace Kiro {

GenericOutcome holderAttributeOp(const std::type_info& holder, void* result, const Member* attribute,
                                 U32 operation, void* const* arguments) {
  if (!attribute) {
    if (operation != genericEqual && operation != genericIdentical) return genericUnsupported;
    *static_cast<U8*>(result) = true;
    return genericDone;
  }
  const Type* type = Type::nearest(holder);
  const Member* listed = type ? type->memberAt(attribute->index) : nullptr;
  if (!listed) return genericUnknownAttribute;
  if (operation != (listed->kind == Member::constant ? genericRead : genericCall)) return genericUnsupported;
  const Any value = listed->access.invoke(nullptr, arguments);
  if (!value.empty()) std::memcpy(result, value.data(), value.type().size);
  return genericDone;
}

}  // namespace Kiro
