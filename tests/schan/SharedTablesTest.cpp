/*
 * Checks which memories, cores and chips the shared hardware tables write, and with what words.
 * Small derived tables replace the field hooks with ones that record their arguments in the entry,
 * so the message that reaches a chip also shows how the hook was called. A test makes a table for
 * an application id, queues an index or downloads the whole table, and runs the batch; the fixture
 * keeps the messages of one Jericho2 and one Jericho2c chip for comparison. Later tests cover
 * ownership of entries, bad indexes, and filling slots directly.
 */
#include <set>

#include "brontel/schan/tables/ZodoEgrTrapIdHwTable.h"
#include "brontel/schan/tables/ZodoQosMapHwTable.h"
#include "brontel/schan/tables/ZodoSnifActionHwTable.h"
#include "brontel/schan/tables/ZodoSnifSysHeaderInfoHwTable.h"
#include "brontel/schan/tables/ZodoSnoopActProbabilityHwTable.h"
#include "brontel/schan/tables/ZodoTrapIdHwTable.h"
#include "platform/kiro/Trace.h"
#include "platform/kiro/Type.h"
#include "sim/System.h"
#include "support/Allocations.h"
#include "support/Expect.h"

namespace Hardware::Zodo {
namespace {

using Kiro::BytePtr;
using Kiro::Ptr;
using SchanAccel::Fapmask;
using Sim::Message;
using Sim::Words;
using testing::ElementsAre;
using testing::IsEmpty;

// Each hook leaves what it was told in the entry's first bytes.
void put(BytePtr entry, std::initializer_list<U32> bytes) { std::ranges::copy(bytes, entry); }

// Four bytes land in one word, lowest first: chip type 9, length 8, type 2 and profile 18 read
// back as 0x12020809.
struct SnifActions : SnifActionHwTable {
  using SnifActionHwTable::SnifActionHwTable;
  void setSnifActionFields(BytePtr entry, ChipType chipType, U32 length,
                           const SnifActionIndex& index) const override {
    put(entry, {chipType, length, index.snifType(), index.snifProfile().value()});
    EXPECT_EQ(index.fapMask(), Fapmask::of({0, 1, 2, 3}));
  }
};
struct SnifHeaders : SnifSysHeaderInfoHwTable {
  using SnifSysHeaderInfoHwTable::SnifSysHeaderInfoHwTable;
  // The variant takes the place of the chip type here, so the lowest byte tells the two copies
  // apart.
  void setSnifSysHeaderInfoFields(BytePtr entry, ChipType, U32 length, const SnifActionIndex& index,
                                  U8 variant) const override {
    put(entry, {variant, length, index.snifType(), index.snifProfile().value()});
  }
};
struct Snoops : SnoopActProbabilityHwTable {
  using SnoopActProbabilityHwTable::SnoopActProbabilityHwTable;
  void setSnoopActProbabilityFields(BytePtr entry, ChipType chipType, U32 length,
                                    const TableIndex& index) const override {
    put(entry, {chipType, length, index.outerIndex()});
  }
};
struct Traps : TrapIdHwTable {
  using TrapIdHwTable::TrapIdHwTable;
  void setTrapFields(BytePtr entry, ChipType chipType, U32 length, const TableIndex& trapId,
                     const Fapmask& fapmask) const override {
    if (trapId.outerIndex() == 3) return setTrapToDrop(entry, chipType, length);
    // Records the first chip of the mask: 0 when one cmdlet serves the fixture's whole mask, the
    // cmdlet's own chip when the table is divergent.
    put(entry, {chipType, length, fapmask.nextFapId(SchanAccel::FapId()).value()});
  }
};
// An agent's own trap cmdlet: each slot must still come through its hooks.
struct MarkedTrap : TrapSchanCmdlet {
  using TrapSchanCmdlet::TrapSchanCmdlet;
  U32 zodo_dwc_write(ChipType chipType) const override {
    return TrapSchanCmdlet::zodo_dwc_write(chipType) + 1;
  }
  U32 dwc_read() const override { return 2; }
  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override {
    // The base fill must come first, since it writes the whole message and would overwrite the
    // marker.
    TrapSchanCmdlet::fillSchanCmdlet(msg, chipType, coreId);
    msg->message.data[0] = 0xee;
  }
};
struct EgressTraps : EgrTrapIdHwTable {
  using EgrTrapIdHwTable::EgrTrapIdHwTable;
  void setTrapFields(BytePtr entry, ChipType chipType, U32 length, const TableIndex& trapId) const override {
    put(entry, {chipType, length, trapId.outerIndex()});
  }
};
struct QosMap : IpTunnelQosMapHwTable {
  using IpTunnelQosMapHwTable::IpTunnelQosMapHwTable;
  // Outer index 2 returns false with the same 0x3ff; the entry is then written as 0, so the value
  // counts only when the flag is true.
  QosDpField qosDpField(const TableIndex& index) const override { return {index.outerIndex() != 2, 0x3ff}; }
};

// A write to an entry of that many words, which starts with these.
Message write(U8 block, U8 accType, U32 address, Words words, U32 width) {
  // Takes the block before the access type, the reverse of the message's own order; the words are
  // padded with zeros to the width.
  words.resize(width);
  return {9, {true, accType, block, address}, 4, words};
}

struct SharedTables : testing::Test {
  template <class Table>
  Ptr<Table> table(U32 appId) {
    return Kiro::make<Table>("table", AppId(appId), system.status);
  }
  Ptr<SchanAccel::SchanCmds> queue(const Ptr<ZodoSharedHwTable>& to, TableIndex index) {
    const auto batch = SchanAccel::schanCmdsFactory();
    to->writeCmds(batch, index, chips);
    return batch;
  }
  void run(const Ptr<SchanAccel::SchanCmds>& batch) {
    system.run(batch);
    // Chips 1 and 3 are emptied on each run; chips 0, 2 and 4 keep their messages across runs, so
    // the two checks below cover the whole test so far.
    jericho2 = system.chip(1).takeMessages();
    jericho2c = system.chip(3).takeMessages();
    EXPECT_THAT(system.chip(0).messages(), IsEmpty()) << "has none of these memories";
    EXPECT_THAT(system.chip(4).messages(), IsEmpty()) << "is not in the mask";
  }

  Sim::RunningSystem system{{{0, FapRevision::fapRevJericho()},
                             {1, FapRevision::fapRevJericho2()},
                             {2, FapRevision::fapRevJericho2()},
                             {3, FapRevision::fapRevJericho2c()},
                             {4, FapRevision::fapRevJericho2()}}};
  Fapmask chips = Fapmask::of({0, 1, 2, 3});
  std::vector<Message> jericho2, jericho2c;
};

TEST_F(SharedTables, ASnifActionReachesEveryCoreOfEveryChipInTheMask) {
  run(queue(table<SnifActions>(5), {snifTypeSample, 18}));
  // Both cores get the same entry: 0x52 is 82, or 2 * 32 + 18 for type 2 and profile 18. Jericho2c
  // gets one write, from another base address, 0x66980.
  EXPECT_THAT(jericho2,
              ElementsAre(write(1, 8, 0xe20052, {0x12020809}, 2), write(8, 22, 0xe20052, {0x12020809}, 2)));
  EXPECT_EQ(system.chip(2).messages(), jericho2);
  EXPECT_THAT(jericho2c, ElementsAre(write(1, 22, 0x669d2, {0x1202080d}, 2)));
}

TEST_F(SharedTables, ASnifHeaderIsWrittenInBothVariantsAtItsActionTypesEntry) {
  run(queue(table<SnifHeaders>(5), {snifTypeMirror, 15}));
  // Type 1 goes to row 2 and, further down, type 0 to row 1: 79 is (1 + 1) * 32 + 15 and 41 is (0
  // + 1) * 32 + 9. The action table above uses its type without the added one.
  const U32 entry = 0x30000 + 79;
  // Variant 0 goes to both cores before variant 1 does; the length 0x44 is 68 bytes, or 17 words.
  EXPECT_THAT(jericho2,
              ElementsAre(write(2, 22, entry, {0x0f014400}, 17), write(10, 4, entry, {0x0f014400}, 17),
                          write(2, 20, entry, {0x0f014401}, 17), write(10, 2, entry, {0x0f014401}, 17)));
  run(queue(table<SnifHeaders>(18), {snifTypeSnoop, 9}));
  EXPECT_THAT(jericho2c, ElementsAre(write(4, 18, 0x30000 + 41, {0x09004400}, 17),
                                     write(9, 28, 0x30000 + 41, {0x09004401}, 17)));
}

TEST_F(SharedTables, TheOneWordTablesLandAtTheirOuterIndex) {
  run(queue(table<Snoops>(11), {8, 0}));
  EXPECT_THAT(jericho2c, ElementsAre(write(9, 8, 0x2070008, {0x08040d}, 1)));
  run(queue(table<QosMap>(5), {17, 0}));
  EXPECT_THAT(jericho2, ElementsAre(write(2, 28, 0x110011, {0x3ff}, 1), write(10, 10, 0x110011, {0x3ff}, 1)));
  run(queue(table<QosMap>(11), {2, 0}));
  EXPECT_THAT(jericho2c, ElementsAre(write(9, 2, 0x110002, {0}, 1)));
}

TEST_F(SharedTables, TheTrapDownloadGivesUnownedTrapsTheirDefaultsAndLeavesOthersAlone) {
  run(table<Traps>(14)->download("", chips));
  // Two entries of the application's own and 454 defaults, each written once for each of two
  // cores.
  EXPECT_EQ(jericho2.size(), 2 * (2 + 454u));

  constexpr U32 valid = 1 << 1;
  // Sets bit 23 next to the queue shifted by two: to(85) is 340 | 0x800000, or 0x800154.
  const auto to = [](U32 queue) { return queue << 2 | 1 << 23; };
  const struct {
    std::vector<U32> traps;
    U32 firstWord;
    bool learnDisable;
  } cases[] = {
      {{141}, 0x2409, false},        {{3}, to(85) | valid, true},
      {{44, 175}, to(85), false},    {{39}, to(65), true},
      {{145}, valid, true},          {{146, 147}, to(82), true},
      {{1, 100, 511}, valid, false}, {{166, 194, 195, 196}, to(68), false},
  };
  const auto entry = [this](U32 trap) { return system.chip(2).entry({true, 28, 9, 0x20e0000 + trap}); };
  for (const auto& [traps, firstWord, learnDisable] : cases) {
    for (const U32 trap : traps) {
      // Trap 141 carries the hook's three bytes, and its fourth word still holds 0x3ff << 18: that
      // part is set outside the hook.
      EXPECT_THAT(entry(trap), ElementsAre(firstWord, 0, 0, 0x3ff << 18, 0, 0, 0, learnDisable << 6, 0))
          << trap;
    }
  }
  // An empty entry means never written, unlike one written with zeros, so these traps were
  // skipped.
  for (const U32 anothers : {0, 5, 10, 502}) EXPECT_THAT(entry(anothers), IsEmpty()) << anothers;
}

TEST_F(SharedTables, EgressTrapsGoToJericho2AloneAndUnownedOnesAreZeros) {
  run(table<EgressTraps>(1)->download("", chips));
  EXPECT_THAT(jericho2c, IsEmpty());
  const Words zeros(6);
  std::vector<Words> entries;
  for (U32 trap = 0; trap < 8; ++trap)
    entries.push_back(system.chip(1).entry({true, 6, 10, 0x2fb0000 + trap}));
  // Trap 2 was never written, as it is managed by application 5; zeros mark the unowned ones, and
  // 1 and 3 carry the hook's bytes.
  EXPECT_THAT(entries, ElementsAre(zeros, Words{0x011809, 0, 0, 0, 0, 0}, Words(),
                                   Words{0x031809, 0, 0, 0, 0, 0}, zeros, zeros, zeros, zeros));
}

TEST_F(SharedTables, EachApplicationManagesItsOwnEntries) {
  // As runs of outer * 100 + inner, or of the outer index where there is no inner one.
  using Runs = std::vector<std::pair<U32, U32>>;
  const struct {
    const char* type;
    U32 appId;
    Runs managed;
  } cases[] = {
      {"SnifActionHwTable", 5, {{101, 115}, {201, 218}}},
      {"SnifActionHwTable", 11, {{2, 3}, {8, 8}, {11, 11}}},
      {"SnifActionHwTable", 14, {}},
      {"SnifSysHeaderInfoHwTable", 5, {{101, 115}, {201, 218}}},
      {"SnifSysHeaderInfoHwTable", 11, {{8, 8}, {11, 11}}},
      {"SnoopActProbabilityHwTable", 11, {{2, 3}, {8, 8}, {11, 11}}},
      {"SnoopActProbabilityHwTable", 15, {{5, 5}}},
      {"TrapIdHwTable", 5, {{6, 6}, {256, 256}, {258, 258}}},
      {"EgrTrapIdHwTable", 5, {{2, 2}}},
      {"IpTunnelQosMapHwTable", 11, {{1, 15}}},
      {"IpTunnelQosMapHwTable", 14, {}},
  };
  for (const auto& [type, appId, managed] : cases) {
    // Made by name, these are the plain classes without the hooks of the derived tables, which is
    // why downloading a managed entry stops the process.
    const auto made = Kiro::Type::named(Kiro::concat("Hardware::Zodo::", type))
                          .construct({"table", appId, system.status})
                          .as<Ptr<ZodoSharedHwTable>>();
    std::set<U32> expected, actual;
    for (const auto& [first, last] : managed) {
      for (U32 number = first; number <= last; ++number) expected.insert(number);
    }
    for (const auto& [index, member] : made->managedIndexEntries()) {
      // Matches the numbering of the runs: outer 2 with inner 18 becomes 218, while outer 8 with
      // inner 0 stays 8.
      actual.insert(index.innerIndex() ? index.outerIndex() * 100 + index.innerIndex() : index.outerIndex());
    }
    EXPECT_EQ(actual, expected) << type << ' ' << appId;
    EXPECT_EQ(made->unmanagedIndexs(), 0u) << type << ' ' << appId;
    if (managed.empty()) continue;
    EXPECT_STOPS(system.run(made->download("", chips)), "function must be implemented") << type;
  }
}

TEST_F(SharedTables, AWriteToAnEntryThatIsOnlyDownloadedStopsTheProcess) {
  Kiro::traceLevelsIs("ZodoSharedHwTable", 1 << 0);
  // Trap 100 gets a default in the download but is not managed by application 14, so queueing it
  // by itself is refused.
  EXPECT_STOPS(queue(table<Traps>(14), {100, 0}),
               "ZodoSharedHwTable::writeCmds Attempted write to unmanaged entry, table = table, index = ");
  Kiro::traceLevelsDel("ZodoSharedHwTable");
}

TEST_F(SharedTables, ADivergentTableHasCmdletsForEachChipWithinEachVariant) {
  const auto headers = table<SnifHeaders>(15);
  headers->divergentIs(true);
  chips = Fapmask::of({1, 3});
  const auto batch = queue(headers, {snifTypeSnoop, 5});
  std::vector<std::string> order;
  for (const auto& [key, cmd] : batch->cmdEntries()) {
    order.push_back(Kiro::concat(Kiro::get(cmd, "variant").as<U8>(), cmd->fapmask()));
  }
  // Sorted by variant first, then by chip; the divergent setting is what gives each chip a cmdlet
  // of its own.
  EXPECT_THAT(order, ElementsAre("0[1]", "0[3]", "1[1]", "1[3]"));

  const auto traps = table<Traps>(2);
  traps->divergentIs(true);
  run(queue(traps, {259, 0}));
  EXPECT_EQ(jericho2.at(0).data[0], 0x012409u);
  EXPECT_EQ(jericho2c.at(0).data[0], 0x03240du);
  chips = {};
  EXPECT_EQ(queue(traps, {259, 0})->cmds(), 0u);
  EXPECT_THROWS(headers->replicateVariantCountIs(2), Kiro::RangeException, "not implemented\"");
}

TEST_F(SharedTables, ABadSnifIndexThrowsWhenAHeaderIsQueuedButWhenAnActionIsFilled) {
  // {3, 0} breaks both rules and reports the type, so the type is checked before the profile;
  // profiles run from 1 to 31.
  const std::pair<TableIndex, const char*> cases[] = {
      {{3, 0}, "Invalid SnifType"}, {{0, 0}, "Invalid SnifProfile"}, {{2, 32}, "Invalid SnifProfile"}};
  const auto headers = table<SnifHeaders>(5);
  for (const auto& bad : cases) {
    // Made managed first, so that queueing is not refused as a write to an unmanaged entry.
    headers->managedIndexIs(bad.first);
    EXPECT_THROWS(queue(headers, bad.first), Kiro::RangeException, bad.second);
  }
  const auto cmdlet = table<SnifActions>(5)->createCmdlet({0, 0}, chips);
  EXPECT_THROWS(cmdlet->fillCmdletsIntoBuf_py(0), Kiro::RangeException, "Invalid SnifProfile");

  const SnifActionIndex last = SnifActionIndex::snifActionIndex({2, 31}, chips);
  EXPECT_EQ(Kiro::parse<SnifActionIndex>(Kiro::textForm(last)).tableIndex(), TableIndex(2, 31));
}

TEST_F(SharedTables, ATrapBeyondTheMemoryOrTheKnownChipsStopsTheProcess) {
  const auto traps = table<Traps>(14);
  traps->unmanagedIndexIs({512, 0});
  // Creating the cmdlet accepts 512; the assertion comes at the fill. Trap 511 is the last one
  // that fits.
  EXPECT_ASSERTS(traps->createCmdlet({512, 0}, chips)->fillCmdletsIntoBuf_py(0),
                 "trapId.outerIndex() < Hardware::FwdActProfileTable::entries( chipType , 0 )");
  U8 entry[36] = {};
  EXPECT_STOPS(traps->setTrapToDrop(entry, chipTypeQumran2a, sizeof entry), "Unhandled chipType 15");
}

TEST_F(SharedTables, FillingATrapOverwritesItsSlotsAndAllocatesNothing) {
  const auto cmdlet = table<Traps>(2)->createCmdlet({259, 0}, chips);
  SchanAccel::SchanCmdBuf clean{}, used;
  // The two buffers start out different, so an equal comparison proves that every byte of the
  // three slots was written: two for Jericho2's cores, one for Jericho2c.
  std::memset(&used, 0xaa, sizeof used);
  ASSERT_EQ(cmdlet->fillCmdletsIntoBuf(clean), 3u);
  EXPECT_EQ(Testing::allocationsIn([&] { cmdlet->fillCmdletsIntoBuf(used); }), 0u);
  EXPECT_EQ(std::memcmp(&clean, &used, 3 * sizeof clean[0]), 0);
}

TEST_F(SharedTables, ATrapCmdletThatAnAgentDerivesFillsEachSlotThroughItsOwnHooks) {
  const auto traps = table<Traps>(2);
  const auto marked = Kiro::make<MarkedTrap>(chips, system.status, TableIndex{259, 0}, traps);
  SchanAccel::SchanCmdBuf plain{}, own{};
  ASSERT_EQ(traps->createCmdlet({259, 0}, chips)->fillCmdletsIntoBuf(plain), 3u);
  ASSERT_EQ(marked->fillCmdletsIntoBuf(own), 3u);
  for (U32 slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(own[slot].dwcWrite.get(), plain[slot].dwcWrite.get() + 1) << slot;
    EXPECT_EQ(own[slot].dwcRead.get(), 2u) << slot;
    EXPECT_EQ(own[slot].message.data[0], 0xee) << slot;
    // Puts the marker into the plain slot too, so that the comparison covers the rest of the
    // message.
    plain[slot].message.data[0] = 0xee;
    EXPECT_EQ(std::memcmp(&own[slot].message, &plain[slot].message, sizeof own[slot].message), 0) << slot;
  }
}

}  // namespace
}  // namespace Hardware::Zodo
