/*
 * Registers the counter records for reflection, where only the source list is given a factory, one
 * that makes it behind a pointer, while the other types register attributes at most.
 */
#include "brontel/counters/model/CrpsRecords.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

auto CrpsCounters::crpsSourceListFactory() -> Kiro::Ptr<CrpsSourceList> {
  return Kiro::make<CrpsSourceList>();
}

KIRO_TYPE(CrpsCounters::CrpsSourceList) {
  type.factory(CrpsCounters::crpsSourceListFactory);
  KIRO_REFLECT(crpsSource);
}
KIRO_TYPE(CrpsCounters::CrpsSourceInfo) { KIRO_REFLECT(countersPerEntry, counterResolution); }
KIRO_TYPE(CrpsCounters::FapAndCrpsSource) { KIRO_REFLECT(sourceType, sourceId); }
KIRO_TYPE(CrpsCounters::SchanAddressInfo) {}
KIRO_TYPE(CrpsCounters::EngineDbBankIndex) {}

}  // namespace Hardware::Zodo
