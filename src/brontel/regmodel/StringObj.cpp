#include "brontel/regmodel/StringObj.h"

#include "brontel/regmodel/BrontelMetaInfo.h"
#include "brontel/regmodel/Definition.h"

namespace Hardware {
namespace {

using SharedDescriptor = std::shared_ptr<AsicUtils::AsicBase>;

struct Maker {
  const RegModel::Definition& definition;
  SharedDescriptor (*make)(ChipType);
};

template <class Class>
SharedDescriptor make(ChipType chipType) {
  return std::make_shared<typename Class::WithStorage>(chipType);
}

template <class... Classes>
constexpr std::array<Maker, sizeof...(Classes)> makersOf(RegModel::ClassList<Classes...>) {
  return {Maker{Classes::definition, make<Classes>}...};
}

constexpr auto makers = makersOf(BrontelMetaInfoClasses());

}  // namespace

SharedDescriptor stringObj(Kiro::String name, ChipType chipType) {
  for (const Maker& maker : makers) {
    if (name == maker.definition.name) return maker.make(chipType);
  }
  RegModel::reportUnknownName("invalid name given");
  return nullptr;
}

}  // namespace Hardware
