// Numbers that are types of their own, and refuse a value outside their range.
//
//   class FapId : public Kiro::NullableNumber<FapId, U16, 2047> {
//    public:
//     using Number::Number;
//   };
//
// FapId(3) is chip 3, FapId() is the null 2048, and FapId(2049) throws a RangeException.
#pragma once

#include <concepts>
#include <utility>

#include "platform/kiro/Value.h"

namespace Kiro {

[[noreturn]] void throwNumberOutOfRange(const std::type_info& type, bool nullable);

template <class Self, class Rep, Rep Min = 0, Rep Max = std::numeric_limits<Rep>::max(),
          bool Nullable = false>
class Number : public Value<Self> {
 public:
  static constexpr Rep min() { return Min; }
  static constexpr Rep max() { return Max; }
  static constexpr Rep null() requires Nullable { return Max + 1; }

  constexpr Number() = default;
  template <std::integral Integer>
  explicit constexpr Number(Integer number) : value_(checked(number)) {}
  Number(TextIterator& at, TextIterator end) {
    TextIterator next = at;
    try {
      value_ = checked(parse<U64>(next, end));
    } catch (const ParseException& error) {
      Text::rethrowIn(typeid(Self), "value", error);
    }
    at = next;
  }

  constexpr Rep value() const { return value_; }
  constexpr void valueIs(U64 number) { value_ = checked(number); }
  constexpr bool isNull() const requires Nullable { return value_ == null(); }

  static constexpr bool eachField(auto&& visit) { return visit("value", &Number::value_); }
  static void reflectAttributes(auto& type) {
    type.attribute("value", &Number::value, &Number::valueIs);
    type.operation("min", &min);
    type.operation("max", &max);
    if constexpr (Nullable) type.operation("null", &null);
    type.template constructor<U64>();
  }

 private:
  static_assert(std::is_unsigned_v<Rep>);

  template <class Integer>
  static constexpr Rep checked(Integer number) {
    if (std::cmp_less(+number, Min) || std::cmp_greater(+number, U64(Max) + Nullable)) {
      throwNumberOutOfRange(typeid(Self), Nullable);
    }
    return Rep(number);
  }

  Rep value_ = Nullable ? Rep(Max + 1) : Min;
};

// From 0 to Max, with Max + 1 as the null value, which is also the default.
template <class Self, class Rep, Rep Max>
using NullableNumber = Number<Self, Rep, 0, Max, true>;

}  // namespace Kiro
