// Which generation of the chip vendor's SDK the process serves. It selects the descriptors' SDK numbers.
#pragma once

namespace AsicUtils {

inline constexpr int defaultSdkVersion = 5;

int sdkVersion();
// Takes any number, though only 1 to 5 name a generation.
void sdkVersionIs(int version);

}  // namespace AsicUtils
