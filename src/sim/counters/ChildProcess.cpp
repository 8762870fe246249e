/*
 * Forks a process to run a function and reaps it once, keeping the wait status so that later
 * questions need no further wait.
 */
#include "sim/counters/ChildProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/kiro/Assert.h"

namespace Sim {

ChildProcess::ChildProcess(const std::function<void()>& work) {
  // Output still buffered here would be copied by the fork and written twice.
  std::fflush(nullptr);
  id_ = fork();
  KIRO_ASSERT(id_ >= 0);
  if (id_ != 0) return;
  // It must neither outlive its parent nor unwind into the parent's code.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  [&]() noexcept { work(); }();
  std::fflush(nullptr);
  _exit(0);
}

bool ChildProcess::running() {
  collect(WNOHANG);
  return !ended_;
}

bool ChildProcess::succeeds() {
  while (!ended_) collect(0);
  return status_ == 0;
}

void ChildProcess::kill() {
  if (running()) ::kill(id_, SIGKILL);
  succeeds();
}

// A reaped id may be given to another process, so it is not waited for again.
void ChildProcess::collect(int options) { ended_ = ended_ || waitpid(id_, &status_, options) == id_; }

}  // namespace Sim
