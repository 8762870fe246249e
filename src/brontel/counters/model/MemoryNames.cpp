// The names of the segments and tables that hold counters. Other processes build the same names.
#include "brontel/counters/model/CrpsRecords.h"
#include "platform/kiro/Assert.h"

namespace Hardware::Zodo {
namespace {

// Current and snapshot segments of a source share this suffix and differ only in their prefix.
Kiro::String shmemSuffix(const CrpsCounters::FapAndCrpsSource& key) {
  return Kiro::format(CrpsCounters::shmemSuffixFormatStr(), key.fapId(), key.sourceType(), key.sourceId());
}

Kiro::String tableNameFor(const char* operation, CrpsCounters::CountersTableType type, FapId fapId,
                          const Kiro::String& name) {
  // Without this check the choice below would quietly treat an unknown type as a snapshot.
  KIRO_VERIFY_AS(type == CrpsCounters::current || type == CrpsCounters::snapshot, "false", operation,
                 " invalid counters table type ", type);
  const Kiro::String prefix = type == CrpsCounters::current ? CrpsCounters::currentTablePrefix()
                                                            : CrpsCounters::snapshotTablePrefix();
  return Kiro::format(CrpsCounters::tableFormatStr(), prefix, fapId, name);
}

}  // namespace

Kiro::String CrpsCounters::slotFifoDmaName(const Kiro::String& slotName) {
  return slotName + '-' + fifoDmaName();
}

// The dash is added here because table names use the bare prefix and leave separators to their
// format string.
Kiro::String CrpsCounters::currentShmemPrefix() { return currentTablePrefix() + '-'; }
Kiro::String CrpsCounters::snapshotShmemPrefix() { return snapshotTablePrefix() + '-'; }

Kiro::String CrpsCounters::counterShmemName(const FapAndCrpsSource& key) {
  return currentShmemPrefix() + shmemSuffix(key);
}

Kiro::String CrpsCounters::snapshotShmemName(const FapAndCrpsSource& key) {
  return snapshotShmemPrefix() + shmemSuffix(key);
}

// Keyed by FIFO, where the counter segments are keyed by source.
Kiro::String CrpsCounters::indexMapShmemName(FapId fapId, U16 fifo) {
  return indexShmemPrefix() + Kiro::format(indexShmemSuffixFormatStr(), fapId, fifo);
}

// Gives the same name as counterTableNameFromTableName does for the feature's string value, so a
// caller holding just the string finds the same table. The __func__ argument makes a failed check
// name the method that was called.
Kiro::String CrpsCounters::counterTableName(CountersTableType type, FapId fapId, FeatureId featureId) {
  return tableNameFor(__func__, type, fapId, FlexCounters::stringValue(featureId));
}

Kiro::String CrpsCounters::counterTableNameFromTableName(CountersTableType type, FapId fapId,
                                                         const Kiro::String& tableName) {
  return tableNameFor(__func__, type, fapId, tableName);
}

}  // namespace Hardware::Zodo
