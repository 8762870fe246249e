// One chip's ACL counts in a shared table, by offset. Welk.h has the guarantees.
#pragma once

#include "platform/kiro/Value.h"
#include "platform/shmem/Welk.h"

namespace Hardware::Zodo {

// Wraps one raw 64-bit count, so that the table's accessors deal in a value type.
class AclCounter : public Kiro::Value<AclCounter> {
 public:
  KIRO_VALUE(AclCounter, (U64, count));
};

// Gives the table's raw counts a typed face: reads wrap a count and writes unwrap it.
class AclCountersMem : public KiroWelk::Table {
 public:
  using Ptr = Kiro::Ptr<AclCountersMem>;

  explicit AclCountersMem(Kiro::Name name) : Table(std::move(name), "aclCounter") {}

  AclCounter aclCounter(U32 offset) const { return AclCounter(count(offset)); }
  // Offsets start at 0, so with 4 counters offset 3 exists and 4 does not.
  bool aclCounterHas(U32 offset) const { return offset < aclCounters(); }
  U32 aclCounters() const { return control()->size(); }
  void aclCounterIs(U32 offset, AclCounter counter) { countIs(offset, counter.count()); }
  const Kiro::Ptr<KiroWelk::CollectionControl>& aclCounterControl() const { return control(); }
};

AclCountersMem::Ptr aclCountersMemFactory(const Kiro::Name& name);

}  // namespace Hardware::Zodo
