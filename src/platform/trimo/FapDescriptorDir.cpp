/*
 * Picks a chip's counter descriptors by its revision, and registers the directory that holds them.
 */
#include "platform/trimo/FapDescriptorDir.h"

#include "platform/kiro/Reflect.h"

namespace ZodoCounters {

Kiro::Ptr<FapDescriptorDir> fapDescriptorDirFactory() { return Kiro::make<FapDescriptorDir>(); }

Kiro::Ptr<const Trimo::Counters::CounterDescriptorDir> descDirForFapRevision(
    const Kiro::Ptr<const FapDescriptorDir>& descriptors, const Hardware::Zodo::Status::PtrConst& status,
    Hardware::Zodo::FapId fapId) {
  const Hardware::Zodo::FapRevision revision = status->fapRevision(fapId);
  // The exact revision wins if it has an entry; otherwise the major revision alone is looked up,
  // so one entry can serve several steppings.
  return descriptors->descDir(descriptors->descDirHas(revision) ? revision : revision.fapRevMajorOnly());
}

KIRO_TYPE(FapDescriptorDir) {
  type.factory(fapDescriptorDirFactory);
  KIRO_REFLECT(descDir);
}

}  // namespace ZodoCounters
