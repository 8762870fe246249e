// The entries of the Jericho2 family's additional-headers map, and its UDP sessions.
#pragma once

#include "platform/kiro/Constants.h"
#include "platform/kiro/Enum.h"

class AdditionalHeadersMapConstants : public Kiro::Holder<AdditionalHeadersMapConstants> {
 public:
  using Holder::Holder;

  KIRO_CONSTANTS((U8, ahmtVxlan, 10), (U8, ahmtUdpBase, 25), (U8, ahmtUdpEnd, 32));
};

KIRO_ENUM(AhsUdpSessions, ahsUdpSessionSflow = 1, ahsUdpSessionSflowEnd = 7);
