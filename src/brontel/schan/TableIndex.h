// The index of one entry of a shared hardware table.
#pragma once

#include "platform/kiro/Value.h"

namespace Hardware::Zodo {

class TableIndex : public Kiro::Value<TableIndex> {
 public:
  KIRO_VALUE(TableIndex, (U32, outerIndex), (U32, innerIndex));
};

}  // namespace Hardware::Zodo
