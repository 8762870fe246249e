// A field of a descriptor class, and what its five accessors do.
//
//   static constexpr TypedField<U16, 1> dcm{origin, "dcm", 17, {{{0xc, 0, 0}, 0, 12}}};
//   void dcmIs(U16 value) { dcm.write(__PRETTY_FUNCTION__, *this, value); }
//
// The setter and the getter are inline over these constants, so they fold into a few tests and the shift
// and mask. They test the chip type, the variant, the buffer's length and the value, in that order.
// Every step down to the bytes is always inline: a compiler that weighs a step before the place's numbers
// reach it finds it too large, and Clang does.
#pragma once

#include <bit>
#include <span>

#include "brontel/regmodel/Call.h"
#include "platform/asicutils/BitBuffer.h"
#include "platform/kiro/Inline.h"

namespace Hardware::RegModel {

// Where a field lies on some chip types and variants.
struct Place {
  Scope scope;
  U16 offset;
  U16 bits;

  constexpr U32 bytesReached() const { return (offset + bits + 7) / 8; }
  // The end of the 4- or 8-byte word that a run within eight bytes is reached through, where there is one.
  constexpr U32 wordReached() const {
    const U32 first = offset / 8, bytes = bytesReached() - first;
    return withinEightBytes() ? first + std::bit_ceil(bytes) : bytesReached();
  }
  constexpr bool withinEightBytes() const { return offset % 8 + bits <= 64; }
  // A field as wide as a number type takes any value, and keeps its low bits.
  constexpr bool bounded() const { return bits < 64 && bits != 8 && bits != 16 && bits != 32; }
};

class Field {
 public:
  const char* name() const { return name_; }
  U32 id() const { return id_; }
  // The 64-bit words of its value type.
  U32 words() const { return words_; }

  // 0 where the field is absent. Inline, as a message's fill may ask it of every field it writes.
  U16 width(const char* signature, const AsicBase& view) const {
    enter(signature, view);
    const Place* place = find(view);
    return place ? place->bits : 0;
  }
  U16 offset(const char* signature, const AsicBase& view) const;

  // Writes the entry trace.
  Call enter(const char* signature, const AsicBase& view) const {
    const Call call{origin_, signature};
    call.enter(view);
    return call;
  }

 protected:
  constexpr Field(const Origin& origin, const char* name, U16 id, U16 words, std::span<const Place> places)
      : origin_(origin), name_(name), id_(id), words_(words), places_(places) {}

  // Takes the chip type alone, so that a descriptor that the caller makes for one write can stay in
  // registers rather than be laid out in memory for this call.
  [[noreturn, gnu::cold]] void refuseAbsent(Call call, U32 chipType) const;

 private:
  const Place* find(const AsicBase& view) const {
    for (const Place& place : places_) {
      if (place.scope.has(view)) return &place;
    }
    return nullptr;
  }

  const Origin& origin_;
  const char* name_;
  U16 id_;
  U16 words_;
  std::span<const Place> places_;
};

template <class Value, size_t placeCount>
class TypedField : public Field {
 public:
  constexpr TypedField(const Origin& origin, const char* name, U16 id, const Place (&places)[placeCount])
      : Field(origin, name, id, (sizeof(Value) + 7) / 8, ownPlaces_), ownPlaces_() {
    for (size_t index = 0; index < placeCount; ++index) ownPlaces_[index] = places[index];
  }
  TypedField(const TypedField&) = delete;
  TypedField& operator=(const TypedField&) = delete;

  KIRO_INLINE void write(const char* signature, AsicBase& view, const Value& value) const {
    const Call call = enter(signature, view);
    atPlace(call, view, [&](const Place& place) KIRO_INLINE {
      if constexpr (isNumber) {
        const U64 bound = AsicUtils::BitRun::ones(place.bits);
        if (place.bounded() && value > bound) call.refuseValue(name(), bound);
        if (place.withinEightBytes())
          return AsicUtils::BitRun(place.offset, place.bits).write(view.buf(), view.len(), value);
      }
      setBuf(view.buf(), view.len(), reinterpret_cast<const U8*>(&value), sizeof value, place.bits,
             place.offset);
    });
  }

  KIRO_INLINE Value read(const char* signature, const AsicBase& view) const {
    return atPlace(enter(signature, view), view, [&](const Place& place) KIRO_INLINE {
      if constexpr (isNumber) {
        if (place.withinEightBytes())
          return Value(AsicUtils::BitRun(place.offset, place.bits).read(view.buf(), view.len()));
      }
      Value value{};
      getBuf(view.buf(), view.len(), reinterpret_cast<U8*>(&value), sizeof value, place.bits, place.offset);
      return value;
    });
  }

 private:
  static constexpr bool isNumber = std::is_integral_v<Value>;

  // Not a loop: each place gets its own copy of the action, in which its numbers are constants.
  template <size_t index = 0, class Action>
  KIRO_INLINE auto atPlace(Call call, const AsicBase& view, const Action& action) const {
    const Place& place = ownPlaces_[index];
    if (!place.scope.has(view)) {
      if constexpr (index + 1 < placeCount) return atPlace<index + 1>(call, view, action);
      refuseAbsent(call, view.chipType());
    }
    // A buffer that holds the whole word about the field, as it usually does, needs no other length test.
    if (view.len() >= place.wordReached()) [[likely]]
      return action(place);
    call.requireLength(view.len(), place.bytesReached());
    return action(place);
  }

  Place ownPlaces_[placeCount];
};

}  // namespace Hardware::RegModel
