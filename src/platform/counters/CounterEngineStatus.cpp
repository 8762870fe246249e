/*
 * Creates the status through which counter readers learn of new segments, and registers it and the
 * source-and-family pair.
 */
#include "platform/counters/CounterEngineStatus.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

Kiro::Ptr<CounterEngineStatus> counterEngineStatusFactory() { return Kiro::make<CounterEngineStatus>(); }

KIRO_TYPE(CounterEngineStatus) {
  type.factory(counterEngineStatusFactory);
  KIRO_REFLECT(version);
}
KIRO_TYPE(SourceAndFapType) {}

}  // namespace Hardware::Zodo
