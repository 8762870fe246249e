/*
 * Creates a directory of its own, points the shared memory root variable at it, and on destruction
 * restores the variable before deleting the directory with its contents.
 */
#include "sim/counters/TemporaryShmemRoot.h"

#include <cstdlib>
#include <filesystem>

#include "platform/fendle/RootPath.h"
#include "platform/kiro/Assert.h"

namespace Sim {

TemporaryShmemRoot::TemporaryShmemRoot() : path_(std::filesystem::temp_directory_path() / "brontel-XXXXXX") {
  KIRO_ASSERT(mkdtemp(path_.data()));
  // Stays empty if the variable was unset, so that the destructor unsets it again.
  if (const char* setting = std::getenv(Fendle::rootVariable)) formerSetting_ = setting;
  setenv(Fendle::rootVariable, path_.c_str(), true);
}

TemporaryShmemRoot::~TemporaryShmemRoot() {
  formerSetting_ ? setenv(Fendle::rootVariable, formerSetting_->c_str(), true)
                 : unsetenv(Fendle::rootVariable);
  std::filesystem::remove_all(path_);
}

}  // namespace Sim
