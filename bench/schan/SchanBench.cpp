#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/regmodel/FwdActProfileTable.h"
#include "platform/chip/SystemDescription.h"
#include "schan/AgentTraps.h"
#include "support/Compare.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using SchanAccel::SchanCmdBuf;

constexpr U32 trapId = 141, unownedTrapId = 4;

// Two revision groups, with two cores and with one: three slots.
const std::vector<ChipDescription> mixedChips = {{0, FapRevision::fapRevJericho2()},
                                                 {1, FapRevision::fapRevJericho2()},
                                                 {2, FapRevision::fapRevJericho2c()}};

// The same fill as a good engineer would write it without our runtime. The system keeps each chip type's
// chips and each chip's cores in hash maps, which the fill looks up as it goes, in the order in which the
// chip types came, and skips the chip types of kinds that the table does not serve. Each slot is made as
// the table's cmdlet makes it, through the descriptor: the entry's width from its static query, the
// statistics objects cleared with the field's setter to all ones of its width, the fields of a trap that
// nobody owns (an unordered_set of the unmanaged ones) from the table's own defaults and those of any
// other from the agent's hook, the virtual one that the library's fill calls, and the address from the
// static getSchanAddress, which must find it. It tests a trace level for the fill and for each slot.
class PlainTraps {
 public:
  // `agent` is the table whose setTrapFields() is the agent's part.
  PlainTraps(const Status& status, const TrapIdHwTable& agent) : agent_(agent) {
    for (const auto& [revision, chips] : status.fapmaskForRevisionEntries()) {
      const ChipType chipType = revision.chipType();
      if (!chipsOfChipType_.contains(chipType)) chipTypes_.push_back(chipType);
      chipsOfChipType_[chipType] |= chips;
    }
    for (const auto& [fapId, cores] : status.fapNumCoresEntries()) coresOfChip_[fapId.value()] = cores;
    for (const auto& trap : agent.unmanagedIndexEntries()) unmanaged_.insert(trap.key.outerIndex());
  }

  // Fills a slot for each core of each chip type among the chips, and gives their number.
  BENCH_OUT_OF_LINE U32 fill(const Fapmask& chips, U32 trap, const SchanCmdBuf& buf) const {
    if (Bench::traceLevel >= 9) std::fprintf(stderr, "fill trap %u\n", trap);
    U32 filled = 0;
    for (const ChipType chipType : chipTypes_) {
      const Fapmask group = chipsOfChipType_.at(chipType) & chips;
      if (group.empty() || !served(chipType)) continue;
      const U32 cores = coresOfChip_.at(group.nextFapId(SchanAccel::FapId()).value());
      for (U32 core = 0; core < cores; ++core) {
        if (filled == SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) std::abort();
        if (Bench::traceLevel >= 8)
          std::fprintf(stderr, "fill trap %u of chip type %u core %u\n", trap, chipType, core);
        SchanAccel::SchanCmdletBuf& slot = buf[filled++];
        slot.message.clear();
        const U32 length = FwdActProfileTable::width(chipType, 0) * sizeof(U32);
        U8* const data = slot.message.data;
        FwdActProfileTable entry(chipType, data, U16(length), false, 0);
        entry.statObjValidClearIs(U16((1 << entry.statObjValidClearLen()) - 1));
        if (unmanaged_.contains(trap)) {
          agent_.setUnOwnedTrapFields(data, chipType, length, TableIndex{trap, 0});
        } else {
          agent_.setTrapFields(data, chipType, length, TableIndex{trap, 0}, chips);
        }
        U32 address;
        U8 accType, block;
        if (!FwdActProfileTable::getSchanAddress(chipType, 0, address, accType, block, U16(core), trap, 0))
          std::abort();
        slot.message.header.set(
            SchanAccel::SchanHeader{SchanAccel::opcodeWriteMemory, accType, block, length}.encode());
        slot.message.address.set(address);
        slot.fapmask.set(group);
        slot.hver.set(headerVersion);
        slot.dwcWrite.set(SchanAccel::schan_xmsg_t::wordsBeforeData + length / sizeof(U32));
        slot.dwcRead.set(1);
      }
    }
    return filled;
  }

 private:
  static constexpr U32 headerVersion = 4;  // of every chip type from 4 on

  // The Jericho2 and Jericho2c chip types, the kinds that the table serves.
  static bool served(ChipType chipType) {
    return chipType >= chipTypeJericho2 && chipType <= chipTypeJericho2c;
  }

  std::vector<ChipType> chipTypes_;  // in the order in which they came
  std::unordered_map<ChipType, Fapmask> chipsOfChipType_;
  std::unordered_map<U32, U32> coresOfChip_;
  std::unordered_set<U32> unmanaged_;
  const TrapIdHwTable& agent_;
};

const PlainTraps& plainTraps() {
  static const auto status = describeSystem(mixedChips);
  static const auto agent = Kiro::make<AgentTraps>(status);
  static const PlainTraps traps(*status, *agent);
  return traps;
}

// The hand-written fill gives the library's slots, for a trap that the table owns and for one that it does
// not, and leaves out, as the library does, a chip of a kind that the table does not serve.
bool sameAsLibrary(const std::vector<ChipDescription>& chips, U32 trap) {
  const auto status = describeSystem(chips);
  const auto traps = Kiro::make<AgentTraps>(status);
  const PlainTraps plain(*status, *traps);
  const SchanCmdBuf buf{}, byHand{};
  return traps->createCmdlet({trap, 0}, Fapmask::allFaps())->fillCmdletsIntoBuf(buf) ==
             plain.fill(Fapmask::allFaps(), trap, byHand) &&
         std::memcmp(&buf, &byHand, sizeof buf) == 0;
}

// Once in a process, and apart from it, so that the repetitions after the first find the heap as it was.
[[gnu::noinline]] void requireSameAsLibrary() {
  static const bool same = Bench::holdsApart([] {
    std::vector<ChipDescription> withQumran2a = mixedChips;
    withQumran2a.push_back({3, FapRevision::fapRevQumran2a()});
    return sameAsLibrary(mixedChips, trapId) && sameAsLibrary(mixedChips, unownedTrapId) &&
           sameAsLibrary(withQumran2a, trapId);
  });
  KIRO_ASSERT(same);
}

// The timed loop, out of line, so that how the compiler lays it out does not move with the code around it.
[[gnu::noinline]] void fillEach(benchmark::State& state, SchanAccel::SchanCmd& cmdlet,
                                const SchanCmdBuf& buf) {
  for (auto _ : state) benchmark::DoNotOptimize(cmdlet.fillCmdletsIntoBuf(buf));
}

void fillTrap(benchmark::State& state) {
  const auto traps = Kiro::make<AgentTraps>(describeSystem(mixedChips));
  const auto cmdlet = traps->createCmdlet({trapId, 0}, Fapmask::allFaps());
  const SchanCmdBuf buf{};
  fillEach(state, *cmdlet, buf);
  requireSameAsLibrary();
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
    const auto table = Kiro::make<AgentTraps>(status);
    const SchanCmdBuf buf{};
    for (auto _ : state) {
      const auto batch = table->download("", Fapmask::allFaps());
      benchmark::DoNotOptimize(batch->sizeInCmdRing());
      for (const auto& [key, cmd] : batch->cmdEntries())
        benchmark::DoNotOptimize(cmd->fillCmdletsIntoBuf(buf));
    }
  };
}

const Bench::Compare fill("schan/fill a trap for two revisions", 1.2, fillTrap, fillTrapByHand);
const Bench::Compare scale("schan/whole table, 128 chips against 2", 1.5, writeWholeTable(128),
                           writeWholeTable(2));

}  // namespace
}  // namespace Hardware::Zodo
