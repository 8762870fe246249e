// Runs an agent's action, once, when a trace line that begins with a given text is written: the way to
// show that an operation which traces and then goes on holds what it uses, whatever the sink does.
//
//   Kiro::Ptr<ShmemAccessor> store = ...;
//   Testing::LetGo drop("ShmemAccessor", "ShmemAccessor::readCounter", [&] { store = nullptr; });
//   raw->readCounter(...);            // must still read, on memory that the read itself holds
//   EXPECT_TRUE(drop.happened());
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/kiro/Sink.h"
#include "platform/kiro/Trace.h"

namespace Testing {

class LetGo : private Kiro::Sink<Kiro::TraceLine> {
 public:
  // Switches every level of the facility on, for as long as it exists.
  LetGo(Kiro::String facility, std::string start, std::function<void()> action)
      : facility_(std::move(facility)), start_(std::move(start)), action_(std::move(action)) {
    Kiro::traceLevelsIs(facility_, Kiro::allTraceLevels);
  }
  ~LetGo() override { Kiro::traceLevelsDel(facility_); }

  bool happened() const { return happened_; }

 private:
  void write(const Kiro::TraceLine& line) override {
    if (happened_ || line.facility != facility_ || line.text.compare(0, start_.size(), start_) != 0) return;
    happened_ = true;
    // Moved out first, so that an action which ends this sink's owner's objects leaves nothing to run.
    const std::function<void()> action = std::move(action_);
    action();
  }

  Kiro::String facility_;
  std::string start_;
  std::function<void()> action_;
  bool happened_ = false;
};

}  // namespace Testing
