#include "brontel/shadow/AsicUtilsObjWrapper.h"

#include "platform/kiro/Reflect.h"

namespace Brontel {

Kiro::Ptr<AsicUtilsObjWrapper> asicUtilsObjWrapperFactory(std::shared_ptr<AsicUtils::AsicBase> asicUtilsObj) {
  return Kiro::make<AsicUtilsObjWrapper>(std::move(asicUtilsObj));
}

KIRO_TYPE(AsicUtilsObjWrapper) {
  type.factory(asicUtilsObjWrapperFactory);
  type.constructor();
  KIRO_REFLECT(asicUtilsObj);
}

}  // namespace Brontel
