// The Jericho2 family's default inter-packet gap under MACsec.
#pragma once

#include "platform/kiro/Constants.h"

namespace Hardware::Zodo {

class MacsecConstants : public Kiro::Holder<MacsecConstants> {
 public:
  using Holder::Holder;

  KIRO_CONSTANTS((U8, ipgDefault, 12));
};

}  // namespace Hardware::Zodo
