// How a card is wired: the peer of each fabric SERDES of each of its chips.
//
//   fru->fapConfigIs("Fap0")->fabricSerdesConfigIs(SerdesId(2))->peerChipNameIs("Fe0");
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"
#include "platform/serdes/SerdesId.h"

namespace Hardware::Zodo::Cell {

class SerdesConfig : public Kiro::PtrInterface {
 public:
  explicit SerdesConfig(SerdesId serdesId) : serdesId_(serdesId) {}

  KIRO_READ_ONLY(SerdesId, serdesId);
  KIRO_ATTRIBUTE(Kiro::Name, peerChipName);
  KIRO_ATTRIBUTE(SerdesId, peerSerdesId);
  // False while the peer's card is removed.
  KIRO_ATTRIBUTE(bool, peerPresent, true);
};

class FapConfig : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_INSTANCES(SerdesId, SerdesConfig, fabricSerdesConfig, serdesId, serdesId);
};

class FruConfig : public Kiro::PtrInterface {
 public:
  KIRO_INSTANCES(Kiro::Name, FapConfig, fapConfig, name, name);
};

Kiro::Ptr<FruConfig> fruConfigFactory();

}  // namespace Hardware::Zodo::Cell
