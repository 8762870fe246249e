/*
 * Works out where an entity's shared file lies and attaches a caller's word table there, in the
 * mode that mountInfo_ holds.
 */
#include "platform/shmem/SharedEntity.h"

#include "platform/fendle/RootPath.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace KiroSharedMem {

bool SharedEntity::mount(Mem::WordTable& table, const char* collection,
                         Mem::WordTable::Writers writers) const {
  // Detached before any check, so that both refusals below leave the table empty.
  table.detach();
  if (!parent()) return false;
  for (const Entity* step = this; step; step = step->parent().get()) {
    // The names up to the root make up the path, so one bad ancestor refuses the mount before a
    // file is opened.
    if (Fendle::isPlainName(step->name())) continue;
    Kiro::reportFailure("mount", {fullName(), ": not a plain name: ", step->name()});
    return false;
  }
  const Mem::TablePlace place{Fendle::rootDirectory() + parent()->fullName(), name(), collection};
  return table.attach(place, mountInfo_.access(), mountInfo_.ifShort(), writers);
}

KIRO_TYPE(SharedEntity) { KIRO_REFLECT(mounted); }

}  // namespace KiroSharedMem
