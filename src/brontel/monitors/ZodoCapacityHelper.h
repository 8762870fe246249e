// Polls an agent's table capacity while the port map is valid, and tells it of chips that have gone.
//
//   class RouteCapacity : public Hardware::Capacity::CapacityHelper {
//     void updateCapacityTable() override { updateCapacityEntry(key, used, free, committed, max); }
//     void handleFapRemoved(const Kiro::String& fapName) override { ... }
//   };
//
// Polling starts when the agent calls handleInitialized(). No status is as good as an invalid port map.
#pragma once

#include "platform/capacity/CapacityHelperSm.h"
#include "platform/chip/Status.h"
#include "platform/kiro/Constants.h"

namespace Hardware::Capacity {

class CapacityHelper : public CapacityHelperSm {
 public:
  CapacityHelper(const Kiro::Ptr<TrimoCapacity::TableCapacity>& capacityStatus,
                 const Kiro::Ptr<const Kiro::Clock>& clock, const Zodo::Status::PtrConst& zodoSystemStatus);
  static Kiro::Ptr<CapacityHelper> CapacityHelperIs(
      const Kiro::Ptr<TrimoCapacity::TableCapacity>& capacityStatus,
      const Kiro::Ptr<const Kiro::Clock>& clock, const Zodo::Status::PtrConst& zodoSystemStatus);

  KIRO_INPUT(const Zodo::Status, zodoSystemStatus);

  void handleClock() override;
  void handleInitialized() override;
  virtual void handlePortMapVersion();
  // Every subclass overrides it. A chip has gone when the status has a name for its number but no
  // number for that name; it is reported at every version for as long as that lasts.
  virtual void handleFapRemoved(const Kiro::String& fapName);

 private:
  bool portMapValid() const { return zodoSystemStatus_ && zodoSystemStatus_->portMapValid(); }
  void schedulePoll() { clock_.timeMinIs(Kiro::System::currentTime() + pollingInterval_); }
};

// The names under which agents publish the tables that they share, and the features in them.
class CapacitySharedTableNames : public Kiro::Holder<CapacitySharedTableNames> {
 public:
  using Holder::Holder;
  KIRO_CONSTANTS((Kiro::String, lem, "LEM"), (Kiro::String, lemRoutes, "Routing"));
};

class CapacitySharedFeatureStrs : public Kiro::Holder<CapacitySharedFeatureStrs> {
 public:
  using Holder::Holder;
  KIRO_CONSTANTS((Kiro::String, none, ""), (Kiro::String, mac, "MAC"), (Kiro::String, v4Hosts, "V4Hosts"),
                 (Kiro::String, v6Hosts, "V6Hosts"), (Kiro::String, v4Routes, "V4Routes"),
                 (Kiro::String, v6Routes, "V6Routes"), (Kiro::String, v4Mroutes, "V4Mroutes"),
                 (Kiro::String, v6Mroutes, "V6Mroutes"), (Kiro::String, mpls, "Mpls"));
};

class BankUsageStats : public Kiro::Value<BankUsageStats> {
 public:
  KIRO_VALUE(BankUsageStats, (U32, committed), (U32, available));
};

}  // namespace Hardware::Capacity
