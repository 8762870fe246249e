// The front-panel Ethernet interfaces, as the agent that owns them publishes them.
//
//   directory->intfStatusIs(Interface::ethPhyIntfStatusFactory(Bruvik::IntfId("Ethernet3/1")));
#pragma once

#include "platform/bruvik/IntfId.h"
#include "platform/kiro/Attributes.h"
#include "platform/kiro/Enum.h"

namespace Interface {

KIRO_ENUM(IntfOperStatus, operStatusUnknown_, operStatusUp_, operStatusDown_, operStatusTesting_);

// Fixing 10G at 6 leaves 4 and 5 unused: 1G is 3, 25G is 7 and 400G is 12.
KIRO_ENUM(EthSpeed, ethSpeedUnknown_, ethSpeed10M_, ethSpeed100M_, ethSpeed1G_, ethSpeed10G_ = 6,
          ethSpeed25G_, ethSpeed40G_, ethSpeed50G_, ethSpeed100G_, ethSpeed200G_, ethSpeed400G_);

class EthPhyIntfStatus : public Kiro::PtrInterface {
 public:
  explicit EthPhyIntfStatus(Bruvik::IntfId intfId) : intfId_(std::move(intfId)) {}

  // Has no setter, because the directory files the object under this id; a later change would
  // leave it under its old key.
  KIRO_READ_ONLY(Bruvik::IntfId, intfId);
  KIRO_ATTRIBUTE(IntfOperStatus, operStatus);
  KIRO_ATTRIBUTE(EthSpeed, speed);
};

class EthPhyIntfStatusDir : public Kiro::PtrInterface {
 public:
  // The key is read from the object's own intfId(), and the directory shares ownership. Another
  // object with the same id takes the place of the first.
  KIRO_OBJECTS(Bruvik::IntfId, Kiro::Ptr<EthPhyIntfStatus>, intfStatus, intfId);
};

Kiro::Ptr<EthPhyIntfStatus> ethPhyIntfStatusFactory(const Bruvik::IntfId& intfId);
Kiro::Ptr<EthPhyIntfStatusDir> ethPhyIntfStatusDirFactory();

}  // namespace Interface
