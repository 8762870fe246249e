// How full the chips' tables are, as an agent publishes it.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Value.h"

namespace TrimoCapacity {

// One feature's share of a table on one chip, or on every chip if `chip` is empty.
class TableKey : public Kiro::Value<TableKey> {
 public:
  KIRO_VALUE(TableKey, (Kiro::String, table), (Kiro::String, feature), (Kiro::String, chip));
};

class TableUsage : public Kiro::Value<TableUsage> {
 public:
  KIRO_VALUE(TableUsage, (U32, used), (U32, free), (U32, committed), (U32, max));
};

class TableCapacity : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(TableKey, TableUsage, entry);
  // The hardware table in which a feature's entries lie.
  KIRO_COLLECTION(TableKey, Kiro::String, hardwareTable);
};

}  // namespace TrimoCapacity
