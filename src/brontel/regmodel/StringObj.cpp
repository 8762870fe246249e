/*
 * Builds a table at compile time with a row for each class of BrontelMetaInfoClasses, then
 * searches it by name and constructs the match inside a shared Holder.
 */
#include "brontel/regmodel/StringObj.h"

#include <algorithm>

#include "brontel/regmodel/BrontelMetaInfo.h"
#include "brontel/regmodel/Definition.h"

namespace Hardware {
namespace {

using AsicUtils::AsicBase;

struct Maker {
  const RegModel::Definition& definition;
  // The size of the class with its storage, which is what construct places in the room.
  size_t size;
  AsicBase* (*construct)(void* room, ChipType);
};

template <class Class>
AsicBase* construct(void* room, ChipType chipType) {
  return new (room) typename Class::WithStorage(chipType);
}

template <class... Classes>
constexpr std::array<Maker, sizeof...(Classes)> makersOf(RegModel::ClassList<Classes...>) {
  return {Maker{Classes::definition, sizeof(typename Classes::WithStorage), construct<Classes>}...};
}

constexpr auto makers = makersOf(BrontelMetaInfoClasses());

// Holds a descriptor of any class. A make_shared for each class would be the library's slowest file to
// compile.
class Holder {
 public:
  Holder(const Maker& maker, ChipType chipType) : descriptor_(maker.construct(room_, chipType)) {}
  // A copy would point into the other holder's room and destroy the same descriptor twice.
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  // The descriptor was made by placement new, so only its destructor is run; the room goes with
  // the holder.
  ~Holder() { descriptor_->~AsicBase(); }

  AsicBase* descriptor() const { return descriptor_; }

 private:
  static constexpr size_t largest =
      std::max_element(makers.begin(), makers.end(), [](const Maker& left, const Maker& right) {
        return left.size < right.size;
      })->size;

  alignas(AsicBase) U8 room_[largest];
  AsicBase* descriptor_;
};

}  // namespace

std::shared_ptr<AsicBase> stringObj(Kiro::String name, ChipType chipType) {
  for (const Maker& maker : makers) {
    if (name != maker.definition.name) continue;
    const auto holder = std::make_shared<Holder>(maker, chipType);
    // The result points at the descriptor but shares ownership of the holder, so the room lasts as
    // long as the last pointer.
    return {holder, holder->descriptor()};
  }
  RegModel::reportUnknownName("invalid name given");
  return nullptr;
}

}  // namespace Hardware
