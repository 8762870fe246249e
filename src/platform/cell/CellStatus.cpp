/*
 * Creates the status objects of a card, its chips and their fabric links, and registers their
 * types with the attributes that reflection can reach.
 */
#include "platform/cell/CellStatus.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::Cell {

Kiro::Ptr<SerdesStatus> serdesStatusFactory(SerdesId serdesId) { return Kiro::make<SerdesStatus>(serdesId); }
Kiro::Ptr<FapStatus> fapStatusFactory(const Kiro::Name& name, FapType fapType) {
  return Kiro::make<FapStatus>(name, fapType);
}
Kiro::Ptr<CellStatus> cellStatusFactory() { return Kiro::make<CellStatus>(); }

KIRO_TYPE(FabricCapacityMonitorEvent) {}
// The id is read-only and is the key under which ChipStatus holds the object, so the factory must
// take it at creation.
KIRO_TYPE(SerdesStatus) {
  type.factory(serdesStatusFactory);
  KIRO_REFLECT(serdesId, linkUp, connected);
}
// The link collection is listed on this base, while FapStatus below lists only the members that it
// adds.
KIRO_TYPE(ChipStatus) { KIRO_REFLECT(fabricSerdesStatus); }
KIRO_TYPE(FapStatus) {
  type.factory(fapStatusFactory);
  KIRO_REFLECT(fapType, serdesBitRate, operationalSerdes, connectedSerdes, lastOperationalFabricCapacity,
               lastOperationalFapCapacity, lastFullFapCapacity, lastFullFabricCapacity,
               lastFabricCapacityMonitorEvent, lastFabricCapacityMonitorEventTime);
}
KIRO_TYPE(CellStatus) {
  type.factory(cellStatusFactory);
  KIRO_REFLECT(fapStatus);
}

}  // namespace Hardware::Zodo::Cell
