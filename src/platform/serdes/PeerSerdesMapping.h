// The way back along each fabric link: from a fabric element's SERDES to the local one at the other end.
//
//   mapping->serdesMappingIs("Fe0")->serdesIs(SerdesId(7), ChipSerdes("Fap0", SerdesId(2)));
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"
#include "platform/serdes/SerdesId.h"

namespace Hardware::Zodo {

class ChipSerdes : public Kiro::Value<ChipSerdes> {
 public:
  KIRO_VALUE(ChipSerdes, (Kiro::Name, chipName), (SerdesId, serdesId));
};

// The links of the fabric element that it is named after.
class SerdesMapping : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_COLLECTION(SerdesId, ChipSerdes, serdes);
};

class PeerSerdesMapping : public Kiro::PtrInterface {
 public:
  KIRO_INSTANCES(Kiro::Name, SerdesMapping, serdesMapping, name, name);
};

Kiro::Ptr<PeerSerdesMapping> peerSerdesMappingFactory();

}  // namespace Hardware::Zodo
