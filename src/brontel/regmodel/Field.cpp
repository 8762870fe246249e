#include "brontel/regmodel/Field.h"

namespace Hardware::RegModel {

U16 Field::offset(const char* signature, const AsicBase& view) const {
  const Call call = enter(signature, view);
  const Place* place = find(view);
  if (!place) refuseAbsent(call, view.chipType());
  return place->offset;
}

void Field::refuseAbsent(Call call, U32 chipType) const {
  call.refuseScope(Variants::of(places_, chipType), VariantOf::object);
}

}  // namespace Hardware::RegModel
