/*
 * Ties the clock to the handleClock hook and passes what the hooks report on to the shared
 * TableCapacity. Derived classes supply the hooks, which do nothing here.
 */
#include "platform/capacity/CapacityHelperSm.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Capacity {

CapacityHelperSm::CapacityHelperSm(const Kiro::Ptr<TrimoCapacity::TableCapacity>& capacityStatus,
                                   const Kiro::Ptr<const Kiro::Clock>& clock)
    : capacityStatus_(capacityStatus), clock_(*this, clock) {
  // The hook is virtual, so the pointer reaches a derived class's override.
  clock_.onTime(&CapacityHelperSm::handleClock);
}

// The new value is stored before the hook runs, so the hook reads it from initialized(). Setting
// the same value again calls nothing.
void CapacityHelperSm::initializedIs(bool initialized) {
  if (std::exchange(initialized_, initialized) != initialized) handleInitializedChanged();
}

void CapacityHelperSm::updateCapacityEntry(const TrimoCapacity::TableKey& key, U32 used, U32 free,
                                           U32 committed, U32 max) {
  // The braces fill TableUsage by position, so the order must stay used, free, committed, max.
  capacityStatus_->entryIs(key, {used, free, committed, max});
}

void CapacityHelperSm::initCapacityTableFeature(const Kiro::String& feature, const Kiro::String& tableName,
                                                const Kiro::String& table) {
  // The key takes the table name before the feature, the reverse of the parameters; the empty chip
  // makes the entry stand for every chip.
  capacityStatus_->hardwareTableIs({tableName, feature, ""}, table);
}

KIRO_TYPE(CapacityHelperSm) {
  KIRO_REFLECT(capacityStatus, clock, pollingInterval, initialized, updateCapacityEntry,
               initCapacityTableFeature, initCapacityTableFeatureMaps, updateCapacityTable,
               updateHwResourceUtilization, handleClock, handleInitialized, handleInitializedChanged);
}

}  // namespace Hardware::Capacity
