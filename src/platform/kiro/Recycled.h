// A base for small objects that come and go by the thousand.
//
//   class Ticket : public Kiro::PtrInterface, public Kiro::Recycled { ... };
//
// Each thread keeps up to a mebibyte of their memory for the next ones, which is much cheaper than a
// round through the heap. Under the address sanitizer it keeps none, so that a stale pointer still shows.
#pragma once

#include <cstddef>
#include <new>

namespace Kiro {

struct Recycled {
  static void* operator new(size_t size);
  static void operator delete(void* memory, size_t size);

  static void* operator new(size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* memory, std::align_val_t alignment) {
    ::operator delete(memory, alignment);
  }
};

}  // namespace Kiro
