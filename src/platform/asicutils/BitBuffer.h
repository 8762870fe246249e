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

  U64 read(const U8* buffer) const {
    U64 word = 0;
    eachPiece([&](auto piece, U32 start) {
      __builtin_memcpy(&piece, buffer + first_ + start, sizeof piece);
      word |= U64(piece) << 8 * start;
    });
    return word >> shift_ & ones_;
  }

  void write(U8* buffer, U64 value) const {
    eachPiece([&](auto piece, U32 start) {
      using Piece = decltype(piece);
      const Piece mask = Piece(ones_ << shift_ >> 8 * start);
      __builtin_memcpy(&piece, buffer + first_ + start, sizeof piece);
      piece = Piece((piece & ~mask) | (value << shift_ >> 8 * start & mask));
      __builtin_memcpy(buffer + first_ + start, &piece, sizeof piece);
    });
  }

 private:
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

  // Visits the run's bytes as numbers, the larger first: a single copy of three bytes would pass through the
  // stack.
  template <class Visit>
  void eachPiece(Visit visit) const {
    if (bytes_ == 8) visit(U64(), 0);
    if (bytes_ & 4) visit(U32(), 0);
    if (bytes_ & 2) visit(U16(), bytes_ & 4);
    if (bytes_ & 1) visit(U8(), bytes_ & 6);
  }

  U32 first_;
  U32 bytes_;
  U32 shift_;
  U64 ones_;
};

}  // namespace AsicUtils
