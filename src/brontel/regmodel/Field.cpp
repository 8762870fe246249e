#include "brontel/regmodel/Field.h"

namespace Hardware::RegModel {

U16 Field::width(const char* signature, const AsicBase& view) const {
  enter(signature, view);
  const Place* place = find(view);
  return place ? place->bits : 0;
}

U16 Field::offset(const char* signature, const AsicBase& view) const {
  const Call call = enter(signature, view);
  const Place* place = find(view);
  if (!place) refuseAbsent(call, view);
  return place->offset;
}

void Field::refuseAbsent(Call call, const AsicBase& view) const {
  call.refuseScope(Variants::of(places_, view.chipType()), VariantOf::object);
}

const Place* Field::find(const AsicBase& view) const {
  for (const Place& place : places_) {
    if (place.scope.has(view)) return &place;
  }
  return nullptr;
}

}  // namespace Hardware::RegModel
