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

}  // namespace

constinit thread_local Recycled::Shelves Recycled::shelves;

void* Recycled::fromHeap(size_t size) {
  if (!shelves.opened) [[unlikely]] {
    shelves.opened = true;
    shelves.room = bytesKept;
    static thread_local const OnExit close([] {
      shelves.room = 0;
      for (Spare*& spare : shelves.bySize) {
        while (spare) ::operator delete(std::exchange(spare, spare->next));
      }
    });
  }
  return ::operator new(size);
}

void Recycled::toHeap(void* memory) { ::operator delete(memory); }

}  // namespace Kiro
