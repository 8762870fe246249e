// Counts heap allocations, the libraries' included.
#pragma once

#include <cstddef>

namespace Testing {

size_t allocationsSoFar();

template <class Action>
size_t allocationsIn(Action action) {
  const size_t before = allocationsSoFar();
  action();
  return allocationsSoFar() - before;
}

}  // namespace Testing
