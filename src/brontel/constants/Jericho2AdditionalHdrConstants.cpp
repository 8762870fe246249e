#include "brontel/constants/Jericho2AdditionalHdrConstants.h"

#include "platform/kiro/Reflect.h"

KIRO_TYPE(AdditionalHeadersMapConstants) {}
KIRO_TYPE(AhsUdpSessions) {}
