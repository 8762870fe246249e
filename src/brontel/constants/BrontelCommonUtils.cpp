/*
 * Reads a number from the environment, and maps a chip type to its family by comparing ranges.
 */
#include "brontel/constants/BrontelCommonUtils.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/kiro/Assert.h"

using namespace Hardware;
using namespace Hardware::Zodo;

U32 getEnvVar(const char* name) {
  const char* text = std::getenv(name);
  // strtol stops at the first character that is no digit, so "12ab" gives 12.
  const long value = text ? std::strtol(text, nullptr, 10) : 0;
  KIRO_ASSERT(value >= 0);
  // Where a long is wider than on the target, strtol has not saturated yet.
  return U32(std::min<long>(value, std::numeric_limits<S32>::max()));
}

FapType chipTypeToFapType(ChipType chipType) {
  if (chipType == chipTypeUnknown || chipType > chipTypeJericho2c) {
    KIRO_CHECK_FAIL("false", "Unhandled chipType ", chipType);
  }
  // The newest family is tested first, so the numeric order of the chip types decides the result.
  if (chipType >= chipTypeJericho2) return fapTypeJericho2_;
  return chipType >= chipTypeJericho ? fapTypeJericho_ : fapTypeArad_;
}
