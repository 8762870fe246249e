/*
 * Makes named ACL count tables and registers them for reflection, with their counts and the
 * control that sizes them.
 */
#include "platform/counters/AclCountersMem.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

AclCountersMem::Ptr aclCountersMemFactory(const Kiro::Name& name) { return Kiro::make<AclCountersMem>(name); }

KIRO_TYPE(AclCounter) {}
KIRO_TYPE(AclCountersMem) {
  type.factory(aclCountersMemFactory);
  KIRO_REFLECT(aclCounter, aclCounterControl);
}

}  // namespace Hardware::Zodo
