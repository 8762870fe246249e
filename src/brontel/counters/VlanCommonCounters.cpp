/*
 * Makes the table of per-VLAN counts and registers the table, its entries and their keys for
 * reflection.
 */
#include "brontel/counters/VlanCommonCounters.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::String VlanCommonCounterEntry::plumoString() const {
  return Kiro::concat("[ ", key_, ", packets: ", packets_, ", octets: ", octets_, " ]");
}

Kiro::Ptr<VlanCommonCountersDir> vlanCommonCountersDirFactory(const Kiro::Name& name) {
  return Kiro::make<VlanCommonCountersDir>(name);
}

KIRO_TYPE(VlanCommonCountersDir) {
  type.factory(vlanCommonCountersDirFactory);
  KIRO_REFLECT_PLUMO_COLLECTION(counter);
}
// The registered constructor takes the key alone, so packets and octets are not its arguments.
KIRO_TYPE(VlanCommonCounterEntry) {
  type.constructor<VlanCommonCounterKey>();
  KIRO_REFLECT(plumoString);
}
// The key reflects its hash, whereas hash() on an entry throws.
KIRO_TYPE(VlanCommonCounterKey) { KIRO_REFLECT(hash); }

}  // namespace Hardware::Zodo
