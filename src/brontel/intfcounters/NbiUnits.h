// The variants and identifiers by which the drop counter registers name a network interface unit.
//
//   IndiscardPort drops(chipType, buf, len, false, NbiVariant::nbil());
#pragma once

#include "platform/kiro/Constants.h"
#include "platform/kiro/Number.h"

namespace Hardware::Zodo {

// The kind of unit.
class NbiVariant : public Kiro::Number<NbiVariant, U8, 0, 1> {
 public:
  using Number::Number;
  KIRO_CONSTANTS((U8, nbih, 0), (U8, nbil, 1), (U8, cdum, 0), (U8, cdu, 1));
};

// One unit among those of its kind.
class NbiIdentifier : public Kiro::Number<NbiIdentifier, U8, 0, 9> {
 public:
  using Number::Number;
  KIRO_CONSTANTS((U8, nbih0, 0), (U8, nbil0, 0), (U8, nbil1, 1), (U8, cdumMax, 1), (U8, cduMax, 9));
};

}  // namespace Hardware::Zodo
