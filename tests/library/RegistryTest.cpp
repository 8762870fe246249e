#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "platform/kiro/Clock.h"
#include "platform/kiro/Type.h"
#include "support/Children.h"
#include "support/Expect.h"
#include "support/PlainSample.h"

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

using Testing::takesNull;

bool isNull(const Any& argument) {
  const Kiro::CommonForm form = argument.common();
  return form.kind == Kiro::CommonForm::object && !form.pointer;
}

bool holdsNull(const Arguments& arguments) { return std::ranges::any_of(arguments, isNull); }

// How a call by name ended in a child process.
struct Outcome : Testing::Outcome {
  static constexpr int threw = 3;

  // It returned or threw, or it stopped with one of the library's assertions. A crash is a signal
  // other than SIGABRT, or under the sanitizers their report and an exit status of 1; but the address
  // sanitizer reports memory that it cannot get where the standard library would throw.
  bool harmless() const {
    if (WIFEXITED(status)) return returned() || exited(threw) || refusedMemory();
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT &&
           errors.find("Assertion `") != std::string::npos;
  }
  bool refusedMemory() const {
    return exited(1) &&
           (errors.find("SUMMARY: AddressSanitizer: out-of-memory") != std::string::npos ||
            errors.find("SUMMARY: AddressSanitizer: allocation-size-too-big") != std::string::npos);
  }
};

// Caps the process's address space a little above what it holds, so that a size too large for it is
// refused at once rather than filled. The sanitizers' shadow counts as held.
void capAddressSpace() {
  constexpr rlim_t headroom = rlim_t(256) << 20;
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = std::min(limit.rlim_max, pages * sysconf(_SC_PAGESIZE) + headroom);
  setrlimit(RLIMIT_AS, &limit);
}

using Work = std::function<Any()>;
using Reader = std::function<void(const Any&)>;

// Runs the work, which gives the object that it used, then the activity loop for an hour of manual
// time, and then reads what can be read, so that a null or a size kept for later counts too.
[[noreturn]] void runChild(const Work& work, const Reader& reader) {
  alarm(60);
  capAddressSpace();
  try {
    const Kiro::ManualTime time;
    const Any object = work();
    Kiro::activityLoop().runFor(3600);
    reader(object);
  } catch (...) {
    _exit(Outcome::threw);
  }
  _exit(0);
}

// Runs each work in a child process of its own, and gives how each ended, in the order of the works.
std::vector<Outcome> inChildren(const std::vector<Work>& works, const Reader& reader) {
  std::vector<Outcome> outcomes;
  for (Testing::Outcome& ended :
       Testing::inChildren(works.size(), [&](size_t index) { runChild(works[index], reader); }))
    outcomes.push_back({std::move(ended)});
  return outcomes;
}

// Scripts give a buffer by its address, first, to an operation whose name ends so.
bool takesAddress(const Operation& operation) { return operation.name.ends_with("_py"); }

// The largest value of a number's type: a number type's own maximum, a float's largest finite value,
// or the largest integer of the widest kind that it takes. Nothing for anything but a number.
std::optional<Any> largest(const Kiro::ValueType& parameter) {
  if (parameter.id == typeid(double)) return Any(std::numeric_limits<double>::max());
  if (parameter.id == typeid(float)) return Any(std::numeric_limits<float>::max());
  if (const Type* type = Type::find(parameter.name())) {
    for (const Operation& operation : type->operations()) {
      if (operation.name == "max" && operation.receiver == Operation::none && operation.parameters.empty())
        return type->call("max").convertedTo(parameter);
    }
  }
  for (const Any& candidate : {Any(std::numeric_limits<U64>::max()), Any(std::numeric_limits<S64>::max()),
                               Any(std::numeric_limits<U32>::max()), Any(std::numeric_limits<S32>::max()),
                               Any(std::numeric_limits<U16>::max()), Any(std::numeric_limits<S16>::max()),
                               Any(std::numeric_limits<U8>::max())}) {
    if (Any converted = candidate.convertedTo(parameter); !converted.empty()) return converted;
  }
  return std::nullopt;
}

// Arguments for a sweep: for a pointer, an object of the library's own making where there is one of
// its type, and otherwise null; for anything else zero, false, empty or its default.
class Samples {
 public:
  // The activity manager's clock, as an agent hands it to its state machines, what the types make of
  // samples alone, with no null among them, and the objects that samples hand out when asked, for as
  // long as new ones turn up: one of each type, by its first constructor that works. Each is made in
  // a child first, since making one may stop the process.
  Samples() : objects_{{Kiro::activityManager()->clock(), none}} {
    for (size_t asked = 0, grown = 1; grown;) {
      std::vector<Candidate> candidates;
      for (const Kiro::String& name : Type::names()) {
        const Type& type = Type::named(name);
        for (const Operation& constructor : made(type) ? std::span<const Operation>() : type.constructors()) {
          const std::optional<Arguments> arguments = all(constructor);
          if (constructor.result && takesNull(*constructor.result) && arguments && !holdsNull(*arguments))
            candidates.push_back({[&type, arguments] { return type.construct(*arguments); }, none, &type});
        }
      }
      for (; asked < objects_.size(); ++asked) {
        forEachReading(objects_[asked].object, [&](const Any& object, const Operation& operation) {
          if (operation.parameters.empty() && operation.result && takesNull(*operation.result))
            candidates.push_back({[&, object] { return call(object, operation); }, asked, nullptr});
        });
      }
      std::vector<Work> works;
      for (const Candidate& candidate : candidates) works.push_back(candidate.work);
      const std::vector<Outcome> outcomes = inChildren(works, [this](const Any& object) { read(object); });
      grown = 0;
      for (size_t at = 0; at < candidates.size(); ++at) {
        const Candidate& candidate = candidates[at];
        if (!outcomes[at].returned() || (candidate.type && made(*candidate.type))) continue;
        Any object = candidate.work();
        if (const Type* type = typeOf(object); type && !made(*type)) {
          objects_.push_back({std::move(object), candidate.source});
          ++grown;
        }
      }
    }
  }

  // The sample whose own type this is, if any.
  const Any* made(const Type& type) const {
    for (const Sample& sample : objects_) {
      if (typeOf(sample.object) == &type) return &sample.object;
    }
    return nullptr;
  }

  std::optional<Any> of(const Kiro::ValueType& parameter) const {
    if (takesNull(parameter)) {
      for (const Sample& sample : objects_) {
        if (Any converted = sample.object.convertedTo(parameter); !converted.empty()) return converted;
      }
      return Any(nullptr);
    }
    return Testing::plainSample(parameter);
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
    return varied(operation, [](const Kiro::ValueType& parameter) {
      return takesNull(parameter) ? std::optional<Any>(nullptr) : std::nullopt;
    });
  }

  // The list with every number at zero, and one for each number parameter, at its largest there;
  // but a buffer's address stays 0, as any other number there is memory that only the caller knows.
  std::vector<Arguments> withEachLargest(const Operation& operation) const {
    size_t position = 0;
    std::vector<Arguments> lists = varied(operation, [&](const Kiro::ValueType& parameter) {
      return position++ == 0 && takesAddress(operation) ? std::nullopt : largest(parameter);
    });
    if (!lists.empty()) lists.insert(lists.begin(), *all(operation));
    return lists;
  }

  // Reads whatever can be read, with sample arguments, as an agent that holds the object would, and
  // the same of the samples that handed it out, since it may be a part of them.
  void read(const Any& object) const {
    readOne(object);
    const size_t at = indexOf(object);
    for (size_t source = at == none ? none : objects_[at].source; source != none;
         source = objects_[source].source)
      readOne(objects_[source].object);
  }

 private:
  static constexpr size_t none = size_t(-1);

  struct Sample {
    Any object;
    size_t source;  // the sample that handed it out, or none
  };

  // What may become a sample, if it does no harm in a child.
  struct Candidate {
    Work work;
    size_t source;
    const Type* type;  // that a constructor makes
  };

  static const Type* typeOf(const Any& object) {
    const Kiro::PtrInterface* pointer = object.common().pointer;
    return pointer ? Type::nearest(typeid(*pointer)) : nullptr;
  }

  size_t indexOf(const Any& object) const {
    const Kiro::CommonForm form = object.common();
    for (size_t at = 0; form.kind == Kiro::CommonForm::object && form.pointer && at < objects_.size(); ++at) {
      if (objects_[at].object.common().pointer == form.pointer) return at;
    }
    return none;
  }

  Any call(const Any& object, const Operation& operation) const {
    return Kiro::call(object, operation.name, *all(operation));
  }

  // Each read-only operation of the object's types for which there are sample arguments.
  void forEachReading(const Any& object, const auto& visit) const {
    for (const Type* type = typeOf(object); type; type = type->base()) {
      for (const Operation& operation : type->operations()) {
        if (operation.receiver == Operation::readOnly && all(operation)) visit(object, operation);
      }
    }
  }

  void readOne(const Any& object) const {
    forEachReading(object, [this](const Any& reader, const Operation& operation) {
      if (takesAddress(operation)) return;
      try {
        call(reader, operation);
      } catch (const std::exception&) {
      }
    });
  }

  // The sample arguments with, in turn, each one that `replacement` gives a value for replaced by it.
  std::vector<Arguments> varied(const Operation& operation, const auto& replacement) const {
    const std::optional<Arguments> arguments = all(operation);
    std::vector<Arguments> lists;
    for (size_t position = 0; arguments && position < arguments->size(); ++position) {
      std::optional<Any> value = replacement(*operation.parameters[position]);
      if (!value) continue;
      lists.push_back(*arguments);
      lists.back()[position] = std::move(*value);
    }
    return lists;
  }

  std::vector<Sample> objects_;
};

// As "Hardware::Zodo::ThermostatSm::updateOutlier(0, null)", or for a constructor without the name.
Kiro::String describe(const Kiro::String& owner, const Operation& operation, const Arguments& arguments) {
  Kiro::String text = Kiro::concat(owner, operation.name.empty() ? "" : "::", operation.name, '(');
  for (size_t position = 0; position < arguments.size(); ++position) {
    const Kiro::CommonForm form = arguments[position].common();
    text += Kiro::concat(position ? ", " : "");
    if (isNull(arguments[position])) {
      text += "null";
    } else if (form.kind == Kiro::CommonForm::integer) {
      text += Kiro::concat(form.negative ? "-" : "", form.negative ? U64(0) - form.bits : form.bits);
    } else if (form.kind == Kiro::CommonForm::real) {
      text += Kiro::concat(form.number);
    } else {
      const Type* type = Type::find(operation.parameters[position]->name());
      text += operation.parameters[position]->name();
      if (type && type->member("value") && largest(*operation.parameters[position])) {
        text += Kiro::concat('(', Kiro::get(arguments[position], "value").common().bits, ')');
      }
    }
  }
  return Kiro::concat(text, ')');
}

// Every type that can be constructed by name, or that a sample hands out, constructed and called by
// name with each list of arguments that `variants` gives, each in a child process: each returns, throws
// or stops with an assertion; none crashes, then or later.
void sweep(const Samples& samples, std::vector<Arguments> (Samples::*variants)(const Operation&) const) {
  std::vector<Kiro::String> texts;
  std::vector<Work> calls;
  for (const Kiro::String& name : Type::names()) {
    const Type& type = Type::named(name);
    const Any* sample = samples.made(type);
    std::optional<Arguments> receiver;
    for (const Operation& constructor : type.constructors()) {
      if (!receiver) receiver = samples.all(constructor);
      for (const Arguments& arguments : (samples.*variants)(constructor)) {
        texts.push_back(describe(name, constructor, arguments));
        calls.push_back([&type, arguments] { return type.construct(arguments); });
      }
    }
    for (const Type* owner = &type; owner; owner = owner->base()) {
      for (const Operation& operation : owner->operations()) {
        const bool isStatic = operation.receiver == Operation::none;
        if (isStatic ? owner != &type : !sample && !receiver) continue;
        for (const Arguments& arguments : (samples.*variants)(operation)) {
          texts.push_back(describe(name, operation, arguments));
          calls.push_back([&, sample, receiver, arguments, isStatic] {
            if (isStatic) return type.call(operation.name, arguments);
            Any object = sample ? *sample : type.construct(*receiver);
            Kiro::call(object, operation.name, arguments);
            return object;
          });
        }
      }
    }
  }
  const std::vector<Outcome> outcomes =
      inChildren(calls, [&samples](const Any& object) { samples.read(object); });
  for (size_t call = 0; call < calls.size(); ++call) {
    EXPECT_TRUE(outcomes[call].harmless()) << texts[call] << " ended with " << outcomes[call].text() << ":\n"
                                           << outcomes[call].errors;
  }
}

const Samples& samples() {
  static const Samples samples;
  return samples;
}

TEST(Registry, ANullArgumentIsReadAsNothingOrRefusedButNeverCrashes) {
  sweep(samples(), &Samples::withEachNull);
}

// A size at its limit is refused or held, in a process whose address space it cannot fill.
TEST(Registry, ANumberAtZeroOrAtItsLargestIsHeldOrRefusedButNeverCrashes) {
  sweep(samples(), &Samples::withEachLargest);
}

}  // namespace
