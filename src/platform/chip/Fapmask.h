// A set of chips, as the S-channel interface numbers them.
//
//   for (SchanAccel::FapmaskIter chip(mask); chip; ++chip) use(chip.key());
#pragma once

#include <bit>
#include <cstring>

#include "platform/kiro/Number.h"

namespace SchanAccel {

class FapId : public Kiro::NullableNumber<FapId, U8, 127> {
 public:
  using Number::Number;
};

// Exactly four words, chip 0 in the lowest bit of the first. It never holds the null chip: setting or
// clearing that does nothing. Its text form is a list, "[0, 3]".
class Fapmask : public Kiro::Value<Fapmask> {
 public:
  Fapmask() = default;
  Fapmask(Kiro::TextIterator& at, Kiro::TextIterator end);

  static Fapmask of(std::initializer_list<U32> chips);
  static Fapmask allFaps();

  bool fapId(FapId chip) const { return !chip.isNull() && (words_[chip.value() / wordBits] & bit(chip)); }
  void fapIdIs(FapId chip, bool present) {
    if (chip.isNull()) return;
    U32& word = words_[chip.value() / wordBits];
    word = present ? word | bit(chip) : word & ~bit(chip);
  }
  void fapIdDel(FapId chip) { fapIdIs(chip, false); }

  // The first chip after `chip`, or the very first after the null one; null if there is none.
  FapId nextFapId(FapId chip) const {
    for (U32 next = chip.isNull() ? 0 : chip.value() + 1; next < FapId::null();
         next = (next | (wordBits - 1)) + 1) {
      if (const U32 rest = words_[next / wordBits] >> next % wordBits)
        return FapId(next + std::countr_zero(rest));
    }
    return {};
  }

  // These three take the mask as two 64-bit halves, which Clang 14 otherwise assembles from its words.
  bool empty() const {
    const Halves mask = halves();
    return (mask.low | mask.high) == 0;
  }

  Fapmask& operator&=(const Fapmask& other) {
    const Halves mask = halves(), by = other.halves();
    return halvesIs({mask.low & by.low, mask.high & by.high});
  }
  Fapmask& operator|=(const Fapmask& other) {
    const Halves mask = halves(), by = other.halves();
    return halvesIs({mask.low | by.low, mask.high | by.high});
  }
  friend Fapmask operator&(Fapmask left, const Fapmask& right) { return left &= right; }
  friend Fapmask operator|(Fapmask left, const Fapmask& right) { return left |= right; }

  Kiro::String text() const;
  static constexpr bool eachField(auto&& visit) { return visit("words", &Fapmask::words_); }

 private:
  static constexpr U32 wordBits = 32;
  static constexpr U32 words = 4;
  static U32 bit(FapId chip) { return U32(1) << chip.value() % wordBits; }

  // Bitwise steps alone, for which the order of the words within a half does not matter.
  struct Halves {
    U64 low;
    U64 high;
  };
  Halves halves() const {
    Halves mask;
    std::memcpy(&mask, words_.word, sizeof mask);
    return mask;
  }
  Fapmask& halvesIs(const Halves& mask) {
    std::memcpy(words_.word, &mask, sizeof mask);
    return *this;
  }

  struct Words {
    U32 word[words] = {};

    U32& operator[](U32 index) { return word[index]; }
    U32 operator[](U32 index) const { return word[index]; }
    auto operator<=>(const Words&) const = default;
    U32 hash(U32 seed) const {
      for (const U32 bits : word) seed = Kiro::mix(seed, bits);
      return seed;
    }
  } words_;
};
static_assert(sizeof(Fapmask) == 16);

// Walks a copy of a mask in ascending order.
class FapmaskIter {
 public:
  explicit FapmaskIter(const Fapmask& mask) : mask_(mask), chip_(mask.nextFapId(FapId())) {}

  FapId key() const { return chip_; }
  explicit operator bool() const { return !chip_.isNull(); }
  FapmaskIter& operator++() {
    if (*this) chip_ = mask_.nextFapId(chip_);
    return *this;
  }

 private:
  Fapmask mask_;
  FapId chip_;
};

}  // namespace SchanAccel
