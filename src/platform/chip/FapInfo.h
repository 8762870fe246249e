// What the system knows of each chip, and expects of the coprocessors that serve them.
#pragma once

#include "platform/chip/FapRevision.h"
#include "platform/chip/Ids.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

// How a chip's table memory is divided.
class MdbProfileId : public Kiro::Number<MdbProfileId, U32> {
 public:
  using Number::Number;
};

class FapInfo : public Kiro::Value<FapInfo> {
 public:
  KIRO_VALUE(FapInfo, (Kiro::String, name), (FapRevision, fapRevision), (MdbProfileId, mdbProfileId));
};

class CoprocessorAssociatedInfo : public Kiro::PtrInterface {
 public:
  // By the coprocessor's name, the generation that the chip information was gathered for.
  KIRO_COLLECTION(Kiro::String, U64, coprocessorGenId);
  KIRO_COLLECTION(FapId, FapInfo, fapInfo);
};

Kiro::Ptr<CoprocessorAssociatedInfo> coprocessorAssociatedInfoFactory();

}  // namespace Hardware::Zodo
