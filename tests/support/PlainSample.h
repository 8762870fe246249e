// The argument that a call by name gives where nothing more is known of what the operation needs.
//
//   std::optional<Kiro::Any> zero = Testing::plainSample(*operation.parameters[0]);
#pragma once

#include <optional>

#include "platform/kiro/Type.h"

namespace Testing {

// Whether the parameter takes a pointer, which may be null.
inline bool takesNull(const Kiro::ValueType& parameter) {
  return !Kiro::Any(nullptr).convertedTo(parameter).empty();
}

// Zero, false, empty or the type's default; nothing for a type that has none of them.
inline std::optional<Kiro::Any> plainSample(const Kiro::ValueType& parameter) {
  for (const Kiro::Any& plain : {Kiro::Any(0), Kiro::Any(false), Kiro::Any(Kiro::String())}) {
    try {
      if (Kiro::Any converted = plain.convertedTo(parameter); !converted.empty()) return converted;
    } catch (const Kiro::RangeException&) {
      break;  // a number that does not admit 0 may still have a default
    }
  }
  const Kiro::Type* type = Kiro::Type::find(parameter.name());
  if (!type) return std::nullopt;
  try {
    return type->construct();
  } catch (const Kiro::Exception&) {
    return std::nullopt;
  }
}

}  // namespace Testing
