// What the generated descriptor classes are declared with.
//
// Each class, such as Hardware::FwdActProfileTable, is an AsicUtils::BcmAsicBase with:
//
//   static queries of (chipType, variant), and twins that ask for the object's own;
//   xIs(), x(), xLen(), isXValid() and xOffset() for each field x;
//   WithStorage, which is made from a chip type and owns a zeroed entry of variant 0.
//
//   FwdActProfileTable::WithStorage trap(chipTypeJericho2);
//   trap.learnDisableIs(1);
//
// Where the chip type or the variant lacks the register or the field, widths are 0, getSchanAddress() is
// false, and everything else stops the process.
#pragma once

#include "brontel/regmodel/Field.h"
#include "platform/asicutils/BcmAsicBase.h"
#include "platform/chip/ChipType.h"

namespace Hardware::RegModel {

struct Definition;
struct FieldAccessors;

template <class... Classes>
struct ClassList {};

}  // namespace Hardware::RegModel
