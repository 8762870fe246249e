// A piece of memory that a chip can reach by DMA. It starts as zeros, and an access beyond its end
// stops the process. A size of 2^31 bytes or more throws a RangeException.
#pragma once

#include <vector>

#include "platform/kiro/PtrInterface.h"

namespace Lumbric {

class LumbricChunk : public Kiro::PtrInterface {
 public:
  explicit LumbricChunk(U32 size);

  U32 size() const { return U32(bytes_.size()); }
  U8* data() { return bytes_.data(); }
  // The bus address of its first byte. Chunks follow one another on the bus, each on a new page.
  U32 dmaAddr() const { return dmaAddr_; }

  void write(U32 offset, const U8* data, U32 length);
  void read(U32 offset, U8* data, U32 length) const;
  // Fills `length` bytes with the value's low byte.
  void set(U32 offset, U32 value, U32 length);
  // Stops the process unless `length` bytes at `offset` lie in the chunk. A caller that adds offsets
  // checks their 64-bit sum here, before a 32-bit sum could wrap back into the chunk.
  void checkBounds(U64 offset, U32 length) const;

 private:
  std::vector<U8> bytes_;
  U32 dmaAddr_;
};

Kiro::Ptr<LumbricChunk> lumbricChunkFactory(U32 size);

}  // namespace Lumbric
