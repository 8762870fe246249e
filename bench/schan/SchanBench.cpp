#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/regmodel/FwdActProfileTable.h"
#include "brontel/schan/tables/ZodoTrapIdHwTable.h"
#include "platform/chip/SystemDescription.h"
#include "support/Compare.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using SchanAccel::SchanCmdBuf;

constexpr U32 trapId = 141, unownedTrapId = 4;
constexpr U32 queue = 0x1234;

class Traps : public TrapIdHwTable {
 public:
  explicit Traps(const Status::PtrConst& status) : TrapIdHwTable("traps", AppId(14), status) {}

  void setTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length, const TableIndex&,
                     const Fapmask&) const override {
    FwdActProfileTable trap(chipType, entry, U16(length), false, 0);
    trap.destinationValueIs(queue);
    trap.destinationOverwriteIs(1);
  }
};

// Two revision groups, with two cores and with one: three slots.
const std::vector<ChipDescription> mixedChips = {{0, FapRevision::fapRevJericho2()},
                                                 {1, FapRevision::fapRevJericho2()},
                                                 {2, FapRevision::fapRevJericho2c()}};

// The same fill as a good engineer would write it without our runtime. The system keeps each chip type's
// chips and each chip's cores in hash maps, which the fill looks up as it goes; a table of each chip type's
// trap memory gives the address and, for each core, the block and access type; a trap that the table owns
// gets the agent's fields from the agent's own hook, the virtual one that the library's fill calls, and one
// that it does not the default. It tests a trace level for the fill and for each slot.
class PlainTraps {
 public:
  // `agent` is the table whose setTrapFields() is the agent's part.
  PlainTraps(const std::vector<ChipDescription>& chips, std::unordered_set<U32> owned,
             const TrapIdHwTable& agent)
      : owned_(std::move(owned)), agent_(agent) {
    for (const ChipDescription& chip : chips) {
      const ChipType chipType = chip.revision.chipType();
      if (!chipsOfChipType_.contains(chipType)) chipTypes_.push_back(chipType);
      chipsOfChipType_[chipType].fapIdIs(SchanAccel::FapId(chip.fapId), true);
      coresOfChip_[chip.fapId] = memoryOf(chipType).cores;
    }
  }

  // Fills a slot for each core of each chip type among the chips, and gives their number.
  BENCH_OUT_OF_LINE U32 fill(const Fapmask& chips, U32 trap, const SchanCmdBuf& buf) const {
    if (Bench::traceLevel >= 9) std::fprintf(stderr, "fill trap %u\n", trap);
    U32 filled = 0;
    for (const ChipType chipType : chipTypes_) {
      const Fapmask group = chipsOfChipType_.at(chipType) & chips;
      if (group.empty()) continue;
      const TrapMemory& memory = memoryOf(chipType);
      if (trap >= memory.entries) std::abort();
      const U32 cores = coresOfChip_.at(group.nextFapId(SchanAccel::FapId()).value());
      for (U32 core = 0; core < cores; ++core) {
        if (filled == SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) std::abort();
        if (Bench::traceLevel >= 8)
          std::fprintf(stderr, "fill trap %u of chip type %u core %u\n", trap, chipType, core);
        SchanAccel::SchanCmdletBuf& slot = buf[filled++];
        slot.message.clear();
        U8* const entry = slot.message.data;
        U32 statObjects;
        std::memcpy(&statObjects, entry + statObjectsByte, sizeof statObjects);
        statObjects |= statObjectsOnes;
        std::memcpy(entry + statObjectsByte, &statObjects, sizeof statObjects);
        if (owned_.contains(trap)) {
          agent_.setTrapFields(entry, chipType, entryBytes, TableIndex{trap, 0}, chips);
        } else {
          setFieldsForwarding(entry);
        }
        const Route& route = memory.routes[core];
        slot.message.header.set(
            SchanAccel::SchanHeader{SchanAccel::opcodeWriteMemory, route.accType, route.block, entryBytes}
                .encode());
        slot.message.address.set(memory.base + trap);
        slot.fapmask.set(group);
        slot.hver.set(headerVersion);
        slot.dwcWrite.set(SchanAccel::schan_xmsg_t::wordsBeforeData + entryBytes / sizeof(U32));
        slot.dwcRead.set(1);
      }
    }
    return filled;
  }

 private:
  struct Route {
    U8 block, accType;
  };
  struct TrapMemory {
    U32 base, entries;
    U32 cores;
    Route routes[2];
  };

  static constexpr U32 entryBytes = 36, headerVersion = 4;
  static constexpr U32 statObjectsByte = 12, statObjectsOnes = 0x3ffu << 18;
  static constexpr U32 fwdDestinationValid = 1u << 1;  // in the first byte

  static const TrapMemory& memoryOf(ChipType chipType) {
    static constexpr TrapMemory jericho2{0x20e0000, 512, 2, {{2, 14}, {9, 28}}},
        jericho2c{0x20e0000, 512, 1, {{9, 8}}};
    if (chipType >= chipTypeJericho2 && chipType < chipTypeJericho2c) return jericho2;
    if (chipType == chipTypeJericho2c) return jericho2c;
    std::abort();
  }

  // What a trap that nobody owns does: the packet keeps its own destination.
  static void setFieldsForwarding(U8* entry) { entry[0] |= fwdDestinationValid; }

  std::vector<ChipType> chipTypes_;  // in the order in which they came
  std::unordered_map<ChipType, Fapmask> chipsOfChipType_;
  std::unordered_map<U32, U32> coresOfChip_;
  std::unordered_set<U32> owned_;
  const TrapIdHwTable& agent_;
};

const PlainTraps& plainTraps() {
  static const auto agent = Kiro::make<Traps>(describeSystem(mixedChips));
  static const PlainTraps traps(mixedChips, {3, trapId}, *agent);
  return traps;
}

// The hand-written fill gives the library's slots, for a trap that the table owns and for one that it does
// not.
bool sameAsLibrary(const Traps& traps, U32 trap) {
  const SchanCmdBuf buf{}, byHand{};
  return traps.createCmdlet({trap, 0}, Fapmask::allFaps())->fillCmdletsIntoBuf(buf) ==
             plainTraps().fill(Fapmask::allFaps(), trap, byHand) &&
         std::memcmp(&buf, &byHand, sizeof buf) == 0;
}

void fillTrap(benchmark::State& state) {
  const auto traps = Kiro::make<Traps>(describeSystem(mixedChips));
  const auto cmdlet = traps->createCmdlet({trapId, 0}, Fapmask::allFaps());
  const SchanCmdBuf buf{};
  for (auto _ : state) benchmark::DoNotOptimize(cmdlet->fillCmdletsIntoBuf(buf));

  KIRO_ASSERT(sameAsLibrary(*traps, trapId) && sameAsLibrary(*traps, unownedTrapId));
}

void fillTrapByHand(benchmark::State& state) {
  const Fapmask chips = Fapmask::allFaps();
  const SchanCmdBuf buf{};
  const PlainTraps& traps = plainTraps();
  for (auto _ : state) benchmark::DoNotOptimize(traps.fill(chips, Bench::opaque(trapId), buf));
}

// Queues, measures and fills every entry: all that happens before the ring delivers.
Bench::Function writeWholeTable(U32 chips) {
  return [chips](benchmark::State& state) {
    const auto status = statusFactory();
    for (U32 chip = 0; chip < chips; ++chip) addChip(*status, {chip, FapRevision::fapRevJericho2()});
    const auto table = Kiro::make<Traps>(status);
    const SchanCmdBuf buf{};
    for (auto _ : state) {
      const auto batch = table->download("", Fapmask::allFaps());
      benchmark::DoNotOptimize(batch->sizeInCmdRing());
      for (const auto& [key, cmd] : batch->cmdEntries())
        benchmark::DoNotOptimize(cmd->fillCmdletsIntoBuf(buf));
    }
  };
}

const Bench::Compare fill("schan/fill a trap for two revisions", 1.5, fillTrap, fillTrapByHand);
const Bench::Compare scale("schan/whole table, 128 chips against 2", 1.5, writeWholeTable(128),
                           writeWholeTable(2));

}  // namespace
}  // namespace Hardware::Zodo
