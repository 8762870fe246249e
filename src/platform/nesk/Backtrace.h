// The call stack of a process that is about to end on purpose.
#pragma once

namespace Nesk {

// Writes it to standard error, marked so that nobody takes it for a crash. A signal handler may call this.
void printExpectedBacktrace();

}  // namespace Nesk
