// What the counter engine, the process that writes the counts, tells their readers.
#pragma once

#include "platform/chip/FapRevision.h"
#include "platform/counters/CrpsSource.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

class CounterEngineStatus : public Kiro::PtrInterface {
 public:
  // Changes when the engine has made its segments anew, so that readers attach them again.
  KIRO_COUNTER(U32, version);
};

Kiro::Ptr<CounterEngineStatus> counterEngineStatusFactory();

// The source that the engine has allocated to a feature on one family of chips.
class SourceAndFapType : public Kiro::Value<SourceAndFapType> {
 public:
  KIRO_VALUE(SourceAndFapType, (Counters::CrpsSource, crpsSource), (FapType, fapType));
};

}  // namespace Hardware::Zodo
