#include "platform/mirel/Writer.h"

#include "platform/kiro/Immortal.h"

namespace Mirel {

Writer& writer() { return Kiro::immortal<Writer>(); }

}  // namespace Mirel
