// Runs a function in a process of its own, as the counter engine is one.
//
//   Sim::ChildProcess writer([&] { table->countIs(0, 5); });
//   if (!writer.succeeds()) ...
#pragma once

#include <sys/types.h>

#include <functional>

namespace Sim {

class ChildProcess {
 public:
  explicit ChildProcess(const std::function<void()>& work);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { kill(); }

  bool running();
  // Waits for it to end. True if the function returned.
  bool succeeds();
  // Ends it at whatever instruction it has reached.
  void kill();

 private:
  void collect(int options);

  pid_t id_;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace Sim
