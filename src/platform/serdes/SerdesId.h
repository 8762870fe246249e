// The number of a fabric SERDES on its chip, be that a switch chip or a fabric element.
#pragma once

#include "platform/kiro/Number.h"

namespace Hardware::Zodo {

class SerdesId : public Kiro::Number<SerdesId, U32> {
 public:
  using Number::Number;
};

}  // namespace Hardware::Zodo
