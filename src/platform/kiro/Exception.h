// What the runtime throws at a bad value. A caller's mistake in logic is an assertion instead.
#pragma once

#include <exception>

#include "platform/kiro/String.h"

namespace Kiro {

class Exception : public std::exception {
 public:
  explicit Exception(String message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  String message_;
};

// A value that its type or attribute does not admit.
class RangeException : public Exception {
  using Exception::Exception;
};

// A text that is not the text form of any value of the type.
class ParseException : public RangeException {
  using RangeException::RangeException;
};

// A null pointer given to a collection that takes its key from the object.
class NullArgumentException : public Exception {
  using Exception::Exception;
};

// An entry asked for again with other constructor arguments than it was made with.
class ReinstantiationException : public Exception {
  using Exception::Exception;
};

// A hash asked of a value whose type has none.
class UnhashableException : public Exception {
  using Exception::Exception;
};

// Access by name with a wrong name, or a wrong count or type of arguments.
class ReflectionException : public Exception {
  using Exception::Exception;
};

[[noreturn]] void throwRangeException(std::string_view message);
[[noreturn]] void throwUnhashable(const std::type_info& type);
[[noreturn]] void throwMutatorArgNullPointerException(const std::type_info& owner, const char* attribute);
[[noreturn]] void throwMutatorReinstantiating(const std::type_info& entry, const char* attribute,
                                              Piece existing, Piece given);

// The setter of a constant attribute: it takes the constant's own value and nothing else.
template <class T>
void requireConstant(const T& constant, const std::type_identity_t<T>& given) {
  if (!(given == constant)) throwRangeException("not implemented\"");
}

}  // namespace Kiro
