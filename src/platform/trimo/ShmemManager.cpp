/*
 * Reads and writes a chip's counters in shared segments that are mapped on demand. counterHas(),
 * counter() and counterIs() all go through find(), which opens a set's file on first use and
 * returns the address of one word. The directory holds one manager for each chip.
 */
#include "platform/trimo/ShmemManager.h"

#include "platform/fendle/RootPath.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Trimo::Counters {

U64 ShmemManager::counter(const Kiro::Name& name, U32 index) const {
  const Mem::Word* word = find(name, index);
  return word ? word->load() : 0;
}

void ShmemManager::counterIs(const Kiro::Name& name, U32 index, U64 value) {
  KIRO_ASSERT(fileMode() == FileMode::readWrite_);
  Mem::Word* word = find(name, index);
  if (!word) Kiro::throwRangeException(Kiro::concat(area_, " has no counter ", index, " for chip ", fapId_));
  word->store(value);
}

Mem::Word* ShmemManager::find(const Kiro::Name& name, U32 index) const {
  // Refused before sets_ gains an entry or a file is opened for the name.
  if (index >= numCounters_) return nullptr;
  std::unique_ptr<Mem::MappedFile>& file = sets_[name];
  if (!file) {
    // Chip 3 uses fap03 for the empty name and fap03-snap for a set named snap. Processes share a
    // set only if they arrive at the same name.
    file = std::make_unique<Mem::MappedFile>(
        Kiro::make<Fendle::RootPath>(area_, false)->directory(),
        Kiro::format("fap%02d%s%s", fapId_, name.empty() ? "" : "-", name),
        fileMode_ == FileMode::readWrite_ ? Mem::Access::write : Mem::Access::read);
  }
  // The file object stays in sets_ when mapping fails, so a later call tries again. The count is
  // widened first, since the product could wrap a 32-bit size_t.
  if (!file->address() && !file->map(U64(numCounters_) * sizeof(Mem::Word), Mem::IfShort::grow))
    return nullptr;
  return static_cast<Mem::Word*>(file->address()) + index;
}

Kiro::Ptr<ShmemManager> ShmemManagerDir::managerIs(const Kiro::Name& area, Hardware::Zodo::FapId fapId,
                                                   U32 numCounters, FileMode fileMode) {
  if (managerHas(fapId)) return manager(fapId);
  Kiro::Ptr<ShmemManager> made = Kiro::make<ShmemManager>(area, fapId, numCounters, fileMode);
  // Stored before the notification, so that whoever is notified finds the manager in place.
  manager_.set(fapId, made);
  notify(managerAttr, fapId);
  return made;
}

Kiro::Ptr<ShmemManagerDir> shmemManagerDirFactory() { return Kiro::make<ShmemManagerDir>(); }

KIRO_TYPE(FileMode) {}
KIRO_TYPE(ShmemManager) { KIRO_REFLECT(area, fapId, numCounters, fileMode, counter); }
KIRO_TYPE(ShmemManagerDir) {
  type.factory(shmemManagerDirFactory);
  KIRO_REFLECT(manager);
}

}  // namespace Trimo::Counters
