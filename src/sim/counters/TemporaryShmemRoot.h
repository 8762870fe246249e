// Moves the root of shared memory to a new, empty directory for as long as it exists. Processes that
// are started meanwhile share it.
#pragma once

#include <optional>
#include <string>

namespace Sim {

class TemporaryShmemRoot {
 public:
  TemporaryShmemRoot();
  TemporaryShmemRoot(const TemporaryShmemRoot&) = delete;
  TemporaryShmemRoot& operator=(const TemporaryShmemRoot&) = delete;
  ~TemporaryShmemRoot();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::optional<std::string> formerSetting_;
};

}  // namespace Sim
