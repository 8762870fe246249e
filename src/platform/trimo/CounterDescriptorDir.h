// Which counter lies where in a chip's counter memory, as the process that keeps the counters publishes it.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Value.h"

namespace Trimo::Counters {

class CounterDescriptor : public Kiro::Value<CounterDescriptor> {
 public:
  KIRO_VALUE(CounterDescriptor, (U32, index));
};

class CounterDescriptorDir : public Kiro::PtrInterface {
 public:
  KIRO_ATTRIBUTE(bool, valid);
  // Changes with the layout; 0 until there is one.
  KIRO_COUNTER(U32, versionNumber);
  // The size of a chip's memory, in counters.
  KIRO_ATTRIBUTE(U32, numCounters);
  KIRO_COLLECTION(Kiro::Name, CounterDescriptor, counterDescriptor);
};

Kiro::Ptr<CounterDescriptorDir> counterDescriptorDirFactory();

}  // namespace Trimo::Counters
