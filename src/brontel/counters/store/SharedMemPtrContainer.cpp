/*
 * Clean-up detaches the segment, then nulls the pointer before deleting it, so a second call, as
 * from the destructor, does nothing.
 */
#include "brontel/counters/store/SharedMemPtrContainer.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

void SharedMemPtrContainer::doCleanup() {
  if (!sharedMem_) return;
  sharedMem_->detach();
  delete std::exchange(sharedMem_, nullptr);
}

KIRO_TYPE(SharedMemPtrContainer) {
  type.constructor<CrpsCounters::FapAndCrpsSource, Mem::Shared*>();
  KIRO_REFLECT(fapAndCrpsSource, sharedMem, doCleanup);
}

}  // namespace Hardware::Zodo
