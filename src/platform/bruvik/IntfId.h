// The id of a network interface.
#pragma once

#include "platform/kiro/Value.h"

namespace Bruvik {

// Known and ordered by its name, such as "Ethernet3/1"; the default one names no interface.
class IntfId : public Kiro::Value<IntfId> {
 public:
  KIRO_VALUE(IntfId, (Kiro::String, name));
};

}  // namespace Bruvik
