/*
 * Builds read, write and raw write commands, runs them against simulated chips, and checks both
 * the messages sent and the values that come back. Fake descriptors stand for the tables: a write
 * takes its words from one, a read stores its answer into one. Other tests call the fill and read
 * steps on plain buffers, to pin the byte layout, the size limits and the handling of bad
 * responses.
 */
#include "brontel/schan/SchanFapCmds.h"

#include "FakeDescriptor.h"
#include "sim/System.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace Hardware::Zodo {
namespace {

using Kiro::make;
using Sim::Message;
using Sim::Words;
using testing::ElementsAre;
using Testing::FakeDescriptor;
using testing::IsEmpty;

const FapRevision arad = FapRevision::fapRevArad();
const FapRevision jericho2 = FapRevision::fapRevJericho2();

struct SchanFapCmds : testing::Test {
  auto write(std::shared_ptr<FakeDescriptor> value, SchanInfo info = {}, U32 chip = 127) {
    return make<SchanFapWriteCmd>(FapId(chip), jericho2, info, value);
  }
  auto read(std::shared_ptr<FakeDescriptor> value, SchanInfo info = {}) {
    return make<SchanFapReadCmd>(FapId(127), jericho2, info, value);
  }
  auto rawWrite(const U8* data, U32 width) {
    return make<SchanFapRawWriteCmd>(FapId(0), arad, width, true, 62, 200, 0xfedcba98, data);
  }

  Sim::RunningSystem system{{{0, arad}, {127, jericho2}}};
  U8 buffer[128] = {};
};

TEST_F(SchanFapCmds, WriteTheirOwnChipAndReadItBack) {
  system.run(write(FakeDescriptor::memory({1, 0xfffffffe}), {1, 5, 2}));
  system.run(write(FakeDescriptor::reg({7})));
  // Both start with 9s so that matching words can only have come from the responses.
  const auto entry = FakeDescriptor::memory({9, 9});
  const auto reg = FakeDescriptor::reg({9});
  const auto readEntry = read(entry, {1, 5, 2});
  system.run(readEntry);
  system.run(read(reg));

  EXPECT_THAT(system.chip(127).messages(), ElementsAre(Message{9, {true, 3, 41, 0x1205}, 4, {1, 0xfffffffe}},
                                                       Message{13, {false, 3, 40, 0x1000}, 4, {7}},
                                                       Message{7, {true, 3, 41, 0x1205}, 4, {}},
                                                       Message{11, {false, 3, 40, 0x1000}, 4, {}}));
  EXPECT_THAT(system.chip(0).messages(), IsEmpty());
  EXPECT_TRUE(readEntry->success());
  EXPECT_THAT(entry->words, ElementsAre(1, 0xfffffffe));
  EXPECT_THAT(reg->words, ElementsAre(7));
}

TEST_F(SchanFapCmds, AWriteTakesItsValueWhenFilledAndARawWriteWhenMade) {
  const auto reg = FakeDescriptor::reg({1});
  U8 bytes[] = {1, 2, 3, 4, 5};
  const auto late = write(reg);
  const auto early = rawWrite(bytes, 5);
  // Changed after both commands are made: the write sends the new 2, the raw write the old 1.
  reg->words[0] = bytes[0] = 2;
  system.run(late);
  system.run(early);
  EXPECT_THAT(system.chip(127).entry({false, 3, 40, 0x1000}), ElementsAre(2));
  // Five bytes fill two words, lowest byte first, with the last word padded by zeros: 1, 2, 3, 4
  // become 0x04030201 and 5 stands alone.
  EXPECT_THAT(system.chip(0).messages(),
              ElementsAre(Message{9, {true, 62, 200, 0xfedcba98}, 3, {0x04030201, 5}}));
  EXPECT_EQ(early->metadata(), SchanAccel::SchanCmdMetadata(48, 1));
}

// A write asks its own sizes directly, and must come to what every command's metadata gives for them.
TEST_F(SchanFapCmds, AWriteTakesTheRingRoomOfOneMessageOfItsWords) {
  for (U32 width : {1, 2, 7, 30, 31}) {
    // The qualified call skips the command's own metadata() and gets the base calculation. A width
    // of 31 is accepted here, though filling a write stops at 30 words.
    const auto cmd = write(FakeDescriptor::reg(Words(width)));
    EXPECT_EQ(cmd->metadata(), cmd->SchanAccel::SchanCmdBase::metadata()) << width;
  }
  EXPECT_EQ(write(FakeDescriptor::reg(Words(1)))->metadata(), SchanAccel::SchanCmdMetadata(40, 1));
  EXPECT_ASSERTS(write(FakeDescriptor::reg(Words(33)))->metadata(), "dwc_total <= (7 + 32 + 1)");
}

TEST_F(SchanFapCmds, AWriteClearsTheWholeBufferAndAReadOnlySetsTwoWords) {
  U8 unaligned[129];
  std::ranges::fill(unaligned, 0xaa);
  read(FakeDescriptor::reg({0}))->fillCmdIntoBuf(unaligned + 1);
  // The copy starts at byte 3 of the message: the opcode in the top six bits of the first word,
  // the address 0x1000 lowest byte first, then byte 8, which the read leaves alone.
  EXPECT_THAT(std::vector<U8>(unaligned + 4, unaligned + 10), ElementsAre(11 << 2, 0, 0x10, 0, 0, 0xaa));
  write(FakeDescriptor::reg({0}))->fillCmdIntoBuf_py(std::uintptr_t(unaligned + 1));
  // Bytes 8 to 127 of the message: one zero data word and 29 cleared ones.
  EXPECT_EQ(std::count(unaligned + 9, unaligned + 129, 0), 120);
}

TEST_F(SchanFapCmds, ABadResponseLeavesTheDescriptorAloneAndSuccessFalse) {
  const auto entry = FakeDescriptor::memory({9});
  const auto cmd = read(entry);
  system.run(cmd);
  EXPECT_TRUE(cmd->success());
  EXPECT_THAT(entry->words, ElementsAre(0));

  entry->words[0] = 9;
  Testing::TraceCapture trace("SchanFapCmds", 1 << 2);
  system.removeChip(127);
  system.run(cmd);
  // Opcode 12 is not the 8 that a memory read expects, so this response is refused although it
  // reports no error.
  buffer[3] = 12 << 2;
  cmd->readRespFromBuf(buffer);
  cmd->readRespFromBuf(nullptr);
  // The first run set this to true, so a bad response has to reset it.
  EXPECT_FALSE(cmd->success());
  EXPECT_THAT(entry->words, ElementsAre(9));
  EXPECT_THAT(trace.take(), ElementsAre(testing::EndsWith(", err: 1, opcode: 0x8, ackOpcode: 0x8"),
                                        testing::EndsWith(", err: 0, opcode: 0xc, ackOpcode: 0x8"),
                                        testing::HasSubstr("error reading from schan response, buf: 0x0")));
}

TEST_F(SchanFapCmds, CarryAsMuchAsAMessageHoldsAndNoMore) {
  system.run(write(FakeDescriptor::reg(Words(30, 5))));
  const auto widest = FakeDescriptor::reg(Words(31, 9));
  system.run(read(widest));
  // The entry was written 30 words wide, so the 31st word read is still the chip's zero.
  EXPECT_EQ(widest->words[29], 5u);
  EXPECT_EQ(widest->words[30], 0u);

  // A write has 120 bytes after its 8-byte header, a read response 124 after 4, so 31 words can be
  // read but not written.
  EXPECT_STOPS(system.run(write(widest)),
               "Failed(dataLen <= schanDataBufLen) fillCmdIntoBufGeneric dataLen must be less than or equal "
               "to schanDataBufLen; dataLen: 124 schanDataBufLen: 120");
  EXPECT_ASSERTS(system.run(rawWrite(buffer, 121)), "widthInBytes() <= schanDataBufLen");
  buffer[3] = 12 << 2;
  EXPECT_STOPS(read(FakeDescriptor::reg(Words(32)))->readRespFromBuf(buffer), "128 schanDataBufLen: 124");
}

TEST_F(SchanFapCmds, RefuseWhatTheyCannotAddress) {
  const auto reg = FakeDescriptor::reg({0});
  // Cut to eight bits, 300 would become 44 and 2048 would become 0, both usable chip numbers, so
  // these would catch a range check made after narrowing.
  for (const U32 chip : {128, 300, 2048}) {
    EXPECT_THROWS(write(reg, {}, chip)->fapmask(), Kiro::RangeException,
                  "FapId::value < FapId::min or > FapId::null not allowed");
  }
  EXPECT_STOPS(make<SchanFapWriteCmd>(FapId(0), FapRevision::fapRevJericho2cPlus(), SchanInfo(), reg),
               "Failed(false) Unhandled chipType 14");
  EXPECT_ASSERTS(rawWrite(nullptr, 4), "inputBuf");
  EXPECT_ASSERTS(rawWrite(buffer, 0), "widthInBytes() != 0");
  reg->onChip = false;
  EXPECT_STOPS(system.run(write(reg)), "cmd->asicUtilsObj()->getSchanAddress( tableRegAddr,");
}

}  // namespace
}  // namespace Hardware::Zodo
