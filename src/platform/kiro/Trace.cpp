/*
 * Keeps the trace levels set for each facility and copies them into the handles in use. A handle
 * joins through confirm() and leaves when destroyed; in between, each change of settings rewrites
 * its levels. One mutex guards settings and handles, so a joining handle cannot miss a change.
 */
#include "platform/kiro/Trace.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "platform/kiro/Immortal.h"
#include "platform/kiro/Sink.h"

namespace Kiro {

// The settings, and the handles that have been used and so must follow them.
class TraceFacilities {
 public:
  void add(TraceHandle& handle) {
    const std::lock_guard lock(mutex_);
    handles_.insert(&handle);
    apply(handle);
  }

  void remove(TraceHandle& handle) {
    const std::lock_guard lock(mutex_);
    // Later changes would otherwise write to a destroyed handle.
    handles_.erase(&handle);
    __atomic_store_n(&handle.levels_, 0, __ATOMIC_RELAXED);
  }

  template <class Change>
  void changeSettings(Change change) {
    const std::lock_guard lock(mutex_);
    change(settings_);
    for (TraceHandle* handle : handles_) apply(*handle);
  }

 private:
  void apply(TraceHandle& handle) const {
    // A facility's own entry wins over "*", even when it is 0; with neither, the levels are 0.
    auto setting = settings_.find(handle.facility());
    if (setting == settings_.end()) setting = settings_.find("*");
    const TraceLevels levels = setting == settings_.end() ? 0 : setting->second & allTraceLevels;
    // Atomic because confirm() reads the levels without holding the mutex.
    __atomic_store_n(&handle.levels_, levels, __ATOMIC_RELAXED);
  }

  std::mutex mutex_;
  std::map<String, TraceLevels> settings_;
  std::set<TraceHandle*> handles_;
};

void traceLevelsIs(const String& facility, TraceLevels levels) {
  immortal<TraceFacilities>().changeSettings([&](auto& settings) { settings[facility] = levels; });
}

void traceLevelsDel(const String& facility) {
  immortal<TraceFacilities>().changeSettings([&](auto& settings) { settings.erase(facility); });
}

TraceHandle::~TraceHandle() { immortal<TraceFacilities>().remove(*this); }

bool TraceHandle::confirm(U32 level) {
  // add() stores the real levels before it returns, so the test below sees them. Two threads may
  // both get here: the set keeps one entry.
  if (levels() == unlisted) immortal<TraceFacilities>().add(*this);
  return mayBeEnabled(level);
}

void TraceHandle::trace(U32 level, Pieces pieces, const char* function, SourcePlace place) const {
  const TraceLine line{facility_, level, concat(pieces), function, place};
  if (!Sink<TraceLine>::divert(line)) std::fprintf(stderr, "%s %u %s\n", facility_, level, line.text.c_str());
}

}  // namespace Kiro
