// Trace lines, switched by facility and level. All start switched off.
//
//   constinit Kiro::TraceHandle traceHandle("InterruptSm");
//   KIRO_TRACE(traceHandle, 8, "handleInterrupt", " on chip ", chipName);
//
// A disabled trace costs one test and evaluates no argument. Lines go to standard error, or to a
// Sink<TraceLine>.
#pragma once

#include "platform/kiro/Assert.h"

namespace Kiro {

struct TraceLine {
  String facility;
  U32 level;
  String text;
  String function;
  SourcePlace place;
};

// A set of levels: bit n stands for level n, 0 to 9.
using TraceLevels = U32;
inline constexpr TraceLevels allTraceLevels = 0x3ff;

// Switches a facility's levels, whether or not it has traced yet. "*" sets those of every facility
// that has none of its own.
void traceLevelsIs(const String& facility, TraceLevels levels);
void traceLevelsDel(const String& facility);

// Constant-initialised, so it can be used from any initializer. Handles may share a facility.
class TraceHandle {
 public:
  explicit constexpr TraceHandle(const char* facility) : facility_(facility) {}
  TraceHandle(const TraceHandle&) = delete;
  TraceHandle& operator=(const TraceHandle&) = delete;
  ~TraceHandle();

  const char* facility() const { return facility_; }

  // The one test: if it says no, the level is off. It says yes to a handle's first use.
  bool mayBeEnabled(U32 level) const { return __builtin_expect(levels() >> level & 1, 0); }
  bool enabled(U32 level) { return mayBeEnabled(level) && confirm(level); }

  [[gnu::cold]] void trace(U32 level, Pieces pieces, const char* function, SourcePlace place) const;

 private:
  friend class TraceFacilities;

  TraceLevels levels() const { return __atomic_load_n(&levels_, __ATOMIC_RELAXED); }
  [[gnu::cold]] bool confirm(U32 level);

  static constexpr TraceLevels unlisted = ~TraceLevels(0);

  const char* facility_;
  TraceLevels levels_ = unlisted;
};

}  // namespace Kiro

#define KIRO_TRACE(handle, level, ...) \
  ((handle).enabled(level) ? (handle).trace(level, {__VA_ARGS__}, __func__, KIRO_HERE) : void())
