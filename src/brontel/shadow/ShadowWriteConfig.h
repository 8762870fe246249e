// One write that is queued in a batch: the descriptor that holds the value, and where it goes.
// The descriptor takes no part in equality, in the text form or in access by name.
#pragma once

#include "brontel/shadow/RegId.h"

namespace Hardware::Zodo::SchanAccelShadow {

class ShadowWriteConfig : public Kiro::Value<ShadowWriteConfig> {
 public:
  KIRO_VALUE(ShadowWriteConfig, (FapId, fapId), (U32, identifier), (U32, tableIndex), (U32, arrayIndex));
  ShadowWriteConfig(FapId fapId, U32 identifier, U32 tableIndex, U32 arrayIndex,
                    AsicUtilsObj_shared_ptr_const asicUtilsObj)
      : ShadowWriteConfig(fapId, identifier, tableIndex, arrayIndex) {
    asicUtilsObjIs(std::move(asicUtilsObj));
  }

  const AsicUtilsObj_shared_ptr_const& asicUtilsObj() const& { return asicUtilsObj_; }
  AsicUtilsObj_shared_ptr_const asicUtilsObj() && { return std::move(asicUtilsObj_); }
  void asicUtilsObjIs(AsicUtilsObj_shared_ptr_const asicUtilsObj) { asicUtilsObj_ = std::move(asicUtilsObj); }

  // Asked of the descriptor each time: a subclass may give another address by the time a step asks.
  KIRO_INLINE_ON_CLANG RegId regId() const {
    return regIdFromAsicUtils(asicUtilsObj_, fapId_, identifier_, tableIndex_, arrayIndex_);
  }

 private:
  AsicUtilsObj_shared_ptr_const asicUtilsObj_;
};

}  // namespace Hardware::Zodo::SchanAccelShadow
