#include "brontel/constants/Jericho2TableConstants.h"

#include "platform/kiro/Reflect.h"

KIRO_TYPE(Jericho2SharedTableGroupId) {}
KIRO_TYPE(Jericho2SharedTablePriority) {}
KIRO_TYPE(Jericho2SharedTableOwnership) {}
KIRO_TYPE(SystemHeaderPphConstants) {}
KIRO_TYPE(FwdLayerAdditionalInfoValue) {}
KIRO_TYPE(Jericho2FwdContext) {}
