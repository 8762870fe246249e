// The Jericho2 family's IPv4 tunnel types and port termination profiles.
#pragma once

#include "platform/kiro/Enum.h"

KIRO_ENUM(Jericho2Ipv4TunnelType, vxlan = 7, vxlanGpe = 8);

KIRO_ENUM(Jericho2IngressPortTermProfile, peerlinkRecirc = 7, tapPortTermination = 8);
