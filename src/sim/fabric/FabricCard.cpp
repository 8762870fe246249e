/*
 * Fills the inputs of a fabric capacity monitor so that both ends of a link tell the same story.
 * The fabric cards are entered first, two elements at a time, and then each Fap with its links and
 * ports. Names and SERDES numbers come from the small functions at the top, which the later
 * setters use too, so a change there moves both together. The monitor is given pointers to the
 * card's own objects.
 */
#include "sim/fabric/FabricCard.h"

namespace Sim {

using namespace Hardware::Zodo;

namespace {

constexpr U32 fesPerCard = 2;

Kiro::Name feName(U32 fe) { return Kiro::concat("Fe", fe); }
// Integer division pairs the elements: 4 and 5 both give "Fabric2".
Kiro::Name fabricCardName(U32 fe) { return Kiro::concat("Fabric", fe / fesPerCard); }
SerdesId feSerdes(U32 fap) { return SerdesId(100 + fap); }

void addFabricCard(FabricCard& card, U32 firstFe) {
  const auto slice = sliceIsolatedSerdesFactory(fabricCardName(firstFe));
  for (U32 fe = firstFe; fe < firstFe + fesPerCard; ++fe) {
    slice->chipIsolatedSerdesIs(chipIsolatedSerdesFactory(feName(fe)));
    card.status->feNameIs(FeId(fe), feName(fe));
    card.status->feNameToIdIs(feName(fe), FeId(fe));
  }
  card.systemIsolation->sliceIsolatedSerdesIs(slice);
  card.status->slotInfoIs(slice->name(), SlotInfo(FeId(firstFe), fesPerCard - 1));
}

void addFap(FabricCard& card, U32 fap, const FabricCard::Shape& shape) {
  const Kiro::Name name = card.fapName(fap);
  card.status->fapNameIs(FapId(fap), name);
  // linkIs() looks this entry up by name, so it has to exist before the loop over the links.
  card.cell->fapStatusIs(Cell::fapStatusFactory(name, shape.fapType));
  card.localIsolation->chipIsolatedSerdesIs(chipIsolatedSerdesFactory(name));
  for (U32 link = 0; link < shape.links; ++link) {
    const auto wiring = card.fru->fapConfigIs(name)->fabricSerdesConfigIs(SerdesId(link));
    wiring->peerChipNameIs(feName(link));
    wiring->peerSerdesIdIs(feSerdes(fap));
    // The same link seen from the far end: SERDES 101 of Fe3 leads back to link 3 of Fap1.
    card.peerMapping->serdesMappingIs(feName(link))
        ->serdesIs(feSerdes(fap), ChipSerdes(name, SerdesId(link)));
    card.linkIs(fap, link, true);
  }
  for (U32 port = 0; port < shape.ports; ++port) {
    // Numbers run on from chip to chip without overlap: with 4 ports each, port 2 of Fap1 is 6.
    const SystemPhyPortId spid(fap * shape.ports + port);
    card.status->intfToSpidIs(card.intfId(fap, port), spid);
    card.status->portMapIs(spid, PortMap(FapId(fap), FapPortId(port)));
    card.portIs(fap, port, Interface::operStatusUp_, Interface::ethSpeed100G_);
  }
}

}  // namespace

FabricCard::FabricCard(Shape shape) {
  config->fabricCapacityLogEnabledIs(true);
  config->fabricCapacityThresholdIs(50);
  status->fabricCapacityEventsEnabledIs(true);
  status->systemFapTypeIs(shape.fapType);
  // An odd number of links still gets whole cards: 5 links make cards for elements 0, 2 and 4, and
  // so Fe5 exists with no link to it.
  for (U32 fe = 0; fe < shape.links; fe += fesPerCard) addFabricCard(*this, fe);
  for (U32 fap = 0; fap < shape.faps; ++fap) addFap(*this, fap, shape);
}

Kiro::Ptr<Brontel::FapFabricCapacitySm> FabricCard::monitor() const {
  return Brontel::fapFabricCapacitySmFactory(interfaces, fru, cell, localIsolation, systemIsolation,
                                             peerMapping, config, status, fuse);
}

Kiro::Ptr<Cell::SerdesStatus> FabricCard::link(U32 fap, U32 link) const {
  return this->fap(fap)->fabricSerdesStatus(SerdesId(link));
}

void FabricCard::linkIs(U32 fap, U32 link, bool up) const {
  const auto serdes = Cell::serdesStatusFactory(SerdesId(link));
  serdes->connectedIs(true);
  serdes->linkUpIs(up);
  this->fap(fap)->fabricSerdesStatusIs(serdes);
}

void FabricCard::portIs(U32 fap, U32 port, Interface::IntfOperStatus operStatus,
                        Interface::EthSpeed speed) const {
  const auto intf = Interface::ethPhyIntfStatusFactory(intfId(fap, port));
  intf->operStatusIs(operStatus);
  intf->speedIs(speed);
  interfaces->intfStatusIs(intf);
}

void FabricCard::isolatedIs(U32 fap, U32 link, bool isolated) const {
  localIsolation->chipIsolatedSerdes(fapName(fap))->isolatedSerdesIs(SerdesId(link), isolated);
}

void FabricCard::peerIsolatedIs(U32 fap, U32 link, bool isolated) const {
  // Link l ends at element l, so the link number finds both the slice and the chip; the SERDES
  // there depends on the Fap alone.
  const auto slice = systemIsolation->sliceIsolatedSerdes(fabricCardName(link));
  slice->chipIsolatedSerdes(feName(link))->isolatedSerdesIs(feSerdes(fap), isolated);
}

}  // namespace Sim
