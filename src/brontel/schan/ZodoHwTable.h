// The base of a table that the chips fetch by DMA from an image in memory.
//
// A subclass gives maxEntries() and entrySize(), and sets either the chunk and the offset of its first
// entry in it, or a local buffer. In the chunk the entries lie between guards that whoever lays the
// chunk out writes:
//
//   48 bytes that start with MAGIC2 | the entries, padded to a multiple of 8 | MAGIC3 | MAGIC4
#pragma once

#include "platform/chip/Status.h"
#include "platform/schanaccel/HwTableBase.h"

namespace Hardware::Zodo {

// Bytes that belong to someone else.
class LocalMem : public Kiro::PtrInterface {
 public:
  LocalMem(U8* ptr, U32 size) : ptr_(ptr), size_(size) {}

  KIRO_READ_ONLY(U8*, ptr);
  KIRO_READ_ONLY(U32, size);
};

class HwTableBase : public SchanAccel::HwTableBase {
 public:
  static constexpr U32 headerSize = 48;
  static constexpr U32 MAGIC2 = 0xEF5678AB;
  static constexpr U32 MAGIC3 = 0x12345678;
  static constexpr U32 MAGIC4 = 0x90ABCDEF;

  HwTableBase(Kiro::String name, const Status::PtrConst& zodoStatus);

  KIRO_READ_ONLY(Status::PtrConst, zodoStatus);
  KIRO_ATTRIBUTE(Kiro::Ptr<Lumbric::LumbricChunk>, lumbricChunk);
  KIRO_ATTRIBUTE(U32, lumbricOffset);
  KIRO_ATTRIBUTE(bool, useLocalMem);
  KIRO_ATTRIBUTE(U32, localOffset);
  KIRO_ATTRIBUTE(Kiro::Ptr<LocalMem>, localBuf);
  // For simulation only.
  KIRO_ATTRIBUTE(bool, skipShadowWrite);
  KIRO_ATTRIBUTE(bool, skipShadowRead);

  // Stops the process if the table's bytes cannot be counted in 32 bits.
  U32 size() const override;
  // Stops the process if a guard in the chunk is damaged.
  void doSanityCheck() override;
  // These tables are not audited.
  Kiro::Ptr<SchanAccel::SchanCmdBatches> readCmdsForAudit(SchanAccel::FapId, Kiro::String) override {
    return nullptr;
  }
  Kiro::Ptr<SchanAccel::SchanCmds> doAudit(SchanAccel::FapId, Kiro::String,
                                           const Kiro::Ptr<SchanAccel::SchanCmdBatches>&) override {
    return nullptr;
  }

  virtual U32 maxEntries() const { return 0; }
  virtual U32 entrySize() const { return 0; }
  // Zeroes the entries in the chunk.
  virtual void clearShadow();

  // Offsets count from the first entry. The first of these that applies is the image: none if it is
  // skipped, the base's buffer, the local buffer, the chunk.
  void doWriteLumbric(U32 offset, Kiro::BytePtr data, U32 dataSize);
  void doReadLumbric(U32 offset, Kiro::BytePtr data, U32 size) const;
  void doWriteLumbric64(U32 offset, const U64& value) { writeValue(offset, value); }
  void doWriteLumbric32(U32 offset, U32 value) { writeValue(offset, value); }
  void doWriteLumbric16(U32 offset, U16 value) { writeValue(offset, value); }
  U64 doReadLumbric64(U32 offset) const { return readValue<U64>(offset); }
  U32 doReadLumbric32(U32 offset) const { return readValue<U32>(offset); }
  U16 doReadLumbric16(U32 offset) const { return readValue<U16>(offset); }

  // The bus address of the first entry.
  U32 dmaAddr() const;

  // One switch for all tables: while it is on, a write to the chunk must stay within size().
  static bool lumbricWriteBoundsCheck();
  static void lumbricWriteBoundsCheckIs(bool on);

 private:
  template <class T>
  void writeValue(U32 offset, T value) {
    doWriteLumbric(offset, reinterpret_cast<U8*>(&value), sizeof value);
  }
  template <class T>
  T readValue(U32 offset) const {
    T value = 0;
    doReadLumbric(offset, reinterpret_cast<U8*>(&value), sizeof value);
    return value;
  }

  Lumbric::LumbricChunk& chunk() const;
  // The chunk offset of a table offset, which must lie in the chunk.
  U32 chunkOffset(U32 offset, U32 length) const;
  U8* localBytes(U32 offset, U32 length, const char* boundText) const;
};

}  // namespace Hardware::Zodo
