// Per-VLAN packet and byte counts, which one process publishes and others read in place.
//
//   const auto table = vlanCommonCountersDirFactory("vlanCounters");
//   table->parentIs(directory);
//   table->counterIs({{Bridging::VlanId(10), true}, 5, 640});
#pragma once

#include "platform/bridging/VlanId.h"
#include "platform/shmem/PlumoTable.h"

namespace Hardware::Zodo {

class VlanCommonCounterKey : public Kiro::Value<VlanCommonCounterKey> {
 public:
  KIRO_VALUE(VlanCommonCounterKey, (Bridging::VlanId, vlanId), (bool, egressPkt));
};

class VlanCommonCounterEntry : public Kiro::Value<VlanCommonCounterEntry> {
 public:
  KIRO_VALUE(VlanCommonCounterEntry, (VlanCommonCounterKey, key), (U64, packets), (U64, octets));
  explicit VlanCommonCounterEntry(VlanCommonCounterKey key) : key_(key) {}

  Kiro::String plumoString() const;
  U32 hash(U32 = 0) const { Kiro::throwUnhashable(typeid(*this)); }
};

class VlanCommonCountersDir : public KiroPlumo::Table<VlanCommonCounterEntry> {
 public:
  KIRO_PLUMO_COLLECTION(VlanCommonCountersDir, counter);
};

Kiro::Ptr<VlanCommonCountersDir> vlanCommonCountersDirFactory(const Kiro::Name& name);

}  // namespace Hardware::Zodo
