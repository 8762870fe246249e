#include "platform/mirroring/TruncationSize.h"

#include "platform/kiro/Reflect.h"

namespace Mirroring {

KIRO_TYPE(TruncationSize) {}

}  // namespace Mirroring
