#include "platform/kiro/Exception.h"

namespace Kiro {

void throwRangeException(std::string_view message) { throw RangeException(message); }

void throwUnhashable(const std::type_info& type) {
  throw UnhashableException(concat("unhashable value of ", typeName(type)));
}

void throwMutatorArgNullPointerException(const std::type_info& owner, const char* attribute) {
  throw NullArgumentException(concat("null argument for ", typeName(owner), "::", attribute));
}

void throwMutatorReinstantiating(const std::type_info& entry, const char* attribute, Piece existing,
                                 Piece given) {
  throw ReinstantiationException(
      concat({"reinstantiating ", typeName(entry), ": ", attribute, " is ", existing, ", not ", given}));
}

}  // namespace Kiro
