/*
 * Counts heap allocations in one atomic and marks registered blocks when they are freed. Ordinary
 * builds replace the global operator new and delete; under the address sanitizer, its malloc and
 * free hooks feed the same state.
 */
#include "support/Allocations.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Constant-initialized, since other static initializers may allocate before this file's would run.
constinit std::atomic<size_t> allocations = 0;
constinit std::vector<Testing::Awaited>* awaited = nullptr;

void given(void* memory) {
  if (!memory || !awaited) return;
  for (Testing::Awaited& each : *awaited) each.ended |= each.start == memory;
#ifndef __SANITIZE_ADDRESS__
  std::memset(memory, 0xa5, malloc_usable_size(memory));
#endif
}

}  // namespace

size_t Testing::allocationsSoFar() { return allocations; }

Testing::FreedBlocks::FreedBlocks(std::vector<Awaited>& blocks) { awaited = &blocks; }
Testing::FreedBlocks::~FreedBlocks() { awaited = nullptr; }

#ifdef __SANITIZE_ADDRESS__

// Replacing operator new would blind the sanitizer to mismatched deletes; it has a hook instead.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { ++allocations; }
extern "C" void __sanitizer_free_hook(const volatile void* memory) { given(const_cast<void*>(memory)); }

#else

void* operator new(size_t size) {
  ++allocations;
  // malloc(0) may return null, which would pass for exhaustion here, so an empty request takes one
  // byte.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  given(memory);
  std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
  given(memory);
  std::free(memory);
}

#endif
