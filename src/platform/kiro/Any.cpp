/*
 * Converts type-erased values through CommonForm: the held type writes its value into that form,
 * and the target type builds a new object from it or gives null.
 */
#include "platform/kiro/Any.h"

#include "platform/kiro/Exception.h"

namespace Kiro {

String ValueType::name() const {
  static constexpr std::pair<const std::type_info*, const char*> numbers[] = {
      {&typeid(U8), "U8"},   {&typeid(U16), "U16"}, {&typeid(U32), "U32"}, {&typeid(U64), "U64"},
      {&typeid(S16), "S16"}, {&typeid(S32), "S32"}, {&typeid(S64), "S64"}};
  for (const auto& [number, name] : numbers) {
    if (*number == id) return name;
  }
  return typeName(id);
}

Any::~Any() {
  // A moved-from Any still has its old data_ pointer, so type_ alone tells whether there is
  // something to destroy.
  if (type_) type_->destroy(data_);
}

Any Any::convertedTo(const ValueType& type) const {
  // A plain copy also serves types with no common form, such as String.
  if (type_ && type_->id == type.id) return *this;
  Any converted;
  converted.data_ = type.fromCommon(common());
  if (converted.data_) converted.type_ = &type;
  return converted;
}

Any Any::require(const ValueType& type) const {
  Any converted = convertedTo(type);
  if (converted.empty()) {
    throw ReflectionException(
        concat("cannot take ", type_ ? "this " + type_->name() : "nothing", " as ", type.name()));
  }
  return converted;
}

}  // namespace Kiro
