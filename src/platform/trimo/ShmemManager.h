// One chip's counters in a shared-memory area, by index, and the directory of such managers.
//
//   managers->managerIs("ZodoDebugCounters", fapId, numCounters, FileMode::readWrite_)->counterIs("", 4,
//   1000);
//
// A name picks one set of the chip's counters; the empty name is the running counts. Each set is a raw
// segment of numCounters words, attached when it is first used.
#pragma once

#include <memory>

#include "platform/chip/Ids.h"
#include "platform/kiro/Attributes.h"
#include "platform/kiro/Enum.h"
#include "platform/shmem/MappedFile.h"
#include "platform/shmem/Word.h"

namespace Trimo::Counters {

KIRO_ENUM_CLASS(FileMode, readWrite_, readOnly_);

class ShmemManager : public Kiro::PtrInterface {
 public:
  ShmemManager(Kiro::Name area, Hardware::Zodo::FapId fapId, U32 numCounters, FileMode fileMode)
      : area_(std::move(area)), fapId_(fapId), numCounters_(numCounters), fileMode_(fileMode) {}

  KIRO_READ_ONLY(Kiro::Name, area);
  KIRO_READ_ONLY(Hardware::Zodo::FapId, fapId);
  KIRO_READ_ONLY(U32, numCounters);
  KIRO_READ_ONLY(FileMode, fileMode);

  // False for an index beyond the last, and while the set cannot be attached. Such a counter reads 0,
  // and writing it throws a RangeException.
  bool counterHas(const Kiro::Name& name, U32 index) const { return find(name, index) != nullptr; }
  U64 counter(const Kiro::Name& name, U32 index) const;
  void counterIs(const Kiro::Name& name, U32 index, U64 value);

 private:
  Mem::Word* find(const Kiro::Name& name, U32 index) const;

  mutable Kiro::Collection<Kiro::Name, std::unique_ptr<Mem::MappedFile>> sets_;
};

class ShmemManagerDir : public Kiro::PtrInterface {
 public:
  using Managers = Kiro::Collection<Hardware::Zodo::FapId, Kiro::Ptr<ShmemManager>>;
  KIRO_KEYED(Hardware::Zodo::FapId, Kiro::Ptr<ShmemManager>, manager, Managers);

  // The chip's manager; the other arguments count only if it has none yet.
  Kiro::Ptr<ShmemManager> managerIs(const Kiro::Name& area, Hardware::Zodo::FapId fapId, U32 numCounters,
                                    FileMode fileMode);
};

Kiro::Ptr<ShmemManagerDir> shmemManagerDirFactory();

}  // namespace Trimo::Counters
