#include "brontel/constants/Jericho2Traps.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(Jericho2EgressActionProfiles) {}
KIRO_TYPE(Jericho2Traps) {}
KIRO_TYPE(Jericho2EgressStrengths) {}
KIRO_TYPE(Jericho2IngressStrengths) {}
KIRO_TYPE(Jericho2EncodedDestinations) {}

}  // namespace Hardware::Zodo
