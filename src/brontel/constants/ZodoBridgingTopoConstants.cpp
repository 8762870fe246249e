/*
 * Registers the bridging topology constants for reflection, with no attributes listed.
 */
#include "brontel/constants/ZodoBridgingTopoConstants.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(BridgingTopologyConstants) {}

}  // namespace Hardware::Zodo
