// A stand-in for an agent's state machine: it watches one object.
//
//   Testing::Watcher watcher(status);
//   watcher.on(&Status::fapNameAttr, [&](FapId fapId) { seen.push_back(fapId); });
#pragma once

#include "platform/kiro/Reactor.h"

namespace Testing {

struct WatcherOwner {
  Kiro::PtrInterface agent;
};

template <class Input>
class Watcher : private WatcherOwner, public Kiro::Reactor<const Input> {
 public:
  explicit Watcher(const Kiro::Ptr<Input>& input) : Kiro::Reactor<const Input>(agent, input) {}
};

}  // namespace Testing
