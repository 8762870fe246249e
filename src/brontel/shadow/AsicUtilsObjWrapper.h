// Carries a descriptor to an operation that is called by name, as a script calls newWriteCmdPy.
#pragma once

#include <memory>

#include "platform/asicutils/AsicBase.h"
#include "platform/kiro/Attributes.h"

namespace Brontel {

class AsicUtilsObjWrapper : public Kiro::PtrInterface {
 public:
  explicit AsicUtilsObjWrapper(std::shared_ptr<AsicUtils::AsicBase> asicUtilsObj = nullptr)
      : asicUtilsObj_(std::move(asicUtilsObj)) {}

  KIRO_ATTRIBUTE(std::shared_ptr<AsicUtils::AsicBase>, asicUtilsObj);
};

Kiro::Ptr<AsicUtilsObjWrapper> asicUtilsObjWrapperFactory(std::shared_ptr<AsicUtils::AsicBase> asicUtilsObj);

}  // namespace Brontel
