#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/kiro/Clock.h"
#include "platform/kiro/Type.h"
#include "support/Expect.h"

namespace {

using Kiro::Any;
using Kiro::Arguments;
using Kiro::Operation;
using Kiro::Type;

// This program names no symbol of libBrontel, as a script would not.
TEST(Registry, TheLibrarysTypesAreThereOnceItIsLoaded) {
  const Any bypass = Type::named("Hardware::Zodo::BypassHardware").construct();
  EXPECT_FALSE(Kiro::get(bypass, "enabled").as<bool>());
  for (const Kiro::String& name : Type::names()) EXPECT_EQ(Type::named(name).name(), name);
}

bool takesNull(const Kiro::ValueType& parameter) { return !Any(nullptr).convertedTo(parameter).empty(); }

bool isNull(const Any& argument) {
  const Kiro::CommonForm form = argument.common();
  return form.kind == Kiro::CommonForm::object && !form.pointer;
}

bool holdsNull(const Arguments& arguments) { return std::ranges::any_of(arguments, isNull); }

// Reads whatever can be read, as an agent that holds the object would.
void readAll(const Any& object) {
  const Kiro::CommonForm form = object.common();
  if (form.kind != Kiro::CommonForm::object || !form.pointer) return;
  for (const Type* type = Type::nearest(typeid(*form.pointer)); type; type = type->base()) {
    for (const Operation& operation : type->operations()) {
      if (operation.receiver != Operation::readOnly || !operation.parameters.empty()) continue;
      try {
        Kiro::call(object, operation.name);
      } catch (const std::exception&) {
      }
    }
  }
}

// How a call by name ended in a child process: its wait status and what it wrote to standard error.
struct Outcome {
  static constexpr int threw = 3;

  int status;
  std::string errors;

  bool returned() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
  Kiro::String text() const {
    return WIFEXITED(status) ? Kiro::concat("exit status ", WEXITSTATUS(status))
                             : Kiro::concat("signal ", WTERMSIG(status));
  }
  // It returned or threw, or it stopped with one of the library's assertions. A crash is a signal
  // other than SIGABRT, or under the sanitizers their report and an exit status of 1.
  bool harmless() const {
    if (WIFEXITED(status)) return returned() || WEXITSTATUS(status) == threw;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT &&
           errors.find("Assertion `") != std::string::npos;
  }
};

// Runs the work, which gives the object that it used, then the activity loop for an hour of manual
// time, and then reads what can be read of the object, so that a null kept for later counts too.
Outcome inChild(const std::function<Any()>& work) {
  int errors[2];
  EXPECT_EQ(pipe(errors), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(errors[1], STDERR_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    alarm(60);
    try {
      const Kiro::ManualTime time;
      const Any object = work();
      Kiro::activityLoop().runFor(3600);
      readAll(object);
    } catch (...) {
      _exit(Outcome::threw);
    }
    _exit(0);
  }
  close(errors[1]);
  Outcome outcome{0, {}};
  char buffer[4096];
  for (ssize_t size; (size = read(errors[0], buffer, sizeof buffer)) > 0;)
    outcome.errors.append(buffer, size);
  close(errors[0]);
  waitpid(child, &outcome.status, 0);
  return outcome;
}

// Arguments for a sweep: for a pointer, an object of the library's own making where there is one of
// its type, and otherwise null; for anything else zero, false, empty or its default.
class Samples {
 public:
  // The activity manager's clock, as an agent hands it to its state machines, and what the types make
  // of samples alone, with no null among them, for as long as new ones turn up. Each is made in a
  // child first, since making one may stop the process.
  Samples() : objects_{Kiro::activityManager()->clock()} {
    for (bool grown = true; grown;) {
      grown = false;
      for (const Kiro::String& name : Type::names()) {
        const Type& type = Type::named(name);
        if (made(type)) continue;
        for (const Operation& constructor : type.constructors()) {
          const std::optional<Arguments> arguments = all(constructor);
          if (!constructor.result || !takesNull(*constructor.result) || !arguments || holdsNull(*arguments) ||
              !inChild([&] { return type.construct(*arguments); }).returned()) {
            continue;
          }
          objects_.push_back(type.construct(*arguments));
          grown = true;
          break;
        }
      }
    }
  }

  // The sample whose own type this is, if any.
  const Any* made(const Type& type) const {
    for (const Any& object : objects_) {
      const Kiro::PtrInterface* pointer = object.common().pointer;
      if (pointer && Type::nearest(typeid(*pointer)) == &type) return &object;
    }
    return nullptr;
  }

  std::optional<Any> of(const Kiro::ValueType& parameter) const {
    if (takesNull(parameter)) {
      for (const Any& object : objects_) {
        if (Any converted = object.convertedTo(parameter); !converted.empty()) return converted;
      }
      return Any(nullptr);
    }
    for (const Any& plain : {Any(0), Any(false), Any(Kiro::String())}) {
      try {
        if (Any converted = plain.convertedTo(parameter); !converted.empty()) return converted;
      } catch (const Kiro::RangeException&) {
        break;  // a number that does not admit 0 may still have a default
      }
    }
    const Type* type = Type::find(parameter.name());
    if (!type) return std::nullopt;
    try {
      return type->construct();
    } catch (const Kiro::Exception&) {
      return std::nullopt;
    }
  }

  std::optional<Arguments> all(const Operation& operation) const {
    Arguments arguments;
    for (const Kiro::ValueType* parameter : operation.parameters) {
      std::optional<Any> sample = of(*parameter);
      if (!sample) return std::nullopt;
      arguments.push_back(std::move(*sample));
    }
    return arguments;
  }

  // One list for each parameter that takes a pointer, with null there.
  std::vector<Arguments> withEachNull(const Operation& operation) const {
    const std::optional<Arguments> arguments = all(operation);
    std::vector<Arguments> lists;
    for (size_t position = 0; arguments && position < arguments->size(); ++position) {
      if (!takesNull(*operation.parameters[position])) continue;
      lists.push_back(*arguments);
      lists.back()[position] = nullptr;
    }
    return lists;
  }

 private:
  std::vector<Any> objects_;
};

// As "Hardware::Zodo::ThermostatSm::updateOutlier(U32, null)", or for a constructor without the name.
Kiro::String describe(const Kiro::String& owner, const Operation& operation, const Arguments& arguments) {
  Kiro::String text = Kiro::concat(owner, operation.name.empty() ? "" : "::", operation.name, '(');
  for (size_t position = 0; position < arguments.size(); ++position) {
    text += Kiro::concat(position ? ", " : "",
                         isNull(arguments[position]) ? "null" : operation.parameters[position]->name());
  }
  return Kiro::concat(text, ')');
}

// Every type that can be constructed by name, constructed and called by name with a null for each
// pointer in turn, returns, throws or stops with an assertion; it never crashes, then or later.
TEST(Registry, ANullArgumentIsReadAsNothingOrRefusedButNeverCrashes) {
  const Samples samples;
  struct Call {
    Kiro::String text;
    std::function<Any()> work;
  };
  std::vector<Call> calls;
  for (const Kiro::String& name : Type::names()) {
    const Type& type = Type::named(name);
    const Any* sample = samples.made(type);
    std::optional<Arguments> receiver;
    for (const Operation& constructor : type.constructors()) {
      if (!receiver) receiver = samples.all(constructor);
      for (const Arguments& arguments : samples.withEachNull(constructor)) {
        calls.push_back({describe(name, constructor, arguments),
                         [&type, arguments] { return type.construct(arguments); }});
      }
    }
    for (const Type* owner = &type; owner; owner = owner->base()) {
      for (const Operation& operation : owner->operations()) {
        const bool isStatic = operation.receiver == Operation::none;
        if (isStatic ? owner != &type : !sample && !receiver) continue;
        for (const Arguments& arguments : samples.withEachNull(operation)) {
          calls.push_back({describe(name, operation, arguments), [&, sample, receiver, arguments, isStatic] {
                             if (isStatic) return type.call(operation.name, arguments);
                             Any object = sample ? *sample : type.construct(*receiver);
                             Kiro::call(object, operation.name, arguments);
                             return object;
                           }});
        }
      }
    }
  }
  for (const Call& call : calls) {
    const Outcome outcome = inChild(call.work);
    EXPECT_TRUE(outcome.harmless()) << call.text << " ended with " << outcome.text() << ":\n"
                                    << outcome.errors;
  }
}

}  // namespace
