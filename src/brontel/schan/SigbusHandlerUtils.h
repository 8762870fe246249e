// Turns the SIGBUS of a failed chip access into an orderly exit with status 0.
//
//   installSigbusHandler("fapAgent", flushLogs);   // once, at start-up
//
// The first thread to fault leaves a restart marker, runs the callback, prints a backtrace and exits.
// Any other thread that faults or calls threadSafeExit() meanwhile gives it 10 seconds, and exits too.
#pragma once

#include <functional>

#include "platform/kiro/String.h"

namespace Hardware::Zodo {

// The form without a callback keeps an earlier one.
void installSigbusHandler(const Kiro::String& name);
void installSigbusHandler(const Kiro::String& name, std::function<void()> callback);

[[noreturn]] void sigbusHandler(int signal);
[[noreturn]] void threadSafeExit();

// The marker's path: in /var/run or, in simulation, in FILESYSTEM_ROOT if that is set.
Kiro::String cleanupFileName(const Kiro::String& name);

// Returns to its first caller only. The lock is never released.
void acquireSigbusHandlerLock();

}  // namespace Hardware::Zodo
