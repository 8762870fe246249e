/*
 * Copies runs of bits between byte buffers and masks whole words. The two run copies check their
 * bounds first and then share one loop over BitRun, which itself checks nothing.
 */
#include "platform/asicutils/BitBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/kiro/Assert.h"

namespace {

using AsicUtils::BitRun;

// The sum is taken in 64 bits so that a large offset and length cannot overflow. Three bytes hold
// 21 bits from bit 3, as 24 <= 24, but not 22.
bool holds(int bytes, int bits, int bitOffset) {
  return bits >= 0 && bitOffset >= 0 && S64(bitOffset) + bits <= S64(bytes) * 8;
}

// A step of 57 bits still fits BitRun's eight bytes at the worst offset within a byte, as 7 + 57 =
// 64. So 100 bits go as 57 and then 43, lowest first.
void copyBits(U8* dst, U32 dstOffset, const U8* src, U32 srcOffset, U32 bits) {
  for (U32 done = 0; done < bits; done += BitRun::maxBitsAtAnyOffset) {
    const U32 step = std::min(bits - done, BitRun::maxBitsAtAnyOffset);
    BitRun(dstOffset + done, step).write(dst, BitRun(srcOffset + done, step).read(src));
  }
}

}  // namespace

void setBuf(U8* dst, int dstBytes, const U8* src, int srcBytes, int bits, int bitOffset) {
  KIRO_ASSERT(holds(dstBytes, bits, bitOffset) && holds(srcBytes, bits, 0));
  copyBits(dst, bitOffset, src, 0, bits);
}

void getBuf(const U8* src, int srcBytes, U8* dst, int dstBytes, int bits, int bitOffset) {
  KIRO_ASSERT(holds(srcBytes, bits, bitOffset) && holds(dstBytes, bits, 0));
  copyBits(dst, 0, src, bitOffset, bits);
}

void maskBuf(const U32* src, int srcWords, U32* dst, int dstWords, const U32* mask, int maskWords) {
  KIRO_ASSERT(srcWords >= dstWords && maskWords >= dstWords);
  // The source is a descriptor's buffer, which need not be aligned.
  const auto* srcBytes = static_cast<const U8*>(static_cast<const void*>(src));
  // Each word is read before its place in dst is written, so masking a buffer onto itself works.
  for (int index = 0; index < dstWords; ++index) {
    U32 word;
    std::memcpy(&word, srcBytes + index * sizeof word, sizeof word);
    word &= mask[index];
    std::memcpy(dst + index, &word, sizeof word);
  }
}
