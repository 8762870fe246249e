// A type of every kind that the runtime can declare.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Constants.h"
#include "platform/kiro/Enum.h"
#include "platform/kiro/Number.h"

namespace Samples {

// Counting goes on from the value before, so green_ is 5. crimson_ shares 4 with red_, and that
// number prints as "red", the name declared first.
KIRO_ENUM(Colour, red_ = 4, green_, crimson_ = 4, blue = 1);

class Level : public Kiro::Number<Level, U8, 2, 9> {
 public:
  using Number::Number;
};

class Span : public Kiro::Value<Span> {
 public:
  KIRO_VALUE(Span, (U8, first), (U8, last, 200));

  // Equal ends are allowed. A change that fails here leaves the span as it was.
  void validate() const {
    if (first_ > last_) Kiro::throwRangeException("Span::first > Span::last not allowed");
  }
};

class Record : public Kiro::Value<Record> {
 public:
  KIRO_NESTED_ENUM_CLASS(Mode, off, on);
  KIRO_VALUE(Record, (Kiro::String, name), (Span, span), (Mode, mode), (bool, flag), (double, ratio),
             (S16, delta));
};

class Limits : public Kiro::Holder<Limits> {
 public:
  using Holder::Holder;
  // The sum is formed in 32 bits and then cut to its low 16.
  static U16 sum(U8 left, U32 right) { return U16(left + right); }
  KIRO_CONSTANTS((U8, narrow, 17), (sum), (U64, wide, 0x100000002));
};

class Shape : public Kiro::PtrInterface {
 public:
  KIRO_COUNTER(U8, sides);
  KIRO_COLLECTION(Level, Colour, paint);
  virtual Kiro::String describe() const { return "shape"; }
};

class Frame : public Shape {
 public:
  explicit Frame(Kiro::Ptr<Shape> inner) : inner_(std::move(inner)) {}
  KIRO_READ_ONLY(Kiro::Ptr<Shape>, inner);
  // Adds sides * (factor - 1) to the present count: 6 sides scaled by 3 gain 12 and become 18. The
  // cast keeps the low eight bits of the amount added.
  U32 scale(U32 factor) { return sidesInc(U8(sides() * (factor - 1))); }
  U32 scale() { return scale(2); }
};

}  // namespace Samples
