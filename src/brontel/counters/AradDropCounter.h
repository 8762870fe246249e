// The chips' drop counters and flow-trend counters. A counter's id is its position in its table.
#pragma once

#include "platform/kiro/Types.h"

namespace Hardware::Zodo {

// The kind and the number mean something only to the collector.
struct DropCounterRow {
  const char* name;
  char kind;
  U32 number = 0;
};

extern const DropCounterRow dropCounterInfo[];
extern const U32 dropCounterInfoLength;

extern const DropCounterRow flowTrendInfo[];
extern const U32 flowTrendInfoLength;

}  // namespace Hardware::Zodo
