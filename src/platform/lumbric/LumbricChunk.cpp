#include "platform/lumbric/LumbricChunk.h"

#include <algorithm>

#include "platform/kiro/Assert.h"
#include "platform/kiro/Exception.h"
#include "platform/kiro/Reflect.h"

namespace Lumbric {
namespace {

// The most that a vector of bytes holds on 32 bits, and so on every build. A chunk of that size still ends
// below 2^32 on the bus.
constexpr U32 mostBytes = 0x7fffffff;

U32 checkedSize(U32 size) {
  if (size > mostBytes)
    Kiro::throwRangeException(Kiro::concat("a chunk holds at most ", mostBytes, " bytes, not ", size));
  return size;
}

U32 takeBusAddress(U32 size) {
  constexpr U32 firstAddress = 0x10000000;
  constexpr U32 pageSize = 4096;
  static U32 next = firstAddress;
  if (U64(next) + size + pageSize > Kiro::maxU32()) next = firstAddress;
  return std::exchange(next, next + (size / pageSize + 1) * pageSize);
}

}  // namespace

LumbricChunk::LumbricChunk(U32 size) : bytes_(checkedSize(size)), dmaAddr_(takeBusAddress(size)) {}

void LumbricChunk::write(U32 offset, const U8* data, U32 length) {
  checkBounds(offset, length);
  std::copy_n(data, length, bytes_.data() + offset);
}

void LumbricChunk::read(U32 offset, U8* data, U32 length) const {
  checkBounds(offset, length);
  std::copy_n(bytes_.data() + offset, length, data);
}

void LumbricChunk::set(U32 offset, U32 value, U32 length) {
  checkBounds(offset, length);
  std::fill_n(bytes_.data() + offset, length, U8(value));
}

void LumbricChunk::checkBounds(U64 offset, U32 length) const {
  KIRO_CHECK_AS(offset + length <= size(), "offset + length <= size()", "offset ", offset, " length ", length,
                " size() ", size());
}

Kiro::Ptr<LumbricChunk> lumbricChunkFactory(U32 size) { return Kiro::make<LumbricChunk>(size); }

KIRO_TYPE(LumbricChunk) {
  type.factory(lumbricChunkFactory);
  KIRO_REFLECT(size, dmaAddr, write, read, set);
}

}  // namespace Lumbric
