// Runs work that may stop the process, each in a child process of its own, and says how each ended.
//
//   const std::vector<Testing::Outcome> outcomes = Testing::inChildren(works.size(), [&](size_t index) {
//     works[index]();
//     _exit(0);
//   });
#pragma once

#include <sys/wait.h>

#include <functional>
#include <string>
#include <vector>

namespace Testing {

// How a child process ended: its wait status and what it wrote to standard error.
struct Outcome {
  int status = 0;
  std::string errors;

  bool exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
  bool returned() const { return exited(0); }
  std::string text() const;
};

// Runs `child(index)` for each index below `count`, each in a child process whose standard error goes to
// a file, which never fills, and whose standard output is thrown away; as many at once as there are
// processors. The child must not return. Gives how each ended, in the order of the indices.
std::vector<Outcome> inChildren(size_t count, const std::function<void(size_t)>& child);

}  // namespace Testing
