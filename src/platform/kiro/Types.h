// The fixed-width numbers and bit images that every layer speaks in.
#pragma once

#include <cstddef>
#include <cstdint>

using U8 = std::uint8_t;
using U16 = std::uint16_t;
using U32 = std::uint32_t;
using U64 = std::uint64_t;
using S16 = std::int16_t;
using S32 = std::int32_t;
using S64 = std::int64_t;

namespace Kiro {

using Seconds = double;
using BytePtr = U8*;

constexpr U32 maxU32() { return 0xffffffff; }

// An image of Bits bits: exactly Bits / 8 plain bytes, word 0 first.
template <U32 Bits>
struct Raw {
  U32 word[Bits / 32] = {};

  friend bool operator==(const Raw&, const Raw&) = default;
};

}  // namespace Kiro

using Raw128 = Kiro::Raw<128>;
using Raw256 = Kiro::Raw<256>;
using Raw512 = Kiro::Raw<512>;
using Raw1024 = Kiro::Raw<1024>;
using Raw2048 = Kiro::Raw<2048>;
using Raw4096 = Kiro::Raw<4096>;
