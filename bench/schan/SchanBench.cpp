#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brontel/regmodel/FwdActProfileTable.h"
#include "platform/chip/SystemDescription.h"
#include "schan/AgentTraps.h"
#include "support/Compare.h"

// Under callgrind, what is set aside is left out of the count; without the header it would be counted too.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_COUNTS_ASIDE 1
#else
#define CALLGRIND_TOGGLE_COLLECT
#define BENCH_COUNTS_ASIDE 0
#endif

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using SchanAccel::SchanCmdBuf;

constexpr U32 trapId = 141, unownedTrapId = 4;

// Two revision groups, with two cores and with one: three slots.
const std::vector<ChipDescription> mixedChips = {{0, FapRevision::fapRevJericho2()},
                                                 {1, FapRevision::fapRevJericho2()},
                                                 {2, FapRevision::fapRevJericho2c()}};

// A write that an agent queues: the trap and the chips that it goes to. The ring takes each once.
struct TrapWrite {
  U32 trap;
  Fapmask chips;
};

// What the ring asks of a write before it fills it: the ring bytes of its slots, and how many there are.
struct RingRoom {
  U32 bytes;
  U32 slots;
};

// The same job as a good engineer would write it without our runtime. The system keeps each chip type's
// chips and each chip's cores in hash maps, which the measure and the fill look up as they go, in the order
// in which the chip types came, and skip the chip types of kinds that the table does not serve. The measure
// gives each chip type's slots the ring words of the longer of their request and response, with the ring's
// own words, rounded up to even. Each slot is made as the table's cmdlet makes it, through the descriptor:
// the entry's width from its static query, the statistics objects cleared with the field's setter to all
// ones of its width, the fields of a trap that nobody owns (an unordered_set of the unmanaged ones) from the
// table's own defaults and those of any other from the agent's hook, the virtual one that the library's fill
// calls, and the address from the static getSchanAddress, which must find it. What depends on the write or
// on the chip type alone is asked once for each. It tests a trace level for the measure, for the fill and
// for each slot.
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

  BENCH_OUT_OF_LINE RingRoom measure(const TrapWrite& write) const {
    if (Bench::traceLevel >= 9) std::fprintf(stderr, "measure trap %u\n", write.trap);
    RingRoom room{0, 0};
    for (const ChipType chipType : chipTypes_) {
      const Fapmask group = chipsOfChipType_.at(chipType) & write.chips;
      if (group.empty() || !served(chipType)) continue;
      const U32 words = std::max(responseWords, requestWords(chipType)) + SchanAccel::ringOverheadWords;
      const U32 cores = coresOfChip_.at(group.nextFapId(SchanAccel::FapId()).value());
      room.bytes += (words + words % 2) * U32(sizeof(U32)) * cores;
      room.slots += cores;
    }
    if (room.slots > SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) std::abort();
    return room;
  }

  // Fills a slot for each core of each chip type among the chips, and gives their number.
  BENCH_OUT_OF_LINE U32 fill(const TrapWrite& write, const SchanCmdBuf& buf) const {
    if (Bench::traceLevel >= 9) std::fprintf(stderr, "fill trap %u\n", write.trap);
    const bool unmanaged = unmanaged_.contains(write.trap);
    U32 filled = 0;
    for (const ChipType chipType : chipTypes_) {
      const Fapmask group = chipsOfChipType_.at(chipType) & write.chips;
      if (group.empty() || !served(chipType)) continue;
      const U32 cores = coresOfChip_.at(group.nextFapId(SchanAccel::FapId()).value());
      const U32 length = FwdActProfileTable::width(chipType, 0) * sizeof(U32);
      const U32 writeWords = requestWords(chipType);
      for (U32 core = 0; core < cores; ++core) {
        if (filled == SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) std::abort();
        if (Bench::traceLevel >= 8)
          std::fprintf(stderr, "fill trap %u of chip type %u core %u\n", write.trap, chipType, core);
        SchanAccel::SchanCmdletBuf& slot = buf[filled++];
        slot.message.clear();
        U8* const data = slot.message.data;
        FwdActProfileTable entry(chipType, data, U16(length), false, 0);
        entry.statObjValidClearIs(U16((1 << entry.statObjValidClearLen()) - 1));
        if (unmanaged) {
          agent_.setUnOwnedTrapFields(data, chipType, length, TableIndex{write.trap, 0});
        } else {
          agent_.setTrapFields(data, chipType, length, TableIndex{write.trap, 0}, write.chips);
        }
        U32 address;
        U8 accType, block;
        if (!FwdActProfileTable::getSchanAddress(chipType, 0, address, accType, block, U16(core), write.trap,
                                                 0))
          std::abort();
        slot.message.header.set(
            SchanAccel::SchanHeader{SchanAccel::opcodeWriteMemory, accType, block, length}.encode());
        slot.message.address.set(address);
        slot.fapmask.set(group);
        slot.hver.set(headerVersion);
        slot.dwcWrite.set(writeWords);
        slot.dwcRead.set(responseWords);
      }
    }
    return filled;
  }

 private:
  static constexpr U32 headerVersion = 4;  // of every chip type from 4 on
  static constexpr U32 responseWords = SchanAccel::SchanResponse::wordsBeforeData;

  static U32 requestWords(ChipType chipType) {
    return SchanAccel::schan_xmsg_t::wordsBeforeData + FwdActProfileTable::tableWidth(chipType, 0);
  }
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

// The hand-written job gives the library's room and slots, for a trap that the table owns and for one that
// it does not, and leaves out, as the library does, a chip of a kind that the table does not serve.
bool sameAsLibrary(const std::vector<ChipDescription>& chips, U32 trap) {
  const auto status = describeSystem(chips);
  const auto traps = Kiro::make<AgentTraps>(status);
  const PlainTraps plain(*status, *traps);
  const auto cmdlet = traps->createCmdlet({trap, 0}, Fapmask::allFaps());
  const TrapWrite write{trap, Fapmask::allFaps()};
  const SchanCmdBuf buf{}, byHand{};
  const SchanAccel::SchanCmdMetadata room = cmdlet->metadata();
  const RingRoom roomByHand = plain.measure(write);
  return room.bytesInRing() == roomByHand.bytes && room.numCmdlets() == roomByHand.slots &&
         cmdlet->fillCmdletsIntoBuf(buf) == plain.fill(write, byHand) &&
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

// How many writes are queued at a time, before the ring takes them.
constexpr size_t queued = 256;

// Runs `queue` outside the time and the count of the run: the writes that the agent queues, and the
// letting go of those that the ring has taken, are not what is measured.
template <class Queue>
[[gnu::noinline]] void aside(benchmark::State& state, Queue queue) {
  if (!BENCH_COUNTS_ASIDE) {
    [[maybe_unused]] static const bool said = std::fputs(
        "bench_schan: built without valgrind/callgrind.h, so callgrind counts the queueing of writes too\n",
        stderr);
  }
  state.PauseTiming();
  CALLGRIND_TOGGLE_COLLECT;
  queue();
  CALLGRIND_TOGGLE_COLLECT;
  state.ResumeTiming();
}

// The ring's part, as it takes each of its commands: their room, then their slots. Out of line, so that how
// the compiler lays it out does not move with the code around it.
[[gnu::noinline]] void takeEach(benchmark::State& state, std::vector<SchanAccel::SchanCmd::Ptr>& cmdlets,
                                const std::function<void()>& queue, const SchanCmdBuf& buf) {
  auto next = cmdlets.end();
  for (auto _ : state) {
    if (next == cmdlets.end()) {
      aside(state, queue);
      next = cmdlets.begin();
    }
    SchanAccel::SchanCmd& cmdlet = **next++;
    benchmark::DoNotOptimize(cmdlet.metadata());
    benchmark::DoNotOptimize(cmdlet.fillCmdletsIntoBuf(buf));
  }
}

void fillTrap(benchmark::State& state) {
  const auto traps = Kiro::make<AgentTraps>(describeSystem(mixedChips));
  std::vector<SchanAccel::SchanCmd::Ptr> cmdlets;
  const auto queue = [&] {
    cmdlets.clear();
    for (size_t write = 0; write < queued; ++write)
      cmdlets.push_back(traps->createCmdlet({trapId, 0}, Fapmask::allFaps()));
  };
  const SchanCmdBuf buf{};
  takeEach(state, cmdlets, queue, buf);
  requireSameAsLibrary();
}

void fillTrapByHand(benchmark::State& state) {
  const PlainTraps& traps = plainTraps();
  std::vector<std::unique_ptr<const TrapWrite>> writes;
  const SchanCmdBuf buf{};
  auto next = writes.end();
  for (auto _ : state) {
    if (next == writes.end()) {
      aside(state, [&] {
        writes.clear();
        for (size_t write = 0; write < queued; ++write)
          writes.push_back(std::make_unique<const TrapWrite>(TrapWrite{trapId, Fapmask::allFaps()}));
      });
      next = writes.begin();
    }
    const TrapWrite& write = **next++;
    benchmark::DoNotOptimize(traps.measure(write));
    benchmark::DoNotOptimize(traps.fill(write, buf));
  }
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

const Bench::Compare fill("schan/measure and fill a fresh trap cmdlet", 1.2, fillTrap, fillTrapByHand);
const Bench::Compare scale("schan/whole table, 128 chips against 2", 1.5, writeWholeTable(128),
                           writeWholeTable(2));

}  // namespace
}  // namespace Hardware::Zodo
