// Hashing. The same value hashes alike in 32- and 64-bit builds; the high bits are the good ones.
#pragma once

#include <bit>
#include <string_view>
#include <type_traits>

#include "platform/kiro/Types.h"

namespace Kiro {

constexpr U32 mix(U32 state, U32 word) {
  constexpr U32 goldenRatio = 0x9e3779b9;
  return (std::rotl(state, 13) ^ word) * goldenRatio;
}

inline constexpr U32 hashNeighbours = 32;

// As mix(), for the last word of keys that come in runs, such as addresses. If the key's type says so with a
// member usesNeighbourHash, a Collection keeps a run's buckets together, and a pass over it stays in cache.
constexpr U32 neighbourHash(U32 state, U32 word) {
  return mix(state, word / hashNeighbours) ^ word % hashNeighbours;
}

// Mixes a number, an enumeration, a string, or anything with a hash(seed), into `seed`.
template <class T>
constexpr U32 hashOf(const T& value, U32 seed = 0) {
  if constexpr (std::is_floating_point_v<T>) {
    return hashOf(std::bit_cast<U64>(double(value) + 0.0), seed);  // the sum turns -0 into 0
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return sizeof(T) > sizeof(U32) ? mix(mix(seed, U32(value)), U32(U64(value) >> 32))
                                   : mix(seed, U32(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    for (const char letter : std::string_view(value)) seed = mix(seed, U8(letter));
    return seed;
  } else {
    return value.hash(seed);
  }
}

}  // namespace Kiro
