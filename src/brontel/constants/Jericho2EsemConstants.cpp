#include "brontel/constants/Jericho2EsemConstants.h"

#include "platform/kiro/Reflect.h"

KIRO_TYPE(Jericho2EsemCmds) {}
KIRO_TYPE(Jericho2EsemDefaultResults) {}
