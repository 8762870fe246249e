// The reactors through which the fabric capacity monitor follows the fabric links: one for each chip,
// and under it one for each SERDES.
//
// A card whose fabric can carry its whole front panel reports lost links through the threshold. One that
// cannot would always be below it, so it reports each failed link instead, from the third on.
#pragma once

#include "platform/cell/CellStatus.h"
#include "platform/kiro/KeyedReactor.h"

namespace Brontel {
class FapFabricCapacitySm;
}

namespace Brontel::Fabric {

class KiroChipStatus : public Kiro::Reactor<Hardware::Zodo::Cell::FapStatus> {
 public:
  class KiroSerdesStatus : public Kiro::Reactor<Hardware::Zodo::Cell::SerdesStatus> {
   public:
    KiroSerdesStatus(KiroChipStatus& chip, const Kiro::Ptr<Notifier>& status);

    void handleSerdesLinkUp(Hardware::Zodo::SerdesId serdesId);

   private:
    KiroChipStatus& chip_;
  };

  KiroChipStatus(FapFabricCapacitySm& sm, const Kiro::Ptr<Notifier>& status);

  Kiro::Name name() const { return get() ? get()->name() : Kiro::Name(); }
  KIRO_KEYED_INPUT(Hardware::Zodo::SerdesId, KiroSerdesStatus, serdesStatus, serdesId);
  KIRO_ATTRIBUTE(bool, initialized);

  void handleInitialized();
  void disconnect() override;
  // Withdraws all of the chip's operational SERDES.
  void doCleanupSerdesLinkUp(const Kiro::Name& name);

 private:
  FapFabricCapacitySm& sm_;
};

}  // namespace Brontel::Fabric
