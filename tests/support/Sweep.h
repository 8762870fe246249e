// Shows that an operation which calls out and then goes on holds what it uses, at every point where it calls
// out, without a list of those points: the points are found by running the operation.
//
// A line is one operation on state that its maker builds afresh for each run. The sweep runs it
//   - once with every trace level of every facility on, counting its calls out: each trace line, syslog
//     message and ring-buffer trace that a sink takes, and each `callOut()` that a test double makes in a
//     hook, a factory, a virtual that an agent may override or a watcher's handler; what it gives is the
//     result that every other run must give;
//   - again for each of those points, on fresh state, letting go at that point of every reference that the
//     test holds: the result must be the same, and each object that the scene holds must have ended by the
//     time the operation returns;
//   - for each trace point, with only that line's facility and level on, letting go at the same line, so
//     that a hold gated on another level shows;
//   - with traces off, letting go at each of the test doubles' calls out.
// Under the address sanitizer a use of what was let go fails the test program; in other builds the blocks
// freed during a run are filled with other bytes, so that it shows there too.
//
// A scene may also give replacements (`scene.replacing(action)`): actions that put a fresh copy in place of
// what the operation's object holds by count, such as a table's chunk or the shadow's entry for a register,
// so that the old one ends. At each point of each road the sweep then also runs the line replacing first and
// letting go after, so that an operation which keeps a plain reference or pointer into what was replaced
// shows under the address sanitizer. That run's result may differ: an operation that holds what it uses by
// count rightly goes on with the old one.
//
// A line that visits no point tests nothing, and fails, unless `noCallOut` says why its operation makes no
// call out; a line so marked that does visit one fails too.
//
//   const Testing::Line lines[] = {
//       {"writeCmds", [](Testing::Scene& scene) {
//          Traps* table = scene.hold(Kiro::make<Traps>("traps", AppId(14), status));
//          Kiro::Ptr<SchanAccel::SchanCmds>& batch = scene.pass(SchanAccel::schanCmdsFactory());
//          scene.operation = [table, &batch] {
//            table->writeCmds(batch, {3, 0}, chip0);
//            return Kiro::concat(batch ? batch->cmds() : 0);
//          };
//        }},
//   };
//   TESTING_SWEEP(Tables, lines);
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/kiro/Ptr.h"
#include "platform/kiro/PtrInterface.h"
#include "support/Allocations.h"

namespace Testing {

// Marks a call out of a test double. Outside a sweep it does nothing.
void callOut();

// What a test double's hook gives, having called out last, as an agent's hook that holds nothing may.
template <class T>
T calledOut(T value) {
  callOut();
  return value;
}

// A handler that marks its call out first: `watcher.on(&Status::fapNameAttr, callingOut(handler))`.
template <class Handler>
auto callingOut(Handler handler) {
  return [handler = std::move(handler)](auto&&... arguments) {
    callOut();
    return handler(std::forward<decltype(arguments)>(arguments)...);
  };
}

// What one run works on. What it makes and holds lives until the run ends.
class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // State of the run's own, kept until the run ends and never let go of.
  template <class T, class... Arguments>
  T& make(Arguments&&... arguments) {
    auto made = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    T& result = *made;
    owned_.push_back(std::move(made));
    return result;
  }

  // A reference that the test holds, let go of at the point; the object must have ended by the time the
  // operation returns, which the sanitized builds check, since only they give every block back to the heap.
  // The operation reaches it through the plain pointer.
  template <class T>
  T* hold(Kiro::Ptr<T> object) {
    T* const raw = object.get();
    ended_.push_back(Watched{start(raw), false});
    let(std::move(object));
    return raw;
  }

  // The same, for an object that something other than the test still holds, and that may outlive the run.
  template <class T>
  T* keep(Kiro::Ptr<T> object) {
    T* const raw = object.get();
    let(std::move(object));
    return raw;
  }

  // A reference that the test passes to the operation by reference; letting go clears it, so that the
  // operation sees its argument become null. What it points to may live on where the operation keeps it.
  template <class T>
  Kiro::Ptr<T>& pass(Kiro::Ptr<T> object) {
    auto slot = std::make_shared<Kiro::Ptr<T>>(std::move(object));
    Kiro::Ptr<T>& result = *slot;
    letGo_.push_back([slot] { *slot = nullptr; });
    owned_.push_back(std::move(slot));
    return result;
  }

  // Anything else that letting go does, such as dropping a descriptor that the test shares.
  void alsoLetGo(std::function<void()> action) { letGo_.push_back(std::move(action)); }

  // Replaces something that the operation's object holds by count with an equal copy, so that the old one
  // ends unless the operation holds it; run at each point before letting go, on the runs that replace.
  void replacing(std::function<void()> action) { replacements_.push_back(std::move(action)); }

  // The operation; the text of what it did must not depend on whether anything was let go.
  std::function<std::string()> operation;

 private:
  friend class Sweeper;

  using Watched = Awaited;

  static const void* start(const Kiro::PtrInterface* object) { return dynamic_cast<const void*>(object); }
  template <class T>
  void let(Kiro::Ptr<T> object) {
    letGo_.push_back([object = std::make_shared<Kiro::Ptr<T>>(std::move(object))] { *object = nullptr; });
  }

  void letGo();
  void replace();
  std::vector<std::string> notEnded() const;

  std::deque<std::function<void()>> letGo_;
  std::vector<std::function<void()>> replacements_;
  std::vector<std::shared_ptr<void>> owned_;
  std::vector<Watched> ended_;
};

struct Line {
  const char* name;
  std::function<void(Scene&)> make;
  // Set where the operation makes no call out, saying why; a line that visits no point fails otherwise.
  const char* noCallOut = nullptr;
};

// How a failing case names its line.
inline void PrintTo(const Line& line, std::ostream* out) { *out << line.name; }

// Sweeps the line, failing the current test at each point where a run goes wrong, and gives the number of
// points that it visited.
size_t sweep(const Line& line);

}  // namespace Testing

// A parameterised test with a case for each line, named for it, recording the points that each visited.
#define TESTING_SWEEP(Suite, lines)                                                            \
  struct Suite : testing::TestWithParam<Testing::Line> {};                                     \
  TEST_P(Suite, HoldsWhatItUsesAtEachCallOut) {                                                \
    testing::Test::RecordProperty("points", std::to_string(Testing::sweep(GetParam())));       \
  }                                                                                            \
  INSTANTIATE_TEST_SUITE_P(EachOperationThatCallsOut, Suite, testing::ValuesIn(lines),         \
                           [](const testing::TestParamInfo<Testing::Line>& info) {             \
                             std::string name = info.param.name;                               \
                             std::erase_if(name, [](char c) { return !std::isalnum(U8(c)); }); \
                             return name;                                                      \
                           })
