// How a table write names the cores and the kinds of chip that it is for.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Enum.h"

namespace Hardware::Zodo {

KIRO_ENUM(CoreInfo, coreInfoCore0_, coreInfoCore1_, coreInfoAllCores_);

// Each stands for the major revision of its number, but for the last, which is Arad and AradPlus.
KIRO_ENUM(FapMaskType, maskTypeUnknown_, maskTypeArad_, maskTypeAradPlus_, maskTypeJericho_,
          maskTypeJerichoPlus_, maskTypeQumranAx_, maskTypeJericho2_, maskTypeJericho2c_,
          maskTypeJericho2cPlus_, maskTypeQumran2a_, maskTypeAnyArad_);

class FapMaskTypeList : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(FapMaskType, bool, maskType);

  static Kiro::Ptr<const FapMaskTypeList> of(std::initializer_list<FapMaskType> types);
};

Kiro::Ptr<FapMaskTypeList> fapMaskTypeListFactory();

}  // namespace Hardware::Zodo
