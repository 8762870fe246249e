#include "support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constinit std::atomic<size_t> allocations = 0;

}  // namespace

size_t Testing::allocationsSoFar() { return allocations; }

#ifdef __SANITIZE_ADDRESS__

// Replacing operator new would blind the sanitizer to mismatched deletes; it has a hook instead.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { ++allocations; }

#else

void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

#endif
