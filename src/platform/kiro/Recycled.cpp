/*
 * Keeps freed memory on per-thread shelves, linked through each spare's first word. A thread's
 * first call to fromHeap() or first block offered opens them, and its exit empties them. Room
 * falls as memory is shelved and rises as it is taken.
 */
#include "platform/kiro/Recycled.h"

#include <bit>
#include <utility>

#include "platform/kiro/OnExit.h"

namespace Kiro {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr size_t bytesKept = 0;
#else
constexpr size_t bytesKept = 1 << 20;
#endif

}  // namespace

constinit thread_local Recycled::Shelves Recycled::shelves;

void Recycled::open() {
  shelves.opened = true;
  shelves.room = shelves.blockRoom = bytesKept;
  // Runs at thread exit. As opened stays true and no room is left, later deletions go to the heap
  // and nothing reopens the shelves.
  static thread_local const OnExit close([] {
    shelves.room = shelves.blockRoom = 0;
    const auto release = [](auto& shelvesOfOneKind) {
      for (Spare*& spare : shelvesOfOneKind) {
        while (spare) ::operator delete(std::exchange(spare, spare->next));
      }
    };
    release(shelves.bySize);
    release(shelves.blocks);
  });
}

void* Recycled::fromHeap(size_t size) {
  if (!shelves.opened) [[unlikely]]
    open();
  return ::operator new(size);
}

// 64 bytes use shelf 6. Zero would index past the end, so callers test shelvesBlock() first.
Recycled::Spare*& Recycled::Shelves::blocksOf(size_t bytes) { return blocks[std::countr_zero(bytes)]; }

void* Recycled::takeBlock(size_t bytes) {
  if (!Shelves::shelvesBlock(bytes)) return nullptr;
  Spare*& shelf = shelves.blocksOf(bytes);
  if (!shelf) return nullptr;
  Spare* const block = std::exchange(shelf, shelf->next);
  block->next = nullptr;
  shelves.blockRoom += bytes;
  return block;
}

bool Recycled::keepBlock(void* block, size_t bytes) {
  if (!Shelves::shelvesBlock(bytes)) return false;
  if (!shelves.opened) open();
  // A refused block is untouched and still the caller's to free.
  if (shelves.blockRoom < bytes) return false;
  shelves.blockRoom -= bytes;
  Spare*& shelf = shelves.blocksOf(bytes);
  shelf = new (block) Spare{shelf};
  return true;
}

void Recycled::toHeap(void* memory) { ::operator delete(memory); }

}  // namespace Kiro
