// Process-wide state that any initializer and any destructor may use, whatever their order.
#pragma once

#include <new>

namespace Kiro {

// The one T of the process, made on first use and never destroyed.
template <class T>
T& immortal() {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* const object = new (storage) T;
  return *object;
}

}  // namespace Kiro
