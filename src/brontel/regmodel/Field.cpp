#include "brontel/regmodel/Field.h"

namespace Hardware::RegModel {

U16 Field::offset(const char* signature, const AsicBase& view) const {
  const Call call = enter(signature, view);
  const Place* place = find(view);
  if (!place) refuseAbsent(call, view);
  return place->offset;
}

void Field::refuseAbsent(Call call, const AsicBase& view) const {
  call.refuseScope(Variants::of(places_, view.chipType()), VariantOf::object);
}

}  // namespace Hardware::RegModel
