// What a sweep's line hears: the agent's watchers and hooks record what they are told, each hearing a call
// out (support/Sweep.h), and the record is the line's result.
//
//   struct World : Testing::Quiet {
//     World() { watcher.on(&Status::fapNameAttr, [this](FapId fapId) { heard("fap ", fapId); }); }
//     Testing::Heard heard;
//     Testing::Watcher<Status> watcher{status};
//   };
//   scene.hold(Kiro::make<Testing::Ending<Monitor>>(world.heard, ...));
#pragma once

#include <string>
#include <utility>

#include "platform/kiro/ActivityLoop.h"
#include "platform/kiro/String.h"
#include "support/Capture.h"
#include "support/Sweep.h"

namespace Testing {

// Takes what a scene's making traces and logs, which the sweep does not count, and stops time.
struct Quiet {
  Capture<Kiro::TraceLine> traces;
  LogCapture syslog;
  Kiro::ManualTime time{1000};
};

struct Heard {
  template <class... Parts>
  void operator()(const Parts&... parts) {
    callOut();
    if (!ended) note(parts...);
  }
  // Records what the operation gave, without calling out.
  template <class... Parts>
  void note(const Parts&... parts) {
    text += Kiro::concat(parts..., "; ");
  }

  std::string text;
  // From the start of the end of the object in play: letting go brings its end into the operation, and what
  // the end does would be heard in some runs and not in others.
  bool ended = false;
};

// The object in play, saying when its end begins.
template <class Base>
struct Ending : Base {
  template <class... Arguments>
  explicit Ending(Heard& heard, Arguments&&... arguments)
      : Base(std::forward<Arguments>(arguments)...), heard_(heard) {}
  void zeroReferencesIs(bool zero) override {
    heard_.ended |= zero;
    Base::zeroReferencesIs(zero);
  }

 private:
  Heard& heard_;
};

}  // namespace Testing
