/*
 * Reads, builds and prints sets of chips. The parsing constructor and of() both fill the mask
 * through fapIdIs(), so repeated or unordered chips end as one ascending set.
 */
#include "platform/chip/Fapmask.h"

#include "platform/kiro/Reflect.h"

namespace SchanAccel {

Fapmask::Fapmask(Kiro::TextIterator& at, Kiro::TextIterator end) {
  // Parsing moves a copy, so a list that fails to parse leaves `at` where it was.
  Kiro::TextIterator next = at;
  try {
    Kiro::Text::expect(next, end, "[");
    for (const char* separator = ""; next != end && *next != ']'; separator = ", ") {
      Kiro::Text::expect(next, end, separator);
      fapIdIs(FapId(Kiro::Text::readUnsigned(next, end, FapId::max())), true);
    }
    Kiro::Text::expect(next, end, "]");
  } catch (const Kiro::ParseException& error) {
    Kiro::Text::rethrowIn(typeid(Fapmask), "fapId", error);
  }
  at = next;
}

Fapmask Fapmask::of(std::initializer_list<U32> chips) {
  Fapmask mask;
  for (const U32 chip : chips) mask.fapIdIs(FapId(chip), true);
  return mask;
}

Fapmask Fapmask::allFaps() {
  Fapmask mask;
  for (U32& word : mask.words_.word) word = Kiro::maxU32();
  return mask;
}

Kiro::String Fapmask::text() const {
  Kiro::String chips;
  // The iterator ascends, so a mask read from "[3, 0, 3]" prints as "[0, 3]".
  for (FapmaskIter chip(*this); chip; ++chip) chips += Kiro::concat(chips.empty() ? "" : ", ", chip.key());
  return Kiro::concat('[', chips, ']');
}

KIRO_TYPE(FapId) {}
KIRO_TYPE(Fapmask) { KIRO_REFLECT(fapId, nextFapId, empty, allFaps); }

}  // namespace SchanAccel
