/*
 * Routes each access to a table's bytes to the image in use, and checks it against that image's
 * bounds first where the image is the chunk or the local buffer. Offsets are relative to the first
 * entry, and chunkOffset() and localBytes() turn them into places in the image. The size comes
 * from the subclass through size(), which clearing, the guard check and the optional write check
 * share.
 */
#include "brontel/schan/ZodoHwTable.h"

#include <cstdlib>

#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

constinit Kiro::TraceHandle traceHandle("ZodoHwTable");

bool assertLumbricWriteBound = false;

void requireSimulation() { KIRO_ASSERT_AS(std::getenv("SIMULATION_VMID"), "getenv( \"SIMULATION_VMID\" )"); }

}  // namespace

HwTableBase::HwTableBase(Kiro::String name, const Status::PtrConst& zodoStatus)
    : SchanAccel::HwTableBase(std::move(name)), zodoStatus_(zodoStatus) {}

bool HwTableBase::lumbricWriteBoundsCheck() { return assertLumbricWriteBound; }
void HwTableBase::lumbricWriteBoundsCheckIs(bool on) { assertLumbricWriteBound = on; }

Lumbric::LumbricChunk& HwTableBase::chunk() const {
  KIRO_ASSERT(lumbricChunk());
  return *lumbricChunk_;
}

U32 HwTableBase::chunkOffset(U32 offset, U32 length) const {
  // Added in 64 bits: offset 0xFFFFFFF0 in a table at 0x20 gives 0x100000010, which the bounds
  // check sees, and not 0x10. The cast back to 32 bits relies on that check.
  const U64 position = U64(lumbricOffset_) + offset;
  chunk().checkBounds(position, length);
  return U32(position);
}

U8* HwTableBase::localBytes(U32 offset, U32 length, const char* boundText) const {
  KIRO_ASSERT(localBuf());
  // The text is only the message; the test counts localOffset_ as well. With 100 bytes, a local
  // offset of 64 and an offset of 32, a length of 4 just fits and 5 does not.
  KIRO_ASSERT_AS(localBuf_->size() >= U64(localOffset_) + offset + length, boundText);
  return localBuf_->ptr() + localOffset_ + offset;
}

void HwTableBase::doWriteLumbric(U32 offset, Kiro::BytePtr data, U32 dataSize) {
  const Hold self(*this);
  if (skipShadowWrite_) {
    requireSimulation();
  } else if (bufChunk_) {
    requireSimulation();
    bufChunk_->write(offset, data, dataSize);
  } else if (useLocalMem_) {
    U8* bytes = localBytes(offset, dataSize, "localBuf()->size() >= ( dataSize + offset )");
    KIRO_TRACE(traceHandle, 9, __PRETTY_FUNCTION__, " write to local memory : ", localBuf_->ptr());
    std::copy_n(data, dataSize, bytes);
  } else {
    KIRO_TRACE(traceHandle, 9, __PRETTY_FUNCTION__, " lumbricWriteBoundsCheck: ", assertLumbricWriteBound);
    // Stricter than the chunk's own bounds, which also take in the guards: in a table of 20 bytes,
    // 8 bytes at offset 16 are refused. The subclass is asked for its size only while the switch
    // is on.
    KIRO_CHECK_AS(!assertLumbricWriteBound || size() >= U64(offset) + dataSize,
                  "size() >= ( offset + dataSize )", "table ", name_, " size() ", size(), " offset ", offset,
                  " dataSize ", dataSize, " ");
    chunk().write(chunkOffset(offset, dataSize), data, dataSize);
  }
}

// Unheld: the one trace comes after the bytes are found, and nothing of the table is used after it.
void HwTableBase::doReadLumbric(U32 offset, Kiro::BytePtr data, U32 size) const {
  if (skipShadowRead_) {
    // The caller's data stays as it was, so doReadLumbric32() and its kin return the 0 they start
    // from.
    requireSimulation();
  } else if (bufChunk_) {
    requireSimulation();
    bufChunk_->read(offset, data, size);
  } else if (useLocalMem_) {
    const U8* bytes = localBytes(offset, size, "localBuf()->size() >= ( size + offset )");
    KIRO_TRACE(traceHandle, 9, __PRETTY_FUNCTION__, " read from local memory : ", localBuf_->ptr());
    std::copy_n(bytes, size, data);
  } else {
    chunk().read(chunkOffset(offset, size), data, size);
  }
}

// Held, as the subclass's maxEntries() may let go of the table before entrySize() is asked.
U32 HwTableBase::size() const {
  const Hold self(*this);
  const U32 entries = maxEntries(), entryBytes = entrySize();
  // 65536 entries of 65536 bytes make 2^32, which in 32 bits would be 0 and pass the check.
  const U64 bytes = U64(entries) * entryBytes;
  KIRO_CHECK_AS(bytes <= Kiro::maxU32(), "size() <= 0xffffffff", "table ", name_, " maxEntries() ", entries,
                " entrySize() ", entryBytes);
  return U32(bytes);
}

// Sized first: the subclass's maxEntries() may lay out another image, and the entries zeroed are those of the
// image that the table has once it has told its size.
void HwTableBase::clearShadow() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 8, "HwTableBase::", __func__);
  const U32 bytes = size();
  // Covers the entries alone, so the guards around them survive.
  chunk().set(lumbricOffset_, 0, bytes);
}

void HwTableBase::doSanityCheck() {
  const Hold self(*this);
  const auto checkGuard = [this](U64 chunkOffset, U32 magic, const char* condition) {
    U32 word = 0;
    chunk().checkBounds(chunkOffset, sizeof word);
    chunk().read(U32(chunkOffset), reinterpret_cast<U8*>(&word), sizeof word);
    if (word == magic) return;
    // Reported first with the table's name, which the failure text below lacks.
    Kiro::reportFailure(condition, {"Tbl ", name_});
    KIRO_FAIL(Kiro::concat('"', condition, "\" == nullptr"));
  };
  // In 64 bits, so that a large table cannot take the trailer back to some other place in the chunk.
  const U64 trailer = lumbricOffset_ + (U64(size()) + 7) / 8 * 8;
  // With 20 bytes of entries at offset 48, the guards are read at 0, at 48 + 24 = 72 and at 76.
  checkGuard(lumbricOffset_ - headerSize, MAGIC2, "hdr.magic2 == MAGIC2");
  checkGuard(trailer, MAGIC3, "trailer.magic3 == MAGIC3");
  checkGuard(trailer + sizeof MAGIC3, MAGIC4, "trailer.magic4 == MAGIC4");
}

U32 HwTableBase::dmaAddr() const {
  if (!bufChunk_) return chunk().dmaAddr() + lumbricOffset_;
  // The image in this buffer starts at its first byte, so lumbricOffset_ is not added, just as
  // reads and writes leave it out.
  requireSimulation();
  return bufChunk_->dmaAddr();
}

KIRO_TYPE(LocalMem) {
  type.constructor<U8*, U32>();
  KIRO_REFLECT(ptr, size);
}
KIRO_TYPE(HwTableBase) {
  KIRO_REFLECT(zodoStatus, maxEntries, entrySize, lumbricChunk, lumbricOffset, useLocalMem, localOffset,
               localBuf, skipShadowWrite, skipShadowRead, clearShadow, doWriteLumbric, doReadLumbric,
               doWriteLumbric64, doWriteLumbric32, doWriteLumbric16, doReadLumbric64, doReadLumbric32,
               doReadLumbric16, dmaAddr, lumbricWriteBoundsCheck);
}

}  // namespace Hardware::Zodo
