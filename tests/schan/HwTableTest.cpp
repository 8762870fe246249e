/*
 * Checks the table base on a three-entry table that the fixture places in a 128-byte chunk and
 * also gives a local array. The tests write through the table and then look at the chunk, the
 * array or the table's own buffer directly, so a value that lands in the wrong image shows. Others
 * break the guards, step over the bounds or take the size to the end of 32 bits, and expect the
 * stop by its message. The write bounds check is switched by a static setter, so a test that turns
 * it on must turn it off again.
 */
#include "brontel/schan/ZodoHwTable.h"
#include "platform/kiro/OnExit.h"
#include "support/Expect.h"
#include "support/ScopedVariable.h"

namespace Hardware::Zodo {
namespace {

// The chunk has room for all of it: the first guard at 16, the entries from 64 to 99, padding to
// 103 and the trailer's guards at 104 and 108.
constexpr U32 start = 64;
constexpr const char* simulationOnly = "getenv( \"SIMULATION_VMID\" )";

struct ThreeEntries : HwTableBase {
  ThreeEntries() : HwTableBase("fib", nullptr) {}
  U32 maxEntries() const override { return 3; }
  U32 entrySize() const override { return 12; }
};

struct HwTable : testing::Test {
  HwTable() {
    table->lumbricChunkIs(chunk);
    table->lumbricOffsetIs(start);
    table->localOffsetIs(8);
    table->localBufIs(Kiro::make<LocalMem>(reinterpret_cast<U8*>(local), U32(sizeof local)));
  }
  U32& word(U32 chunkOffset) { return *reinterpret_cast<U32*>(chunk->data() + chunkOffset); }

  Kiro::Ptr<Lumbric::LumbricChunk> chunk = Lumbric::lumbricChunkFactory(128);
  Kiro::Ptr<ThreeEntries> table = Kiro::make<ThreeEntries>();
  U32 local[4] = {};
};

TEST_F(HwTable, KeepsItsEntriesBetweenTheGuardsInTheChunk) {
  chunk->set(0, 0xff, 128);
  word(start - 48) = 0xEF5678AB;
  word(start + 40) = 0x12345678;
  word(start + 44) = 0x90ABCDEF;
  table->clearShadow();
  // The value lies unaligned in bytes 1 to 8, so the first word holds 00 01 02 03, which reads
  // 0x03020100, and the 16 bits at 8 hold its last byte, 08.
  table->doWriteLumbric64(1, 0x0807060504030201);
  table->doWriteLumbric16(32, 0xabcd);
  table->doSanityCheck();
  EXPECT_EQ(word(start - 4), 0xffffffff);
  EXPECT_EQ(word(start), 0x03020100u);
  EXPECT_EQ(table->doReadLumbric16(8), 8);
  // The upper half is still all ones: clearShadow() clears the 36 bytes of entries and leaves the
  // 4 bytes of padding before the trailer.
  EXPECT_EQ(table->doReadLumbric64(32), 0xffffffff0000abcd);
  EXPECT_EQ(table->dmaAddr(), chunk->dmaAddr() + start);

  // The guards are broken from the last to the first, because the check looks at magic2, magic3
  // and magic4 in that order and names the first that fails.
  word(start + 44) = 0;
  EXPECT_STOPS(table->doSanityCheck(), "Failed(trailer.magic4 == MAGIC4) Tbl fib");
  word(start + 40) = 0;
  EXPECT_ASSERTS(table->doSanityCheck(), "\"trailer.magic3 == MAGIC3\" == nullptr");
  word(start - 48) = 0;
  EXPECT_ASSERTS(table->doSanityCheck(), "\"hdr.magic2 == MAGIC2\" == nullptr");
}

TEST_F(HwTable, UsesTheFirstImageThatApplies) {
  const Testing::ScopedVariable simulation("SIMULATION_VMID", "1");
  table->doWriteLumbric32(4, 1);
  table->useLocalMemIs(true);
  table->doWriteLumbric32(4, 2);
  EXPECT_EQ(table->doReadLumbric32(4), 2u);
  // The buffer goes before the local memory, though useLocalMem is still set; a skip flag goes
  // before both.
  table->allocateBuf();
  table->doWriteLumbric32(4, 3);
  table->skipShadowWriteIs(true);
  table->doWriteLumbric32(4, 4);

  EXPECT_EQ(word(start + 4), 1u);
  EXPECT_THAT(local, testing::ElementsAre(0, 0, 0, 2));
  EXPECT_EQ(table->buf()[4], 3);
  EXPECT_EQ(table->doReadLumbric32(4), 3u);
  EXPECT_EQ(table->dmaAddr(), table->bufChunk()->dmaAddr());
  table->skipShadowReadIs(true);
  EXPECT_EQ(table->doReadLumbric32(4), 0u);
}

TEST_F(HwTable, SkipsOrUsesTheBasesBufferOnlyInSimulation) {
  EXPECT_ASSERTS((table->skipShadowWriteIs(true), table->doWriteLumbric32(0, 1)), simulationOnly);
  EXPECT_ASSERTS((table->skipShadowReadIs(true), table->doReadLumbric32(0)), simulationOnly);
  table->allocateBuf();
  EXPECT_ASSERTS(table->doWriteLumbric32(0, 1), simulationOnly);
  EXPECT_ASSERTS(table->doReadLumbric32(0), simulationOnly);
  EXPECT_ASSERTS(table->dmaAddr(), simulationOnly);
}

TEST_F(HwTable, StopsAnAccessOutOfBoundsAlsoWhereTheSumWraps) {
  // Adding the 4 bytes of an access gives 2 in 32 bits, which would pass for an end inside the
  // table.
  constexpr U32 wrapping = 0xfffffffe;
  // Passes while the check is off: bytes 32 to 39 run past the table's 36 but stay in the chunk.
  table->doWriteLumbric64(32, 1);
  HwTableBase::lumbricWriteBoundsCheckIs(true);
  const Kiro::OnExit restore([] { HwTableBase::lumbricWriteBoundsCheckIs(false); });
  table->doWriteLumbric32(32, 1);
  EXPECT_STOPS(table->doWriteLumbric64(32, 1),
               "Failed(size() >= ( offset + dataSize )) table fib size() 36 offset 32 dataSize 8 ");
  EXPECT_ASSERTS(table->doWriteLumbric32(wrapping, 1), "size() >= ( offset + dataSize )");
  // A read meets the chunk's limit rather than the table's: 64 + 61 + 4 is 129, one past 128.
  EXPECT_ASSERTS(table->doReadLumbric32(61), "offset + length <= size()");
  // With the table at 64, this offset takes a 32-bit sum back to the chunk's first byte.
  constexpr U32 wrapsToChunkStart = 0xffffffc0;
  HwTableBase::lumbricWriteBoundsCheckIs(false);
  EXPECT_STOPS(table->doReadLumbric32(wrapsToChunkStart),
               "Failed(offset + length <= size()) offset 4294967296 length 4 size() 128");
  EXPECT_ASSERTS(table->doWriteLumbric32(wrapsToChunkStart, 1), "offset + length <= size()");
  table->lumbricChunkIs(nullptr);
  EXPECT_ASSERTS(table->clearShadow(), "lumbricChunk()");

  table->useLocalMemIs(true);
  // The array has 16 bytes and the table starts at 8, so 4 is the last offset that fits and 5
  // would end at 17. The wrapping offset would end at 10 in 32 bits.
  for (const U32 offset : {U32(5), wrapping}) {
    EXPECT_ASSERTS(table->doWriteLumbric32(offset, 1), "localBuf()->size() >= ( dataSize + offset )");
    EXPECT_ASSERTS(table->doReadLumbric32(offset), "localBuf()->size() >= ( size + offset )");
  }
  table->localBufIs(nullptr);
  EXPECT_ASSERTS(table->doReadLumbric32(0), "localBuf()");
}

struct SizedTable : HwTableBase {
  SizedTable(U32 entries, U32 entryBytes)
      : HwTableBase("big", nullptr), entries(entries), entryBytes(entryBytes) {}
  U32 maxEntries() const override { return entries; }
  U32 entrySize() const override { return entryBytes; }

  U32 entries;
  U32 entryBytes;
};

TEST(HwTableSize, IsTheWholeProductOrStops) {
  EXPECT_EQ(Kiro::make<SizedTable>(0xffffffff, 1)->size(), 0xffffffffu);
  EXPECT_EQ(Kiro::make<SizedTable>(0x3fffffff, 4)->size(), 0xfffffffcu);
  // In 32 bits these products would come out as 4 and 0.
  for (const auto& [entries, entryBytes] : {std::pair{0x40000001u, 4u}, {0x10000u, 0x10000u}}) {
    EXPECT_STOPS(Kiro::make<SizedTable>(entries, entryBytes)->size(),
                 Kiro::concat("Failed(size() <= 0xffffffff) table big maxEntries() ", entries,
                              " entrySize() ", entryBytes));
  }
}

// Rounded up in 32 bits, this size would take the trailer back to the first entry, and pass there.
TEST(HwTableSize, TheTrailerOfALargeTableLiesBeyondTheChunk) {
  const auto table = Kiro::make<SizedTable>(0xfffffff9, 1);
  const auto chunk = Lumbric::lumbricChunkFactory(128);
  table->lumbricChunkIs(chunk);
  table->lumbricOffsetIs(start);
  for (const auto& [offset, magic] : {std::pair{start - 48, HwTableBase::MAGIC2},
                                      {start, HwTableBase::MAGIC3},
                                      {start + 4, HwTableBase::MAGIC4}}) {
    chunk->write(offset, reinterpret_cast<const U8*>(&magic), sizeof magic);
  }
  EXPECT_ASSERTS(table->doSanityCheck(), "offset + length <= size()");
}

}  // namespace
}  // namespace Hardware::Zodo
