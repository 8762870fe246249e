/*
 * Makes descriptor directories, and registers them and their descriptors for reflection, with the
 * factory attached to the directory's type.
 */
#include "platform/trimo/CounterDescriptorDir.h"

#include "platform/kiro/Reflect.h"

namespace Trimo::Counters {

Kiro::Ptr<CounterDescriptorDir> counterDescriptorDirFactory() { return Kiro::make<CounterDescriptorDir>(); }

KIRO_TYPE(CounterDescriptor) {}
KIRO_TYPE(CounterDescriptorDir) {
  type.factory(counterDescriptorDirFactory);
  KIRO_REFLECT(valid, versionNumber, numCounters, counterDescriptor);
}

}  // namespace Trimo::Counters
