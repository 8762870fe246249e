// The sources that exist, by what they count.
#pragma once

#include "platform/counters/CrpsSource.h"

namespace Hardware::Zodo::CrpsSources {

inline constexpr Counters::CrpsSource maxQueueSize{Counters::iqm_, 0};
inline constexpr Counters::CrpsSource voq{Counters::iqm_, 1};
inline constexpr Counters::CrpsSource egq{Counters::egq_, 0};
inline constexpr Counters::CrpsSource egqTm{Counters::egqTm_, 0};
inline constexpr Counters::CrpsSource outLif{Counters::epni_, 0};
inline constexpr Counters::CrpsSource vsi{Counters::epni_, 1};
inline constexpr Counters::CrpsSource pmf{Counters::irpp_, 0};
inline constexpr Counters::CrpsSource pdp{Counters::irpp_, 1};
inline constexpr Counters::CrpsSource qosMeter{Counters::irpp_, 2};
inline constexpr Counters::CrpsSource sflowAccel{Counters::other_, 0};

// The engine input that a source arrives on. Each of the egress queue blocks has only one, whatever the id.
constexpr Counters::CrpsSource inputOf(const Counters::CrpsSource& source) {
  const Counters::CrpsSourceType type = source.sourceType();
  return type == Counters::egq_ || type == Counters::egqTm_ ? Counters::CrpsSource(type, 0) : source;
}

}  // namespace Hardware::Zodo::CrpsSources
