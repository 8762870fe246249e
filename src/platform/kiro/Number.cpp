#include "platform/kiro/Number.h"

namespace Kiro {

void throwNumberOutOfRange(const std::type_info& type, bool nullable) {
  const String fullName = typeName(type);
  const String name = fullName.substr(fullName.rfind(':') + 1);
  throwRangeException(
      concat(name, "::value < ", name, "::min or > ", name, nullable ? "::null" : "::max", " not allowed"));
}

}  // namespace Kiro
