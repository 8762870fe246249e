#include "brontel/constants/Jericho2MiscConstants.h"

#include "platform/kiro/Reflect.h"

KIRO_TYPE(Jericho2Ipv4TunnelType) {}
KIRO_TYPE(Jericho2IngressPortTermProfile) {}
