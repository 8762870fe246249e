// Manual time that starts at 0, and what a test has heard: its hooks and watchers add to `log`.
//
//   struct PollerTest : testing::Test, Testing::Hearing { ... };
//   EXPECT_THAT(heardWithin(5), ElementsAre("initialized", "table at 4"));
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/kiro/ActivityLoop.h"

namespace Testing {

struct Hearing {
  // What has been heard since the last look.
  std::vector<std::string> heard() { return std::exchange(log, {}); }
  // The same, once that much more time has passed.
  std::vector<std::string> heardWithin(Kiro::Seconds duration) {
    time.advance(duration);
    return heard();
  }

  Kiro::ManualTime time{0};
  std::vector<std::string> log;
};

}  // namespace Testing
