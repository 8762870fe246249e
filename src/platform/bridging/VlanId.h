// The number of a VLAN.
#pragma once

#include "platform/kiro/Number.h"

namespace Bridging {

// VLAN 1 by default.
class VlanId : public Kiro::Number<VlanId, U16, 1, 4094> {
 public:
  using Number::Number;
  // A number that is no VLAN is bad text too, so the error names the attribute that was being read.
  VlanId(Kiro::TextIterator& at, Kiro::TextIterator end);
};

// 0, the default, stands for none.
class VlanIdOrNone : public Kiro::Number<VlanIdOrNone, U16, 0, VlanId::max()> {
 public:
  using Number::Number;
};

}  // namespace Bridging
