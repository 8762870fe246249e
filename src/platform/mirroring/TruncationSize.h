// The length in bytes to which a mirrored packet is cut.
#pragma once

#include "platform/kiro/Constants.h"
#include "platform/kiro/Number.h"

namespace Mirroring {

class TruncationSize : public Kiro::Number<TruncationSize, U16> {
 public:
  using Number::Number;

  KIRO_CONSTANTS((U16, wholePacket, 0xffff));
};

}  // namespace Mirroring
