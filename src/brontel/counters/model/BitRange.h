// A field of a number: its bits from `first` to `last`, where bit 0 is the least significant.
//
//   constexpr BitRange tc{4, 6};
//   offset = tc.replacedIn(offset, 5);
#pragma once

#include "platform/kiro/Types.h"

namespace Hardware::Zodo {

struct BitRange {
  U32 first;
  U32 last;

  constexpr U64 mask() const { return (U64(2) << last) - (U64(1) << first); }
  constexpr U32 of(U64 number) const { return U32((number & mask()) >> first); }

  // The value is cut to the field's width.
  template <class Number>
  constexpr Number replacedIn(Number number, U32 value) const {
    return Number((number & ~mask()) | (U64(value) << first & mask()));
  }
};

// The bits of a field's value, which is a number, an enumeration or a type with one number in it.
template <class T>
constexpr U32 fieldBits(T value) {
  if constexpr (requires { value.value(); }) {
    return value.value();
  } else {
    return U32(value);
  }
}

}  // namespace Hardware::Zodo

// name() and nameIs(value) for some bits of the attribute `whole`. The last arguments make a BitRange.
#define BRONTEL_BIT_FIELD(whole, Type, name, ...)                                                        \
  Type name() const { return Type(BitRange{__VA_ARGS__}.of(whole())); }                                  \
  void name##Is(Type field)& { whole##Is(BitRange{__VA_ARGS__}.replacedIn(whole(), fieldBits(field))); } \
  static_assert(true)
