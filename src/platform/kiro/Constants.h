// Class constants, and holders: value types that have nothing but constants.
//
//   class TapAggDropVoqInfo : public Kiro::Holder<TapAggDropVoqInfo> {
//    public:
//     using Holder::Holder;
//     KIRO_CONSTANTS((U32, dropVoq, 89), (U8, sysportId, 0));
//   };
//
// Each constant is a static function, and is reflected in the order listed. An item that is only a
// name, (outrifInEedb), gives its place in that order to a static function declared by hand.
#pragma once

#include "platform/kiro/Value.h"

namespace Kiro {

struct Member;

enum GenericOperation : U32 { genericRead = 0, genericCall = 8, genericEqual = 9, genericIdentical = 10 };
enum GenericOutcome : int { genericDone = 0, genericUnsupported = 1, genericUnknownAttribute = 2 };

GenericOutcome holderAttributeOp(const std::type_info& holder, void* result, const Member* attribute,
                                 U32 operation, void* const* arguments);

// All values of a holder are equal, and their text form is empty.
template <class Self>
class Holder : public Value<Self> {
 public:
  Holder() = default;
  Holder(TextIterator&, TextIterator) {}

  // Reads a constant, or calls a function with the arguments at the given addresses, and writes the
  // result in its own width. Without an attribute it compares two values.
  static GenericOutcome genericIfAttributeOp(void* result, const void* /*value*/, const Member* attribute,
                                             U32 operation, void* const* arguments = nullptr) {
    return holderAttributeOp(typeid(Self), result, attribute, operation, arguments);
  }
};

}  // namespace Kiro

// From (Type, name, value) items. Any class may have one such list, in a public section.
#define KIRO_CONSTANTS(...)                                   \
  KIRO_EACH(KIRO_APPLY, KIRO_CONSTANT_DEFINE, __VA_ARGS__)    \
  template <class Builder>                                    \
  static void reflectConstants(Builder& type) {               \
    KIRO_EACH(KIRO_APPLY, KIRO_CONSTANT_REFLECT, __VA_ARGS__) \
  }                                                           \
  static_assert(true)

#define KIRO_CONSTANT_DEFINE(first, ...) __VA_OPT__(KIRO_CONSTANT_FUNCTION(first, __VA_ARGS__))
#define KIRO_CONSTANT_FUNCTION(Type, name, ...) \
  static constexpr Type name() { return Type{__VA_ARGS__}; }
#define KIRO_CONSTANT_REFLECT(first, ...) \
  KIRO_CONSTANT_NAMED(__VA_OPT__(KIRO_CONSTANT_FIRST(__VA_ARGS__), ) first)
#define KIRO_CONSTANT_FIRST(name, ...) name
#define KIRO_CONSTANT_NAMED(...) KIRO_CONSTANT_OPERATION(__VA_ARGS__)
#define KIRO_CONSTANT_OPERATION(name, ...) type.operation(#name, &name);
