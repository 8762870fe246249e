// A chip's debug counters, which one process publishes and others read in place.
//
//   const auto table = fapDebugCountersTableFactory("fap00");
//   table->parentIs(directory);
//   table->debugCounterIs({DebugCounterKey(iqm0EnqueueByteCnt), 7});
#pragma once

#include "platform/kiro/Value.h"
#include "platform/shmem/PlumoTable.h"

namespace Hardware::Zodo {

KIRO_ENUM(DebugCounterEnum, unusedCnt, iqm0EnqueueByteCnt, iqm1EnqueueByteCnt, iqm0DiscardedByteCnt,
          iqm1DiscardedByteCnt);

// Keys are ordered by this, as signed numbers.
constexpr bool operator<(DebugCounterEnum left, DebugCounterEnum right) { return S32(left) < S32(right); }

class DebugCounterKey : public Kiro::Value<DebugCounterKey> {
 public:
  KIRO_VALUE(DebugCounterKey, (DebugCounterEnum, counterEnum));
};

class DebugCounter : public Kiro::Value<DebugCounter> {
 public:
  KIRO_VALUE(DebugCounter, (DebugCounterKey, key), (U64, count));
  explicit DebugCounter(DebugCounterKey key) : key_(key) {}

  U32 hash(U32 = 0) const { Kiro::throwUnhashable(typeid(*this)); }
};

class FapDebugCountersTable : public KiroPlumo::Table<DebugCounter> {
 public:
  KIRO_PLUMO_COLLECTION(FapDebugCountersTable, debugCounter);
};

Kiro::Ptr<FapDebugCountersTable> fapDebugCountersTableFactory(const Kiro::Name& name);

}  // namespace Hardware::Zodo
