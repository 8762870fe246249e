// Counts heap allocations, the libraries' included.
#pragma once

#include <cstddef>
#include <vector>

namespace Testing {

size_t allocationsSoFar();

template <class Action>
size_t allocationsIn(Action action) {
  const size_t before = allocationsSoFar();
  action();
  return allocationsSoFar() - before;
}

// A block that a test waits to see given back.
struct Awaited {
  const void* start;
  bool ended;
};

// While it exists, each block given back to the heap is marked as ended where it is awaited, and, outside
// the address sanitizer (which keeps freed blocks out of use itself), first filled with 0xa5, so that what
// reads it after it ended reads other bytes than it left. One exists at a time; the list must not grow
// meanwhile.
class FreedBlocks {
 public:
  explicit FreedBlocks(std::vector<Awaited>& awaited);
  FreedBlocks(const FreedBlocks&) = delete;
  FreedBlocks& operator=(const FreedBlocks&) = delete;
  ~FreedBlocks();
};

}  // namespace Testing
