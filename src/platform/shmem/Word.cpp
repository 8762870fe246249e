/*
 * Copies words in ascending order, each by one relaxed load and store.
 */
#include "platform/shmem/Word.h"

namespace Mem {

void copyWords(Word* to, const Word* from, size_t count) {
#pragma GCC unroll 8
  for (size_t word = 0; word < count; ++word) to[word].store(from[word].load());
}

}  // namespace Mem
