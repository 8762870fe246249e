// What the collector of drop counters must know of a platform. A platform's subclass fills it.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Enum.h"
#include "platform/kiro/Number.h"

namespace Trimo::Counters {

KIRO_ENUM(ChipType, chipTypeUnknown_, chipTypeFap_, chipTypeFe_);

class CounterId : public Kiro::Number<CounterId, U32> {
 public:
  using Number::Number;
};

// The kind is the code of a letter, by which the collector groups its output.
class DropCounterInfo : public Kiro::Value<DropCounterInfo> {
 public:
  KIRO_VALUE(DropCounterInfo, (CounterId, counterId), (Kiro::String, name), (S32, kind), (U32, number));
};

class DropCounterConfig : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(CounterId, DropCounterInfo, counterInfo);
  KIRO_COLLECTION(Kiro::String, CounterId, counterNameToId);
  KIRO_COLLECTION(CounterId, Kiro::String, counterIdToName);
  // The spans, in seconds, over which the collector keeps a history.
  KIRO_COLLECTION(U32, U32, queueInfo);
  KIRO_ATTRIBUTE(bool, initialized);

  // How the collector's output names a chip; here only by its number.
  virtual Kiro::String getChipName(ChipType chipType, U32 chipId) const;
  virtual void handleInitialized() {}
};

}  // namespace Trimo::Counters
