#include "brontel/monitors/ZodoCapacityHelper.h"

#include <optional>

#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Capacity {
namespace {

constinit Kiro::TraceHandle traceHandle("ZodoCapacityHelper");

std::optional<Zodo::FapId> firstRemovedFap(const Zodo::Status& status, U32 lowest) {
  for (const auto& [fapId, name] : status.fapNameEntries()) {
    if (fapId.value() >= lowest && status.fapNameToId(name).isNull()) return fapId;
  }
  return std::nullopt;
}

}  // namespace

CapacityHelper::CapacityHelper(const Kiro::Ptr<TrimoCapacity::TableCapacity>& capacityStatus,
                               const Kiro::Ptr<const Kiro::Clock>& clock,
                               const Zodo::Status::PtrConst& zodoSystemStatus)
    : CapacityHelperSm(capacityStatus, clock), zodoSystemStatus_(*this, zodoSystemStatus) {
  zodoSystemStatus_.on(&Zodo::Status::portMapVersionAttr, &CapacityHelper::handlePortMapVersion)
      .onAttach(&CapacityHelper::handlePortMapVersion);
}

Kiro::Ptr<CapacityHelper> CapacityHelper::CapacityHelperIs(
    const Kiro::Ptr<TrimoCapacity::TableCapacity>& capacityStatus, const Kiro::Ptr<const Kiro::Clock>& clock,
    const Zodo::Status::PtrConst& zodoSystemStatus) {
  return Kiro::make<CapacityHelper>(capacityStatus, clock, zodoSystemStatus);
}

void CapacityHelper::handleClock() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "handleClock");
  clock_.timeMinIs(Kiro::endOfTime);
  if (portMapValid()) {
    updateCapacityTable();
    updateHwResourceUtilization();
  }
  schedulePoll();
}

void CapacityHelper::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "handleInitialized");
  initializedIs(true);
  initCapacityTableFeatureMaps();
  schedulePoll();
}

void CapacityHelper::handlePortMapVersion() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "handlePortMapVersion");
  if (!portMapValid()) return;

  // The search starts afresh after each hook, because a walk would miss the chips that the hook adds.
  const Zodo::Status::PtrConst status = zodoSystemStatus();
  for (auto fapId = firstRemovedFap(*status, 0); fapId && status == zodoSystemStatus();
       fapId = firstRemovedFap(*status, fapId->value() + 1)) {
    const Kiro::String fapName = status->fapName(*fapId);
    KIRO_TRACE(traceHandle, 2, " Removed fap::fapName: ", fapName);
    handleFapRemoved(fapName);
  }
}

void CapacityHelper::handleFapRemoved(const Kiro::String&) { KIRO_FAIL("0"); }

KIRO_TYPE(CapacitySharedTableNames) {}
KIRO_TYPE(CapacityHelper) {
  type.factory(CapacityHelper::CapacityHelperIs);
  KIRO_REFLECT(zodoSystemStatus, handlePortMapVersion, handleFapRemoved);
}
KIRO_TYPE(BankUsageStats) {}
KIRO_TYPE(CapacitySharedFeatureStrs) {}

}  // namespace Hardware::Capacity
