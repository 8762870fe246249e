#include "platform/nesk/Backtrace.h"

#include <execinfo.h>
#include <unistd.h>

#include <iterator>
#include <string_view>

namespace Nesk {

void printExpectedBacktrace() {
  constexpr std::string_view heading = "Expected backtrace:\n";
  if (write(STDERR_FILENO, heading.data(), heading.size()) < 0) return;
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, std::size(frames)), STDERR_FILENO);
}

}  // namespace Nesk
