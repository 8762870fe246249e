/*
 * Lets at most one thread clean up after a bus error. Installation stores the marker path and any
 * callback in one process-wide object before it registers the handler, so the handler only has to
 * read them. An atomic word then decides which thread goes on.
 */
#include "brontel/schan/SigbusHandlerUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "platform/kiro/Assert.h"
#include "platform/kiro/Immortal.h"
#include "platform/nesk/Backtrace.h"

namespace Hardware::Zodo {
namespace {

constexpr S32 lockFree = -1;
constexpr S32 lockTaken = 1;
constexpr unsigned secondsForTheWinner = 10;

constinit std::atomic<S32> lockWord = lockFree;

// Immortal, since a fault may come while the process is running its destructors.
struct SigbusCleanup {
  Kiro::String markerPath;
  std::function<void()> callback;
};

}  // namespace

Kiro::String cleanupFileName(const Kiro::String& name) {
  const char* root = std::getenv("SIMULATION_VMID") ? std::getenv("FILESYSTEM_ROOT") : nullptr;
  return Kiro::format("%s/.cleanOnRestart-%s", root ? root : "/var/run", name);
}

void installSigbusHandler(const Kiro::String& name) {
  Kiro::immortal<SigbusCleanup>().markerPath = cleanupFileName(name);
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = sigbusHandler;
  const int ret = sigaction(SIGBUS, &action, nullptr);
  KIRO_ASSERT(ret == 0);
}

void installSigbusHandler(const Kiro::String& name, std::function<void()> callback) {
  Kiro::immortal<SigbusCleanup>().callback = std::move(callback);
  installSigbusHandler(name);
}

void acquireSigbusHandlerLock() {
  S32 expected = lockFree;
  if (lockWord.compare_exchange_strong(expected, lockTaken)) return;
  // A loser never returns to its caller. It ends the process itself after the wait, so a winner
  // that hangs cannot keep the process alive.
  sleep(secondsForTheWinner);
  _exit(0);
}

void sigbusHandler(int) {
  acquireSigbusHandlerLock();
  const SigbusCleanup& cleanup = Kiro::immortal<SigbusCleanup>();
  if (!cleanup.markerPath.empty()) {
    // An existing marker will do, and a failed open is passed over so that the callback still
    // runs.
    const int marker = open(cleanup.markerPath.c_str(), O_RDONLY | O_CREAT, S_IRUSR | S_IWUSR);
    if (marker >= 0) close(marker);
  }
  if (cleanup.callback) cleanup.callback();
  Nesk::printExpectedBacktrace();
  // Returning would resume at the access that faulted.
  _exit(0);
}

void threadSafeExit() {
  acquireSigbusHandlerLock();
  _exit(0);
}

}  // namespace Hardware::Zodo
