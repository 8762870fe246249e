// A line card wired to its fabric: the nine inputs of a fabric capacity monitor, filled consistently.
//
//   Sim::FabricCard card({.faps = 2, .links = 12, .ports = 4});
//   const auto monitor = card.monitor();
//   card.link(0, 3)->linkUpIs(false);
//
// Everything starts connected and up, the ports at 100 Gbps, and logging is on with a threshold of 50.
// Link l of "Fap<f>" ends at SERDES 100 + f of fabric element l, "Fe<l>". Each pair of these is on a
// card of its own, whose slot and slice are both named "Fabric<l / 2>".
#pragma once

#include "brontel/monitors/fabric/FapFabricCapacitySm.h"

namespace Sim {

struct FabricCard {
  struct Shape {
    U32 faps = 1;
    U32 links = 12;  // of each chip
    U32 ports = 4;   // of each chip, "Ethernet<f>/<p>"
    Hardware::Zodo::FapType fapType = Hardware::Zodo::fapTypeJericho2_;
  };

  explicit FabricCard(Shape shape);

  Kiro::Ptr<Brontel::FapFabricCapacitySm> monitor() const;

  static Kiro::Name fapName(U32 fap) { return Kiro::concat("Fap", fap); }
  static Bruvik::IntfId intfId(U32 fap, U32 port) {
    return Bruvik::IntfId(Kiro::concat("Ethernet", fap, '/', port));
  }

  Kiro::Ptr<Hardware::Zodo::Cell::FapStatus> fap(U32 fap) const { return cell->fapStatus(fapName(fap)); }
  Kiro::Ptr<Hardware::Zodo::Cell::SerdesStatus> link(U32 fap, U32 link) const;
  Kiro::Ptr<Interface::EthPhyIntfStatus> port(U32 fap, U32 port) const {
    return interfaces->intfStatus(intfId(fap, port));
  }

  // Each publishes a new status object, in place of any that is there.
  void linkIs(U32 fap, U32 link, bool up) const;
  void portIs(U32 fap, U32 port, Interface::IntfOperStatus operStatus, Interface::EthSpeed speed) const;

  void isolatedIs(U32 fap, U32 link, bool isolated) const;
  void peerIsolatedIs(U32 fap, U32 link, bool isolated) const;

  Kiro::Ptr<Interface::EthPhyIntfStatusDir> interfaces = Interface::ethPhyIntfStatusDirFactory();
  Kiro::Ptr<Hardware::Zodo::Cell::FruConfig> fru = Hardware::Zodo::Cell::fruConfigFactory();
  Kiro::Ptr<Hardware::Zodo::Cell::CellStatus> cell = Hardware::Zodo::Cell::cellStatusFactory();
  Kiro::Ptr<Hardware::Zodo::SliceIsolatedSerdes> localIsolation =
      Hardware::Zodo::sliceIsolatedSerdesFactory("Linecard");
  Kiro::Ptr<Hardware::Zodo::SystemIsolatedSerdes> systemIsolation =
      Hardware::Zodo::systemIsolatedSerdesFactory();
  Kiro::Ptr<Hardware::Zodo::PeerSerdesMapping> peerMapping = Hardware::Zodo::peerSerdesMappingFactory();
  Kiro::Ptr<Hardware::Zodo::CliConfig> config = Hardware::Zodo::cliConfigFactory();
  Kiro::Ptr<Hardware::Zodo::Status> status = Hardware::Zodo::statusFactory();
  Kiro::Ptr<Power::SoftwareFuse> fuse = Power::softwareFuseFactory();
};

}  // namespace Sim
