#include "brontel/constants/LayerTypes.h"

#include "platform/kiro/Reflect.h"

KIRO_TYPE(Jericho2LayerType) {}
