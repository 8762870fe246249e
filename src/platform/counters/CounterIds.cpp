/*
 * Registers the counter id and group size types with reflection.
 */
#include "platform/counters/CounterIds.h"

#include "platform/kiro/Reflect.h"

KIRO_TYPE(Hardware::Zodo::Counters::CrpsId) {}
KIRO_TYPE(Hardware::Zodo::Counters::TrafficClass) {}
KIRO_TYPE(ZodoCounters::GroupSize) {}
