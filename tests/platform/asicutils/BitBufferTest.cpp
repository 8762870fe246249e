/*
 * Checks setBuf, getBuf and BitRun, which move runs of bits at arbitrary bit offsets, against a
 * model that moves one bit at a time. The buffers start as seeded noise, the model works on a
 * copy, and whole buffers are compared, so a bit changed outside the run fails as surely as a
 * wrong one inside it. The last test passes runs that do not fit and expects an assertion to stop
 * them.
 */
#include "platform/asicutils/BitBuffer.h"

#include <cstring>
#include <random>
#include <vector>

#include "support/Expect.h"

namespace {

using Bytes = std::vector<U8>;

// Bits count from the least significant of a byte, so offset 10 is bit 2 of byte 1. The target bit
// is cleared before the source bit is put in.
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

      // The noise stays in the bits past the run: for 9 bits, getBuf must leave the upper 7 of the
      // second byte alone.
      expected = value = noise(bits);
      copyBitByBit(expected, 0, entry, offset, bits);
      getBuf(entry.data(), int(entry.size()), value.data(), int(value.size()), bits, offset);
      ASSERT_EQ(value, expected) << bits << " bits at " << offset;
    }
  }
}

// Each buffer ends somewhere between the run's last byte and eight bytes past it, so that the sanitizer sees
// a word that is reached beyond it, and the bytes around the run must keep their noise.
TEST(BitBuffer, ReachesARunOfUpToEightBytesWithinItsBufferWhereverThatEnds) {
  std::mt19937 random(2);
  for (int offset = 0; offset < 20; ++offset) {
    // The run and its offset within the first byte must fit in 64 bits: offset 13 is bit 5 of its
    // byte, so widths end at 59.
    for (int bits = 1; offset % 8 + bits <= 64; ++bits) {
      const AsicUtils::BitRun run(offset, bits);
      const int reached = (offset + bits + 7) / 8;
      for (int length = reached; length <= reached + 8; ++length) {
        Bytes entry(length), value(sizeof(U64));
        for (U8& byte : entry) byte = U8(random());
        for (U8& byte : value) byte = U8(random());
        Bytes expected = entry;
        copyBitByBit(expected, offset, value, 0, bits);
        U64 number;
        std::memcpy(&number, value.data(), sizeof number);
        run.write(entry.data(), length, number);
        ASSERT_EQ(entry, expected) << bits << " bits at " << offset << " in " << length << " bytes";
        ASSERT_EQ(run.read(entry.data(), length), number & AsicUtils::BitRun::ones(bits))
            << bits << " bits at " << offset << " in " << length << " bytes";
      }
    }
  }
}

TEST(BitBuffer, StopsAtARunOutsideEitherBuffer) {
  U8 entry[4] = {}, value[2] = {};
  U32 words[2] = {};
  // 24 + 9 is one bit more than the 32 of entry; below, 17 bits fit entry but not the 16 of value.
  EXPECT_STOPS(setBuf(entry, 4, value, 2, 9, 24), "Assertion");
  EXPECT_STOPS(setBuf(entry, 4, value, 2, 17, 0), "Assertion");
  EXPECT_STOPS(getBuf(entry, 4, value, 2, 8, -1), "Assertion");
  EXPECT_STOPS(getBuf(entry, 4, value, 2, 17, 0), "Assertion");
  EXPECT_STOPS(maskBuf(words, 1, words, 2, words, 2), "Assertion");
}

}  // namespace
