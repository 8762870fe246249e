// The base of whatever fills a TableCapacity on a clock. It knows no chip, and never arms the clock.
#pragma once

#include "platform/capacity/TableCapacity.h"
#include "platform/kiro/Clock.h"

namespace Hardware::Capacity {

class CapacityHelperSm : public Kiro::PtrInterface {
 public:
  CapacityHelperSm(const Kiro::Ptr<TrimoCapacity::TableCapacity>& capacityStatus,
                   const Kiro::Ptr<const Kiro::Clock>& clock);

  KIRO_READ_ONLY(Kiro::Ptr<TrimoCapacity::TableCapacity>, capacityStatus);
  KIRO_INPUT_AS(Kiro::Clock::NotifieeConst, clock);
  KIRO_ATTRIBUTE(Kiro::Seconds, pollingInterval, 10.0);
  KIRO_READ_ONLY(bool, initialized);
  void initializedIs(bool initialized);

  // What the hooks below write the table with.
  virtual void updateCapacityEntry(const TrimoCapacity::TableKey& key, U32 used, U32 free, U32 committed,
                                   U32 max);
  virtual void initCapacityTableFeature(const Kiro::String& feature, const Kiro::String& tableName,
                                        const Kiro::String& table);

  virtual void initCapacityTableFeatureMaps() {}
  virtual void updateCapacityTable() {}
  virtual void updateHwResourceUtilization() {}
  virtual void handleClock() {}
  virtual void handleInitialized() {}
  virtual void handleInitializedChanged() {}
};

}  // namespace Hardware::Capacity
