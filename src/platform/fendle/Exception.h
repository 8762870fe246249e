// How the platform's utilities give up on state that they cannot repair.
#pragma once

#include "platform/kiro/Exception.h"

namespace Fendle {

class Exception : public Kiro::Exception {
  using Kiro::Exception::Exception;
};

// Writes the "Failed(" line to standard error and throws an Exception with the same two texts.
[[noreturn]] void debugAndThrowAssertException(std::string_view condition, const Kiro::String& context);

}  // namespace Fendle
