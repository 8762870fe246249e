/*
 * Registers the interface status types with reflection and supplies their factories, which C++
 * callers and reflection share. An interface needs its id from the start, while a directory begins
 * empty and is filled through intfStatusIs().
 */
#include "platform/interface/EthPhyIntfStatus.h"

#include "platform/kiro/Reflect.h"

namespace Interface {

Kiro::Ptr<EthPhyIntfStatus> ethPhyIntfStatusFactory(const Bruvik::IntfId& intfId) {
  return Kiro::make<EthPhyIntfStatus>(intfId);
}
Kiro::Ptr<EthPhyIntfStatusDir> ethPhyIntfStatusDirFactory() { return Kiro::make<EthPhyIntfStatusDir>(); }

KIRO_TYPE(IntfOperStatus) {}
KIRO_TYPE(EthSpeed) {}
KIRO_TYPE(EthPhyIntfStatus) {
  type.factory(ethPhyIntfStatusFactory);
  KIRO_REFLECT(intfId, operStatus, speed);
}
KIRO_TYPE(EthPhyIntfStatusDir) {
  type.factory(ethPhyIntfStatusDirFactory);
  KIRO_REFLECT(intfStatus);
}

}  // namespace Interface
