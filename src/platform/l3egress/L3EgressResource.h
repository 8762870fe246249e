// What agents ask of the manager of the chips' egress resources, and what it answers.
#pragma once

#include "platform/bruvik/IntfId.h"
#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"

namespace Hardware::Zodo {

// A neighbour: the interface that it is behind, and its Ethernet address.
class ArpKey : public Kiro::Value<ArpKey> {
 public:
  KIRO_VALUE(ArpKey, (Bruvik::IntfId, intfId), (U64, ethAddr));
};

namespace L3EgressResource {

// The set of neighbours for which one agent needs an out-LIF.
class ClientConfig : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_SET(ArpKey, arpOutlifRequest);
};

class Config : public Kiro::PtrInterface {
 public:
  KIRO_INSTANCES(Kiro::Name, ClientConfig, client, name, name);
};

// The out-LIFs that one agent has been given.
class ClientStatus : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_COLLECTION(ArpKey, U32, arpOutlif);
};

class Status : public Kiro::PtrInterface {
 public:
  KIRO_INSTANCES(Kiro::Name, ClientStatus, client, name, name);
};

}  // namespace L3EgressResource
}  // namespace Hardware::Zodo
