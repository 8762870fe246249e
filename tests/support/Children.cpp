/*
 * Forks a process per index and collects wait status and standard error. Each turn of the loop
 * either starts a child, while indices and slots remain, or waits for one to end. Children end in
 * any order, so a map from process id to index and file finds the outcome to fill.
 */
#include "support/Children.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include <gtest/gtest.h>

namespace Testing {

std::string Outcome::text() const {
  return WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                           : "signal " + std::to_string(WTERMSIG(status));
}

std::vector<Outcome> inChildren(size_t count, const std::function<void(size_t)>& child) {
  // sysconf gives -1 when it cannot tell, which becomes one child at a time.
  const size_t atOnce = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
  std::vector<Outcome> outcomes(count);
  std::map<pid_t, std::pair<size_t, FILE*>> running;
  for (size_t next = 0; next < count || !running.empty();) {
    if (next < count && running.size() < atOnce) {
      FILE* errors = std::tmpfile();
      // Output still buffered at the fork would be copied into the child and could be written
      // twice.
      std::fflush(nullptr);
      const pid_t forked = fork();
      if (forked == 0) {
        dup2(fileno(errors), STDERR_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        child(next);
        _exit(0);
      }
      if (forked < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        break;
      }
      running[forked] = {next++, errors};
      continue;
    }
    int status = 0;
    const pid_t ended = waitpid(-1, &status, 0);
    EXPECT_GT(ended, 0) << std::strerror(errno);
    const auto found = running.find(ended);
    if (found == running.end()) break;
    const auto [index, errors] = found->second;
    running.erase(found);
    outcomes[index].status = status;
    // The child's writes moved the file offset that both processes share, so reading must start
    // over from 0.
    std::rewind(errors);
    char buffer[4096];
    for (size_t size; (size = std::fread(buffer, 1, sizeof buffer, errors)) > 0;)
      outcomes[index].errors.append(buffer, size);
    std::fclose(errors);
  }
  return outcomes;
}

}  // namespace Testing
