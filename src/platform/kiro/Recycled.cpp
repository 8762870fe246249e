#include "platform/kiro/Recycled.h"

#include <utility>

#include "platform/kiro/OnExit.h"

namespace Kiro {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr size_t bytesKept = 0;
#else
constexpr size_t bytesKept = 1 << 20;
#endif

struct Spare {
  Spare* next;
};

// It has no destructor, because objects may still end after the thread's own have.
struct Shelves {
  static constexpr size_t largest = 128;

  static bool fit(size_t size) { return size <= largest && size % sizeof(Spare) == 0; }
  Spare*& of(size_t size) { return bySize[size / sizeof(Spare)]; }

  Spare* bySize[largest / sizeof(Spare) + 1] = {};
  size_t room = 0;
  bool opened = false;
};

[[gnu::tls_model("initial-exec")]] constinit thread_local Shelves shelves;

[[gnu::cold]] void openShelves() {
  shelves.opened = true;
  shelves.room = bytesKept;
  static thread_local const OnExit close([] {
    shelves.room = 0;
    for (Spare*& spare : shelves.bySize) {
      while (spare) ::operator delete(std::exchange(spare, spare->next));
    }
  });
}

// What the heap gives where no spare does: a thread's shelves start empty. Out of line, so that the path of
// a spare saves no registers for a call.
[[gnu::noinline]] void* fromHeap(size_t size) {
  if (!shelves.opened) openShelves();
  return ::operator new(size);
}

}  // namespace

void* Recycled::operator new(size_t size) {
  if (shelves.opened && Shelves::fit(size)) [[likely]] {
    if (Spare* spare = shelves.of(size)) {
      shelves.room += size;
      shelves.of(size) = spare->next;
      return spare;
    }
  }
  return fromHeap(size);
}

void Recycled::operator delete(void* memory, size_t size) {
  if (!Shelves::fit(size) || shelves.room < size) return ::operator delete(memory);
  shelves.room -= size;
  shelves.of(size) = new (memory) Spare{shelves.of(size)};
}

}  // namespace Kiro
