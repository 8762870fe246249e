#include "platform/asicutils/BitBuffer.h"

#include <random>
#include <vector>

#include "support/Expect.h"

namespace {

using Bytes = std::vector<U8>;

void copyBitByBit(Bytes& to, int toOffset, const Bytes& from, int fromOffset, int bits) {
  for (int bit = 0; bit < bits; ++bit) {
    const int source = fromOffset + bit, target = toOffset + bit;
    to[target / 8] =
        U8((to[target / 8] & ~(1 << target % 8)) | (from[source / 8] >> source % 8 & 1) << target % 8);
  }
}

// The buffers are exactly as long as the run needs, so the sanitizer sees a byte too many.
TEST(BitBuffer, MovesExactlyTheRunAtEveryOffsetAndWidth) {
  std::mt19937 random(1);
  const auto noise = [&](int bits) {
    Bytes bytes((bits + 7) / 8);
    for (U8& byte : bytes) byte = U8(random());
    return bytes;
  };
  for (int offset = 0; offset < 18; ++offset) {
    for (int bits = 1; bits < 180; ++bits) {
      Bytes entry = noise(offset + bits), value = noise(bits), expected = entry;
      copyBitByBit(expected, offset, value, 0, bits);
      setBuf(entry.data(), int(entry.size()), value.data(), int(value.size()), bits, offset);
      ASSERT_EQ(entry, expected) << bits << " bits at " << offset;

      expected = value = noise(bits);
      copyBitByBit(expected, 0, entry, offset, bits);
      getBuf(entry.data(), int(entry.size()), value.data(), int(value.size()), bits, offset);
      ASSERT_EQ(value, expected) << bits << " bits at " << offset;
    }
  }
}

TEST(BitBuffer, StopsAtARunOutsideEitherBuffer) {
  U8 entry[4] = {}, value[2] = {};
  U32 words[2] = {};
  EXPECT_STOPS(setBuf(entry, 4, value, 2, 9, 24), "Assertion");
  EXPECT_STOPS(setBuf(entry, 4, value, 2, 17, 0), "Assertion");
  EXPECT_STOPS(getBuf(entry, 4, value, 2, 8, -1), "Assertion");
  EXPECT_STOPS(getBuf(entry, 4, value, 2, 17, 0), "Assertion");
  EXPECT_STOPS(maskBuf(words, 1, words, 2, words, 2), "Assertion");
}

}  // namespace
