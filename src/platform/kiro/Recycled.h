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
  // Inline, since taking a spare off its shelf or putting one back is a few loads and stores once the size
  // of the class is known; only a round through the heap is a call.
  static void* operator new(size_t size);
  static void operator delete(void* memory, size_t size);

  static void* operator new(size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* memory, std::align_val_t alignment) {
    ::operator delete(memory, alignment);
  }

  // Blocks of a power of two bytes, such as the tables of collections that have ended: given back, one is
  // kept for the next that asks for its size, up to another mebibyte, and comes back as it was left but for
  // its first word, which is zero: one given back cleared comes back cleared. Each comes from ::operator new
  // and goes back to ::operator delete; takeBlock() gives null where none is kept, and keepBlock() false
  // where there is no room. Both also refuse a size that has no shelf: one that is no power of two, or one
  // smaller than the link that a kept block holds.
  static void* takeBlock(size_t bytes);
  static bool keepBlock(void* block, size_t bytes);

 private:
  // The memory that a thread keeps, on a shelf for each size that is a whole number of spares.
  struct Spare {
    Spare* next;
  };
  struct Shelves {
    static constexpr size_t largest = 128;

    static constexpr bool fit(size_t size) { return size <= largest && size % sizeof(Spare) == 0; }
    Spare*& of(size_t size) { return bySize[size / sizeof(Spare)]; }

    Spare* bySize[largest / sizeof(Spare) + 1] = {};
    size_t room = 0;  // left to keep
    // Whether blocks of that size have a shelf, and the shelf.
    static constexpr bool shelvesBlock(size_t bytes) {
      return bytes >= sizeof(Spare) && (bytes & (bytes - 1)) == 0;
    }
    Spare*& blocksOf(size_t bytes);
    // The blocks, with a shelf for each power of two, whose first word is the link that the shelf uses.
    Spare* blocks[sizeof(size_t) * 8] = {};
    size_t blockRoom = 0;
    bool opened = false;
  };
  // It has no destructor, because objects may still end after the thread's own have.
  [[gnu::tls_model("initial-exec")]] static constinit thread_local Shelves shelves;

  // What the heap gives where no spare does, and takes where the shelves are full: a thread's shelves
  // start empty. Out of line, so that the path of a spare saves no registers for a call.
  [[gnu::noinline]] static void* fromHeap(size_t size);
  [[gnu::noinline]] static void toHeap(void* memory);
  static void open();
};

inline void* Recycled::operator new(size_t size) {
  if (shelves.opened && Shelves::fit(size)) [[likely]] {
    if (Spare* spare = shelves.of(size)) {
      shelves.room += size;
      shelves.of(size) = spare->next;
      return spare;
    }
  }
  return fromHeap(size);
}

inline void Recycled::operator delete(void* memory, size_t size) {
  if (!Shelves::fit(size) || shelves.room < size) [[unlikely]]
    return toHeap(memory);
  shelves.room -= size;
  shelves.of(size) = new (memory) Spare{shelves.of(size)};
}

}  // namespace Kiro
