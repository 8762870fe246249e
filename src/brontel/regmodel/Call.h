// One call of a descriptor's operation, which the engine traces and refuses in that operation's name.
//
//   const Call call{origin, __PRETTY_FUNCTION__};
//   call.enter(chipType, variant);
//   if (tableEntry >= entries) call.refuse("tableEntry < ", entries);
#pragma once

#include "brontel/regmodel/Scope.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Trace.h"

namespace Hardware::RegModel {

// A class's trace facility, and its entry in the database, which stands as the source of its lines.
struct Origin {
  Kiro::TraceHandle& traceHandle;
  Kiro::SourcePlace place;
};

// A member's own variant is named with the underscore, an argument without.
enum class VariantOf { argument, object };

// It is two words, and the cold functions take them by value, so the successful path keeps nothing in memory.
// Its traces hold nothing: a descriptor is not counted, its caller keeps it for the call, and the engine's
// own tables are constants.
struct Call {
  static constexpr U32 failureLevel = 0;
  static constexpr U32 entryLevel = 8;

  const Origin& origin;
  const char* signature;

  void enter(U32 chipType, U8 variant) const {
    if (origin.traceHandle.mayBeEnabled(entryLevel)) traceCall(*this, entryLevel, chipType, variant, "");
  }
  void enter(const AsicBase& view) const {
    if (origin.traceHandle.mayBeEnabled(entryLevel))
      traceCall(*this, entryLevel, view.chipType(), view.variant(), "");
  }
  void enterByName(const AsicBase& view, const Kiro::String& fieldName) const;
  void traceMiss(U32 chipType, U8 variant) const {
    traceCall(*this, failureLevel, chipType, variant, " failed.");
  }

  void requireLength(U32 length, U32 needed) const {
    if (length < needed) refuse("len_ >= ", needed);
  }

  // Each stops the process with an assertion. Always inline, as calling one would put this Call in memory.
  [[noreturn]] KIRO_INLINE void refuse(const char* condition) const { stop(*this, condition); }
  [[noreturn]] KIRO_INLINE void refuse(const char* comparison, U32 limit) const {
    stopAtLimit(*this, comparison, limit);
  }
  [[noreturn]] KIRO_INLINE void refuseValue(const char* field, U64 bound) const {
    stopAtBound(*this, field, bound);
  }
  // Names the variant if the chip type has just one that would do.
  [[noreturn]] void refuseScope(Variants served, VariantOf holder) const;
  // A field's name comes from the caller at run time, often from a script, which can go on after a typo:
  // after the message on standard error, this throws a Kiro::ReflectionException that holds it.
  [[noreturn]] void refuseName(const char* message) const;

 private:
  [[gnu::cold]] static void traceCall(Call call, U32 level, U32 chipType, U8 variant, const char* ending);
  [[noreturn, gnu::cold]] static void stop(Call call, const char* condition);
  [[noreturn, gnu::cold]] static void stopAtLimit(Call call, const char* comparison, U32 limit);
  [[noreturn, gnu::cold]] static void stopAtBound(Call call, const char* field, U64 bound);

  void trace(U32 level, Kiro::Pieces pieces) const;
};

// What a look-up by an unknown name writes to standard error. Unlike the runtime's reports it ends no line.
void reportUnknownName(const char* message);

}  // namespace Hardware::RegModel
