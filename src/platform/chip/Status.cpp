/*
 * Answers questions about chips from a Status, and registers it and its value types for
 * reflection. The lookups take a null status as one that lists nothing.
 */
#include "platform/chip/Status.h"

#include <algorithm>

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<Status> statusFactory() { return Kiro::make<Status>(); }

U32 maxForFapRevMajors(const Status::PtrConst& status, FapType family,
                       const std::function<U32(FapRevMajor)>& function) {
  // Held, as `function` may let go of the caller's status, and the walk would end with it.
  const Status::PtrConst held = status;
  if (!held) return 0;
  U32 largest = 0;
  for (const auto& [major, fapType] : held->supportedFapRevMajorEntries()) {
    // The unknown family matches every entry. If nothing matches, `function` is not called and the
    // result stays 0.
    if (family == fapTypeUnknown_ || family == fapType) largest = std::max(largest, function(major));
  }
  return largest;
}

SystemTcamId fapLocalCoreIdToSystemTcamId(const Status::PtrConst& status, FapId fapId, LocalCoreId coreId) {
  // The core must lie below the chip's own count, so core 1 of a one-core chip gives null.
  if (!status || coreId.isNull() || coreId.value() >= status->fapNumCores(fapId)) return {};
  const U32 number = fapId.value() * coreIdsPerFap + coreId.value();
  // A product beyond the id's range gives null too, so no number is cut down to another core's.
  return number <= SystemTcamId::max() ? SystemTcamId(number) : SystemTcamId();
}

Kiro::String fapNameToLinecardName(const Kiro::String& fapName) {
  const size_t slash = fapName.find('/');
  if (slash == fapName.npos) return "FixedSystem";
  const std::string_view head(fapName.data(), slash);
  // Takes the digits just before the first slash. For "3/1" the search finds no other character
  // and returns npos, which wraps to 0 when 1 is added, giving "Linecard3".
  return Kiro::concat("Linecard", head.substr(head.find_last_not_of("0123456789") + 1));
}

KIRO_TYPE(CardKind) {}
KIRO_TYPE(CardInfo) {}
KIRO_TYPE(SlotInfo) {}
KIRO_TYPE(PortMap) {}
KIRO_TYPE(CoreMap) {}
KIRO_TYPE(Status) {
  type.factory(statusFactory);
  KIRO_REFLECT(numFaps, fapRevision, fapType, fapNumCores, fapName, fapNameToId, fapmaskForRevision,
               supportedFapRevMajor, systemFapType, coreIdToFapId, systemCoreIdToLocalCoreId, feName,
               feNameToId, cardInfo, slotInfo, fabricCapacityEventsEnabled, intfToSpid, portMap, coreMap,
               portMapValid, portMapVersion, forceJerichoEedbCoding, minEgressRaclLabel, maxEgressRaclLabel);
}

}  // namespace Hardware::Zodo
