// The monitor adds up in float Mbps and publishes whole numbers.
#pragma once

#include <algorithm>

#include "platform/kiro/Types.h"

namespace Brontel::Fabric {

inline constexpr U32 mbpsPerGbps = 1000;

// A sum has no lower bound: one that is negative, or NaN, gives 0, and one too large the largest U32.
inline U32 truncated(double amount) { return amount > 0 ? U32(std::min<double>(amount, Kiro::maxU32())) : 0; }

inline U32 wholeGbps(float mbps) { return truncated(double(mbps) / mbpsPerGbps); }

}  // namespace Brontel::Fabric
