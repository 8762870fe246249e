// The process-wide object of a kind for each major revision.
#pragma once

#include "platform/chip/FapRevision.h"
#include "platform/kiro/Collection.h"
#include "platform/kiro/Immortal.h"
#include "platform/kiro/Ptr.h"

namespace Hardware::Zodo {

// Makes it on first use. Revisions that are served alike still get an object each.
template <class T>
Kiro::Ptr<T> onePerRevision(FapRevMajor fapRevMajor, Kiro::Ptr<T> (*make)(FapRevMajor)) {
  struct Cache : Kiro::Collection<FapRevMajor, Kiro::Ptr<T>> {};
  Cache& cache = Kiro::immortal<Cache>();
  if (const Kiro::Ptr<T>* existing = cache.find(fapRevMajor)) return *existing;
  const Kiro::Ptr<T> made = make(fapRevMajor);
  cache.set(fapRevMajor, made);
  return made;
}

}  // namespace Hardware::Zodo
