/*
 * Unlike a failed KIRO_ASSERT, the failure is printed and then thrown, so a caller can catch it.
 */
#include "platform/fendle/Exception.h"

#include "platform/kiro/Assert.h"

namespace Fendle {

void debugAndThrowAssertException(std::string_view condition, const Kiro::String& context) {
  Kiro::reportFailure(condition, {context});
  throw Exception(Kiro::concat(condition, ": ", context));
}

}  // namespace Fendle
