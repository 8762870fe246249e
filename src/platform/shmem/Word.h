// The unit of all shared memory: 64 bits that are read and written whole, by a 32-bit process too.
#pragma once

#include <atomic>

#include "platform/kiro/Types.h"

namespace Mem {

class Word {
 public:
  U64 load(std::memory_order order = std::memory_order_relaxed) const { return whole().load(order); }
  void store(U64 value, std::memory_order order = std::memory_order_relaxed) { whole().store(value, order); }

  // Stores the value if the word is still 0.
  void initialize(U64 value) {
    U64 zero = 0;
    whole().compare_exchange_strong(zero, value);
  }

 private:
  std::atomic_ref<U64> whole() const { return std::atomic_ref<U64>(const_cast<U64&>(bits_)); }

  alignas(8) U64 bits_ = 0;
};
static_assert(sizeof(Word) == 8 && std::atomic_ref<U64>::is_always_lock_free);

// Unlike memcpy it never tears a word that another process is writing or reading.
void copyWords(Word* to, const Word* from, size_t count);

}  // namespace Mem
