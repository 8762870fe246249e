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
  void asicUtilsObjIs(AsicUtilsObj_shared_ptr_const asicUtilsObj) {
    asicUtilsObj_ = std::move(asicUtilsObj);
    regIdKnown_ = false;
  }

  // Asked of the descriptor once: a write needs it when it is queued, committed and sent.
  RegId regId() const {
    if (!regIdKnown_)
      regIdIs(regIdFromAsicUtils(asicUtilsObj_, fapId_, identifier_, tableIndex_, arrayIndex_));
    return regId_;
  }

 private:
  friend class ShadowBatchConfig;

  // What regIdFromAsicUtils gave for this write, to a batch that asked it on the write's behalf.
  void regIdIs(const RegId& regId) const {
    regId_ = regId;
    regIdKnown_ = true;
  }

  // Each setter of an attribute comes through here, and the register must then be asked again.
  template <class Field>
  void fieldIs(Field ShadowWriteConfig::*field, Field value) {
    Value::fieldIs(field, std::move(value));
    regIdKnown_ = false;
  }

  AsicUtilsObj_shared_ptr_const asicUtilsObj_;
  mutable RegId regId_;
  mutable bool regIdKnown_ = false;
};

}  // namespace Hardware::Zodo::SchanAccelShadow
