#include "brontel/regmodel/FwdActProfileTable.h"
#include "brontel/schan/tables/ZodoTrapIdHwTable.h"
#include "platform/chip/SystemDescription.h"
#include "support/Compare.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using SchanAccel::SchanCmdBuf;

constexpr U32 trapId = 141;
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
Kiro::Ptr<Status> mixedSystem() {
  return describeSystem({{0, FapRevision::fapRevJericho2()},
                         {1, FapRevision::fapRevJericho2()},
                         {2, FapRevision::fapRevJericho2c()}});
}

struct PlainGroup {
  ChipType chipType;
  U32 cores;
  Fapmask chips;
};

const std::vector<PlainGroup> plainGroups = {{chipTypeJericho2, 2, Fapmask::of({0, 1})},
                                             {chipTypeJericho2c, 1, Fapmask::of({2})}};

[[gnu::noinline]] U32 fillByHand(const std::vector<PlainGroup>& groups, const Fapmask& chips, U32 trap,
                                 U32 destination, const SchanCmdBuf& buf) {
  U32 filled = 0;
  for (const PlainGroup& group : groups) {
    const Fapmask mask = group.chips & chips;
    if (mask.empty() || group.chipType < chipTypeJericho2 || group.chipType > chipTypeJericho2c) continue;
    for (U32 core = 0; core < group.cores; ++core) {
      const bool single = group.chipType == chipTypeJericho2c;
      const U32 block = single || core == 1 ? 9 : 2;
      const U32 acctype = single ? 8 : core == 0 ? 14 : 28;
      const U32 words[] = {9u << 26 | block << 16 | 36 << 8 | acctype,
                           0x20e0000 + trap,
                           destination << 2 | 1 << 23,
                           0,
                           0,
                           0x3ffu << 18};
      SchanAccel::SchanCmdletBuf& slot = buf[filled++];
      slot.message = {};
      std::memcpy(&slot.message, words, sizeof words);
      slot.fapmask.set(mask);
      slot.hver.set(4);
      slot.dwcWrite.set(11);
      slot.dwcRead.set(1);
    }
  }
  return filled;
}

void fillTrap(benchmark::State& state) {
  const auto cmdlet = Kiro::make<Traps>(mixedSystem())->createCmdlet({trapId, 0}, Fapmask::allFaps());
  const SchanCmdBuf buf{}, byHand{};
  for (auto _ : state) benchmark::DoNotOptimize(cmdlet->fillCmdletsIntoBuf(buf));

  fillByHand(plainGroups, Fapmask::allFaps(), trapId, queue, byHand);
  KIRO_ASSERT(std::memcmp(&buf, &byHand, sizeof buf) == 0);
}

void fillTrapByHand(benchmark::State& state) {
  const Fapmask chips = Fapmask::allFaps();
  const SchanCmdBuf buf{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        fillByHand(plainGroups, chips, Bench::opaque(trapId), Bench::opaque(queue), buf));
  }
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

const Bench::Compare fill("schan/fill a trap for two revisions", 4, fillTrap, fillTrapByHand);
const Bench::Compare scale("schan/whole table, 128 chips against 2", 1.5, writeWholeTable(128),
                           writeWholeTable(2));

}  // namespace
}  // namespace Hardware::Zodo
