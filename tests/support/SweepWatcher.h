// An agent's watcher in a sweep's scene (Sweep.h): each change of the attributes that it watches is a call
// out, and letting go detaches it, so that it holds the object no longer.
//
//   Testing::watchInSweep(scene, store, &ShmemAccessor::currentShmemPtrAttr);
#pragma once

#include "support/Sweep.h"
#include "support/Watcher.h"

namespace Testing {

template <class Object, class... Attributes>
void watchInSweep(Scene& scene, const Kiro::Ptr<Object>& object, Attributes... attributes) {
  auto& watcher = scene.make<Watcher<Object>>(object);
  (watcher.on(attributes, callingOut([] {})), ...);
  scene.alsoLetGo([&watcher] { watcher.notifierDel(); });
}

}  // namespace Testing
