// The front-panel side of the fabric capacity monitor: the reactor that keeps one interface in its
// chip's two sums.
//
// allIntfsCapacity is the sum of intfSpeed over the chip's interfaces, and operIntfsCapacity that over
// those in operIntf. An interface joins operIntf when it is up, and leaves only when it is down or gone.
#pragma once

#include "platform/interface/EthPhyIntfStatus.h"
#include "platform/kiro/Reactor.h"

namespace Brontel {
class FapFabricCapacitySm;
}

namespace Brontel::Fabric {

class KiroEthPhyIntfStatus : public Kiro::Reactor<const Interface::EthPhyIntfStatus> {
 public:
  KiroEthPhyIntfStatus(FapFabricCapacitySm& sm, const Kiro::Ptr<Notifier>& status);

  KIRO_ATTRIBUTE(bool, initialized);

  void handleInitialized();
  void handleIntfOperState(const Bruvik::IntfId& intfId);
  void handleIntfSpeed(const Bruvik::IntfId& intfId);
  void doCleanupIntfOperState(const Bruvik::IntfId& intfId);

 private:
  FapFabricCapacitySm& sm_;
};

}  // namespace Brontel::Fabric
