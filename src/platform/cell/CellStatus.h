// The chips of one card, with the state of their fabric links and what these can carry.
//
//   cell->fapStatus("Fap0")->fabricSerdesStatus(SerdesId(2))->linkUpIs(true);
#pragma once

#include "platform/chip/FapRevision.h"
#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"
#include "platform/serdes/SerdesId.h"

namespace Hardware::Zodo::Cell {

KIRO_ENUM(FabricCapacityMonitorEvent, noCapacityEvent_, capacityAboveThreshold_, capacityBelowThreshold_);

class SerdesStatus : public Kiro::PtrInterface {
 public:
  explicit SerdesStatus(SerdesId serdesId) : serdesId_(serdesId) {}

  KIRO_READ_ONLY(SerdesId, serdesId);
  KIRO_ATTRIBUTE(bool, linkUp);
  // Wired to a peer, whether or not the link is up.
  KIRO_ATTRIBUTE(bool, connected);
};

class ChipStatus : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_OBJECTS(SerdesId, Kiro::Ptr<SerdesStatus>, fabricSerdesStatus, serdesId, Kiro::Order::key);
};

class FapStatus : public ChipStatus {
 public:
  FapStatus(Kiro::Name name, FapType fapType) : ChipStatus(std::move(name)), fapType_(fapType) {}

  KIRO_READ_ONLY(FapType, fapType);

  // The rest is written by the fabric capacity monitor. The rate is in Mbps, the capacities in Gbps.
  KIRO_ATTRIBUTE(float, serdesBitRate);
  KIRO_COLLECTION(SerdesId, bool, operationalSerdes);
  KIRO_COLLECTION(SerdesId, bool, connectedSerdes);
  KIRO_ATTRIBUTE(U32, lastOperationalFabricCapacity);
  KIRO_ATTRIBUTE(U32, lastOperationalFapCapacity);
  KIRO_ATTRIBUTE(U32, lastFullFapCapacity);
  KIRO_ATTRIBUTE(U32, lastFullFabricCapacity);
  KIRO_ATTRIBUTE(FabricCapacityMonitorEvent, lastFabricCapacityMonitorEvent);
  KIRO_ATTRIBUTE(Kiro::Seconds, lastFabricCapacityMonitorEventTime);
};

class CellStatus : public Kiro::PtrInterface {
 public:
  KIRO_OBJECTS(Kiro::Name, Kiro::Ptr<FapStatus>, fapStatus, name, Kiro::Order::key);
};

Kiro::Ptr<SerdesStatus> serdesStatusFactory(SerdesId serdesId);
Kiro::Ptr<FapStatus> fapStatusFactory(const Kiro::Name& name, FapType fapType);
Kiro::Ptr<CellStatus> cellStatusFactory();

}  // namespace Hardware::Zodo::Cell
