// Runs of bits in a byte buffer. Bit k is bit k % 8 of byte k / 8.
//
//   setBuf(entry, entryBytes, value, valueBytes, 21, 3);   // 21 bits of the value, from bit 3 on
//
// Buffers may be unaligned. No byte outside the run is touched, and no bit outside it changes.
#pragma once

#include "platform/kiro/Types.h"

// Each stops the process if the run does not lie within both buffers.
void setBuf(U8* dst, int dstBytes, const U8* src, int srcBytes, int bits, int bitOffset);
void getBuf(const U8* src, int srcBytes, U8* dst, int dstBytes, int bits, int bitOffset);

// Writes every word of dst as that of src, less the bits that are clear in that of the mask.
void maskBuf(const U32* src, int srcWords, U32* dst, int dstWords, const U32* mask, int maskWords);

namespace AsicUtils {

// A run that lies within eight bytes. It checks nothing, and where it is a constant it costs what the
// shift and mask would.
class BitRun {
 public:
  static constexpr U32 maxBitsAtAnyOffset = 57;

  constexpr BitRun(U32 offset, U32 bits)
      : first_(offset / 8), bytes_((offset % 8 + bits + 7) / 8), shift_(offset % 8), ones_(ones(bits)) {}

  static constexpr U64 ones(U32 bits) { return bits < 64 ? (U64(1) << bits) - 1 : ~U64(0); }

  U64 read(const U8* buffer) const { return load(buffer + first_) >> shift_ & ones_; }

  void write(U8* buffer, U64 value) const {
    store(buffer + first_, (load(buffer + first_) & ~(ones_ << shift_)) | (value & ones_) << shift_);
  }

 private:
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

  // Odd sizes go in pieces of four, two and one bytes: a single copy of three would pass through the stack.
  U64 load(const U8* at) const { return piece<U64>(at) | piece<U32>(at) | piece<U16>(at) | piece<U8>(at); }
  void store(U8* at, U64 word) const {
    pieceIs<U64>(at, word), pieceIs<U32>(at, word), pieceIs<U16>(at, word), pieceIs<U8>(at, word);
  }

  template <class Piece>
  U64 piece(const U8* at) const {
    if (!(bytes_ & sizeof(Piece))) return 0;
    Piece value;
    __builtin_memcpy(&value, at + start<Piece>(), sizeof value);
    return U64(value) << 8 * start<Piece>();
  }
  template <class Piece>
  void pieceIs(U8* at, U64 word) const {
    if (!(bytes_ & sizeof(Piece))) return;
    const Piece value = Piece(word >> 8 * start<Piece>());
    __builtin_memcpy(at + start<Piece>(), &value, sizeof value);
  }
  // The larger pieces come first.
  template <class Piece>
  constexpr U32 start() const {
    return bytes_ & ~U32(2 * sizeof(Piece) - 1);
  }

  U32 first_;
  U32 bytes_;
  U32 shift_;
  U64 ones_;
};

}  // namespace AsicUtils
