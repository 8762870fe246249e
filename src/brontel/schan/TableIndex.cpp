/*
 * Registers the index type for reflection; the empty body adds nothing.
 */
#include "brontel/schan/TableIndex.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(TableIndex) {}

}  // namespace Hardware::Zodo
