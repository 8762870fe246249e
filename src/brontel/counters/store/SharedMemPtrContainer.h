// Owns one segment of a counter store, and detaches it when the last pointer goes.
#pragma once

#include "brontel/counters/model/CrpsRecords.h"
#include "platform/shmem/Shared.h"

namespace Hardware::Zodo {

class SharedMemPtrContainer : public Kiro::PtrInterface {
 public:
  SharedMemPtrContainer(CrpsCounters::FapAndCrpsSource fapAndCrpsSource, Mem::Shared* sharedMem)
      : fapAndCrpsSource_(fapAndCrpsSource), sharedMem_(sharedMem) {}
  ~SharedMemPtrContainer() override { SharedMemPtrContainer::doCleanup(); }

  KIRO_READ_ONLY(CrpsCounters::FapAndCrpsSource, fapAndCrpsSource);
  // Null after the clean-up.
  KIRO_READ_ONLY(Mem::Shared*, sharedMem);

  void doCleanup() override;
};

}  // namespace Hardware::Zodo
