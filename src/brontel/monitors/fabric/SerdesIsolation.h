// The reactors through which the fabric capacity monitor hears of isolated SERDES, at both ends of a link.
//
// A local SERDES is operational when its link is up and neither it nor its peer is isolated. Its peer is
// found through fruConfig, and the way back through peerSerdesMapping. A new or rebound reactor evaluates
// nothing; the end of a local chip's or of a peer slice's has every SERDES evaluated again.
#pragma once

#include "platform/isolation/IsolatedSerdes.h"
#include "platform/kiro/KeyedReactor.h"

namespace Brontel {
class FapFabricCapacitySm;
}

namespace Brontel::Fabric {

class KiroLocalIsolatedSerdes : public Kiro::Reactor<const Hardware::Zodo::ChipIsolatedSerdes> {
 public:
  KiroLocalIsolatedSerdes(FapFabricCapacitySm& sm, const Kiro::Ptr<Notifier>& chip);

  KIRO_ATTRIBUTE(bool, initialized);

  void handleInitialized() { initializedIs(true); }
  void handleLocalIsolatedSerdes(const Kiro::Name& fapName, Hardware::Zodo::SerdesId serdesId);
  void doCleanupLocalIsolatedSerdes(const Kiro::Name& fapName);

 private:
  FapFabricCapacitySm& sm_;
};

class KiroPeerIsolatedSliceSerdes : public Kiro::Reactor<const Hardware::Zodo::SliceIsolatedSerdes> {
 public:
  class KiroPeerIsolatedChipSerdes : public Kiro::Reactor<const Hardware::Zodo::ChipIsolatedSerdes> {
   public:
    KiroPeerIsolatedChipSerdes(KiroPeerIsolatedSliceSerdes& slice, const Kiro::Ptr<Notifier>& chip);

    void handlePeerIsolatedSerdes(const Kiro::Name& peerChip, Hardware::Zodo::SerdesId serdesId);

   private:
    KiroPeerIsolatedSliceSerdes& slice_;
  };

  KiroPeerIsolatedSliceSerdes(FapFabricCapacitySm& sm, const Kiro::Ptr<Notifier>& slice);

  KIRO_KEYED_INPUT(Kiro::Name, KiroPeerIsolatedChipSerdes, peerIsolatedChipSerdes, name);
  KIRO_ATTRIBUTE(bool, initialized);

  void handleInitialized();
  void disconnect() override;
  void handlePeerSliceIsolatedSerdes(const Kiro::Name& slice, const Kiro::Name& peerChip,
                                     Hardware::Zodo::SerdesId serdesId);
  void doCleanupPeerIsolatedSliceSerdes(const Kiro::Name& slice);

 private:
  FapFabricCapacitySm& sm_;
};

}  // namespace Brontel::Fabric
