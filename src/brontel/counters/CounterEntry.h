// One counter's value, as it is read, written and cleared.
#pragma once

#include "platform/kiro/Value.h"

namespace Hardware::Zodo {

class CounterEntry : public Kiro::Value<CounterEntry> {
 public:
  KIRO_VALUE(CounterEntry, (U64, packets), (U64, bytes));
};

}  // namespace Hardware::Zodo
