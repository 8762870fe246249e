// Runs of bits in a byte buffer. Bit k is bit k % 8 of byte k / 8.
//
//   setBuf(entry, entryBytes, value, valueBytes, 21, 3);   // 21 bits of the value, from bit 3 on
//
// Buffers may be unaligned. No bit outside the run changes, and no byte outside it is touched, save by a
// BitRun that is told the buffer's length: it may read the rest of the word that holds the run, and write it
// back as it was.
#pragma once

#include <bit>

#include "platform/kiro/Inline.h"
#include "platform/kiro/Types.h"

// Each stops the process if the run does not lie within both buffers.
void setBuf(U8* dst, int dstBytes, const U8* src, int srcBytes, int bits, int bitOffset);
void getBuf(const U8* src, int srcBytes, U8* dst, int dstBytes, int bits, int bitOffset);

// Writes every word of dst as that of src, less the bits that are clear in that of the mask.
void maskBuf(const U32* src, int srcWords, U32* dst, int dstWords, const U32* mask, int maskWords);

namespace AsicUtils {

// A run that lies within eight bytes. It checks nothing, and where it is a constant it costs what the
// shift and mask would: its steps are always inline, as they fold only where the run is known.
//
//   BitRun(2, 21).write(entry, entryBytes, value);   // bytes 0 to 3 at once, or 0-1 and 2 if there are 3
class BitRun {
 public:
  static constexpr U32 maxBitsAtAnyOffset = 57;

  constexpr BitRun(U32 offset, U32 bits)
      : first_(offset / 8), bytes_((offset % 8 + bits + 7) / 8), shift_(offset % 8), ones_(ones(bits)) {}

  static constexpr U64 ones(U32 bits) { return bits < 64 ? (U64(1) << bits) - 1 : ~U64(0); }

  // A run within four bytes is read and written in 32 bits, which a 32-bit build shifts in one step.
  KIRO_INLINE U64 read(const U8* buffer) const {
    return bytes_ <= 4 ? readAs<U32>(buffer) : readAs<U64>(buffer);
  }
  KIRO_INLINE void write(U8* buffer, U64 value) const {
    bytes_ <= 4 ? writeAs<U32>(buffer, U32(value)) : writeAs<U64>(buffer, value);
  }

  // The same, for a run within a buffer of `length` bytes. Where the 4- or 8-byte word that holds a run of
  // 3 or of 5 to 7 bytes lies within the buffer too, they reach it in one access, which writes the word's
  // other bytes back as they were read; only at the buffer's end do they go piece by piece.
  KIRO_INLINE U64 read(const U8* buffer, U32 length) const {
    return wordFits(length) ? word().read(buffer) : read(buffer);
  }
  KIRO_INLINE void write(U8* buffer, U32 length, U64 value) const {
    wordFits(length) ? word().write(buffer, value) : write(buffer, value);
  }

 private:
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

  template <class Word>
  KIRO_INLINE Word readAs(const U8* buffer) const {
    Word word = 0;
    eachPiece([&](auto piece, U32 start) KIRO_INLINE {
      __builtin_memcpy(&piece, buffer + first_ + start, sizeof piece);
      word |= Word(piece) << 8 * start;
    });
    return word >> shift_ & Word(ones_);
  }

  template <class Word>
  KIRO_INLINE void writeAs(U8* buffer, Word value) const {
    // The value is cut to the run once, before it is shifted: where the caller has already bounded it, the
    // compiler drops the cut, and each piece takes the plain and-then-or.
    const Word bits = (value & Word(ones_)) << shift_;
    eachPiece([&](auto piece, U32 start) KIRO_INLINE {
      using Piece = decltype(piece);
      const Piece mask = Piece(Word(ones_) << shift_ >> 8 * start);
      __builtin_memcpy(&piece, buffer + first_ + start, sizeof piece);
      piece = Piece((piece & ~mask) | Piece(bits >> 8 * start));
      __builtin_memcpy(buffer + first_ + start, &piece, sizeof piece);
    });
  }

  // Visits the run's bytes as numbers, the larger first: a single copy of three bytes would pass through the
  // stack.
  template <class Visit>
  KIRO_INLINE void eachPiece(Visit visit) const {
    if (bytes_ == 8) visit(U64(), 0);
    if (bytes_ & 4) visit(U32(), 0);
    if (bytes_ & 2) visit(U16(), bytes_ & 4);
    if (bytes_ & 1) visit(U8(), bytes_ & 6);
  }

  constexpr U32 wordBytes() const { return bytes_ == 0 ? 0 : std::bit_ceil(bytes_); }
  constexpr bool wordFits(U32 length) const {
    return wordBytes() != bytes_ && first_ + wordBytes() <= length;
  }
  constexpr BitRun word() const {
    BitRun run = *this;
    run.bytes_ = wordBytes();
    return run;
  }

  U32 first_;
  U32 bytes_;
  U32 shift_;
  U64 ones_;
};

}  // namespace AsicUtils
