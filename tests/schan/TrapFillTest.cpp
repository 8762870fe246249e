// A trap cmdlet of the library's own class measures and fills its slots by a path of its own: its hooks
// undispatched, what the table holds remembered, and what the table's cmdlets work out of their groups
// shared among them. Here it is driven against the plain path on the same random calls, as an agent would
// make them, between fills and from inside the field hook, with fresh cmdlets of the table, of other chips
// and cores, made and filled meanwhile; each side is asked the ring room that it takes before and after
// each fill. BRONTEL_TRAP_FILL_STEPS runs longer.
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>

#include "brontel/regmodel/FwdActProfileTable.h"
#include "brontel/schan/ZodoSchanTrace.h"
#include "brontel/schan/tables/ZodoTrapIdHwTable.h"
#include "platform/chip/SystemDescription.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using SchanAccel::SchanCmdBuf;

constinit Kiro::TraceHandle trapTrace("ZodoTrapIdHwTable");

// Writes what it was told, and at its `changeAt`-th call makes the change that it was given.
struct Traps : TrapIdHwTable {
  using TrapIdHwTable::TrapIdHwTable;
  void setTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length, const TableIndex& trapId,
                     const Fapmask& fapmask) const override {
    FwdActProfileTable trap(chipType, entry, U16(length), false, 0);
    trap.destinationValueIs(trapId.outerIndex() << 8 | fapmask.nextFapId(SchanAccel::FapId()).value());
    if (++calls == changeAt && change) change();
  }

  mutable U32 calls = 0;
  U32 changeAt = 0;
  std::function<void()> change;
};

// The plain path: a class of the agent's, whose slots are filled through dispatch, and whose message and ring
// room are worked out by the steps as they stand, asking the table and the descriptor each time.
struct PlainTrap : TrapSchanCmdlet {
  using TrapSchanCmdlet::TrapSchanCmdlet;
  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override {
    KIRO_TRACE(trapTrace, 8, "TrapSchanCmdlet::", __func__, describeFill(msg, chipType, coreId));
    std::memset(&msg->message, 0, sizeof msg->message);
    const U32 length = 4 * FwdActProfileTable::width(chipType, 0);
    FwdActProfileTable trap(chipType, msg->message.data, U16(length), false, 0);
    trap.statObjValidClearIs(U16((1 << trap.statObjValidClearLen()) - 1));
    if (trapTable()->unmanagedIndexHas(trapId())) {
      trapTable()->setUnOwnedTrapFields(msg->message.data, chipType, length, trapId());
    } else {
      trapTable()->setTrapFields(msg->message.data, chipType, length, trapId(), fapmask());
    }
    U32 address = 0;
    U8 acctype = 0, dstblk = 0;
    ASSERT_TRUE(FwdActProfileTable::getSchanAddress(chipType, 0, address, acctype, dstblk, coreId,
                                                    trapId().outerIndex(), trapId().innerIndex()));
    fillCmdletHeader(&msg->message, SchanAccel::opcodeWriteMemory, acctype, dstblk, length);
    msg->message.address.set(address);
  }
  U32 zodo_dwc_write(ChipType chipType) const override {
    return FwdActProfileTable::tableWidth(chipType, 0) + 2;
  }

  // Each group's messages take the larger of their word counts and 7 more, rounded up to even.
  SchanAccel::SchanCmdMetadata metadata() const override {
    KIRO_TRACE(zodoSchanTraceHandle, 9, "ZodoSchanCmdlet::", __func__);
    U32 words = 0, messages = 0;
    for (const auto& [revision, chips] : zodoStatus()->fapmaskForRevisionEntries()) {
      const Fapmask group = chips & fapmaskIn();
      if (group.empty() || !isFapRevInteresting(revision)) continue;
      const U32 read = zodo_dwc_read(revision.chipType()), write = zodo_dwc_write(revision.chipType());
      const U32 each = (std::max(read, write) + 7 + 1) / 2 * 2;
      const U32 copies = coreInfo() == coreInfoAllCores_
                             ? zodoStatus()->fapNumCores(FapId(group.nextFapId(SchanAccel::FapId()).value()))
                             : 1;
      words += each * copies;
      messages += copies;
    }
    return {words * 4, messages};
  }
};

// What a fill gave: the slots it filled and the trace lines it wrote.
struct Fill {
  SchanAccel::SchanCmdMetadata roomBefore, roomAfter;
  std::vector<U8> slots;
  std::vector<std::string> traces;
  bool operator==(const Fill&) const = default;
};

// A system, its table and two cmdlets of one trap, the library's own or plain ones: one to all chips, and
// another, made afresh from time to time, to some of them.
struct World {
  Kiro::Ptr<Status> status = describeSystem({{0, FapRevision::fapRevJericho2()},
                                             {1, FapRevision::fapRevJericho2()},
                                             {2, FapRevision::fapRevJericho2c()}});
  Kiro::Ptr<Traps> table = Kiro::make<Traps>("traps", AppId(14), status);
  bool plain = false;
  Kiro::Ptr<ZodoSchanCmdlet> cmdlet;
  Kiro::Ptr<ZodoSchanCmdlet> other;

  Kiro::Ptr<ZodoSchanCmdlet> make(const TableIndex& trap, const Fapmask& chips) const {
    if (plain) return Kiro::make<PlainTrap>(chips, status, trap, table);
    return table->createCmdlet(trap, chips);
  }
};

// Makes the same random calls in two worlds, and fills the library's cmdlet in one and the plain one in the
// other.
class RandomAgent {
 public:
  explicit RandomAgent(U32 seed) : random_(seed) {
    plain_.plain = true;
    for (World* world : {&own_, &plain_}) {
      world->cmdlet = world->make(trap_, Fapmask::allFaps());
      world->other = world->make(trap_, otherChips_[0]);
    }
  }

  void run(U32 steps) {
    for (U32 step = 0; step < steps && !testing::Test::HasFailure(); ++step) take(draw(12));
  }

 private:
  // A call that the agent makes in a world.
  using Call = std::function<void(World&)>;

  void take(U32 call) {
    if (call == 5) return changeTraces();
    if (call >= 10) return fillBoth(&World::other);
    if (call >= 8) return fillBoth(&World::cmdlet);
    const Call made = drawCall(call == 7 ? 5 : call);
    made(own_);
    made(plain_);
  }

  Call drawCall(U32 call) {
    const TableIndex trap = anyTrap();
    switch (call) {
      case 0: return [trap](World& world) { world.table->unmanagedIndexIs(trap); };
      case 1: return [trap](World& world) { world.table->unmanagedIndexDel(trap); };
      case 2: return [trap](World& world) { world.table->managedIndexIs(trap); };
      case 3: return [trap](World& world) { world.table->managedIndexDel(trap); };
      case 4: return drawChipChange();
      case 5: return drawCmdlet();
      default: {
        // Core 1 only while no chip lacks it, nor will, as drawChipChange() sees to.
        const CoreInfo coreInfos[] = {coreInfoAllCores_, coreInfoCore0_, coreInfoCore1_};
        const CoreInfo coreInfo = coreInfos[draw(hasOneCoreChips() ? 2 : 3)];
        return [coreInfo](World& world) { world.cmdlet->coreInfoIs(coreInfo); };
      }
    }
  }

  // A fresh cmdlet of the table, in place of one of the two: to all chips, as the first, with the cores
  // that a table's cmdlet selects; or to some of them, with core 0 or every core.
  Call drawCmdlet() {
    if (draw(2) == 0) {
      return [this](World& world) { world.cmdlet = world.make(trap_, Fapmask::allFaps()); };
    }
    const Fapmask chips = otherChips_[draw(std::size(otherChips_))];
    const bool core0 = draw(2) == 0;
    return [this, chips, core0](World& world) {
      world.other = world.make(trap_, chips);
      if (core0) world.other->coreInfoIs(coreInfoCore0_);
    };
  }

  U32 draw(U32 end) { return std::uniform_int_distribution<U32>(0, end - 1)(random_); }
  TableIndex anyTrap() {
    constexpr U32 traps[] = {141, 100, 166, 5, 3};
    return {draw(std::size(traps)) == 0 ? trap_.outerIndex() : traps[draw(std::size(traps))], 0};
  }

  // More revisions than a fill remembers groups of, and some that take no part. The trap memory of a
  // Jericho2c has no core 1, so none comes while core 1 is selected.
  Call drawChipChange() {
    const FapRevision revisions[] = {FapRevision::fapRevJericho2(), FapRevision(majorJericho2_, 2),
                                     FapRevision::fapRevJericho(),  FapRevision(majorJericho2_, 1),
                                     FapRevision::fapRevQumran2a(), FapRevision::fapRevJericho2c()};
    const U32 fapId = draw(6);
    if (draw(3) == 0) return [fapId](World& world) { removeChip(*world.status, FapId(fapId)); };
    const bool core1 = own_.cmdlet->coreInfo() == coreInfoCore1_;  // the other never selects core 1
    const ChipDescription chip{fapId, revisions[draw(std::size(revisions) - core1)],
                               draw(2)};  // its own cores, or one
    return [chip](World& world) { addChip(*world.status, chip); };
  }

  bool hasOneCoreChips() const {
    for (const auto& [revision, chips] : own_.status->fapmaskForRevisionEntries()) {
      if (revision.chipType() == chipTypeJericho2c && !chips.empty()) return true;
    }
    return false;
  }

  void changeTraces() {
    const char* facilities[] = {"ZodoSchan", "ZodoTrapIdHwTable", "AsicUtilsBrontelMetaInfo"};
    Kiro::traceLevelsIs(facilities[draw(3)], draw(2) ? Kiro::allTraceLevels : 0);
  }

  // Each path fills into the same buffer, so that the traces name the same addresses, and meets the same
  // change at the same call of the hook: of the trap's ownership, of the chips, of the cores selected, or
  // a fill of its own cmdlet into another buffer, after a change of the chips or without; a measure and a
  // fill of the other cmdlet, or of a fresh one in its place; or the first cmdlet let go of, for a fresh one.
  Call drawChangeInFill() {
    switch (draw(9)) {
      case 0: return nullptr;
      case 1:
        return [this](World& world) {
          const bool unmanaged = world.table->unmanagedIndexHas(trap_);
          ownIs(world, !unmanaged, world.table->managedIndexHas(trap_));
        };
      case 2: return drawChipChange();
      case 3: return drawCall(6);
      case 4: return [this](World& world) { world.cmdlet->fillCmdletsIntoBuf(innerBuf_); };
      case 5:
        return [this](World& world) {
          world.other->metadata();
          world.other->fillCmdletsIntoBuf(innerBuf_);
        };
      case 6:
        return [this, cmdlet = drawCmdlet()](World& world) {
          cmdlet(world);
          world.other->metadata();
          world.other->fillCmdletsIntoBuf(innerBuf_);
        };
      case 7: return [this](World& world) { world.cmdlet = world.make(trap_, Fapmask::allFaps()); };
      default:
        return [this, chips = drawChipChange()](World& world) {
          chips(world);
          world.cmdlet->fillCmdletsIntoBuf(innerBuf_);
        };
    }
  }

  void fillBoth(Kiro::Ptr<ZodoSchanCmdlet> World::*which) {
    const U32 changeAt = 1 + draw(4);
    const Call change = drawChangeInFill();
    const Fill own = fill(own_, own_.*which, changeAt, change);
    const Fill plain = fill(plain_, plain_.*which, changeAt, change);
    ++fills_;
    ASSERT_EQ(own, plain) << "after the same calls, fill " << fills_;
  }

  void ownIs(World& world, bool unmanaged, bool managed) const {
    if (unmanaged)
      world.table->unmanagedIndexIs(trap_);
    else
      world.table->unmanagedIndexDel(trap_);
    if (managed)
      world.table->managedIndexIs(trap_);
    else
      world.table->managedIndexDel(trap_);
  }

  // The cmdlet is held here, as the change may let go of the world's.
  Fill fill(World& world, const Kiro::Ptr<ZodoSchanCmdlet> cmdlet, U32 changeAt, const Call& change) {
    traces_.take();
    world.table->calls = 0;
    world.table->changeAt = changeAt;
    world.table->change = change ? std::function<void()>([&world, change] { change(world); }) : nullptr;
    std::memset(&buf_, 0xaa, sizeof buf_);
    Fill result;
    result.roomBefore = cmdlet->metadata();
    const U32 filled = cmdlet->fillCmdletsIntoBuf(buf_);
    result.roomAfter = cmdlet->metadata();
    const auto* bytes = reinterpret_cast<const U8*>(&buf_);
    result.slots.assign(bytes, bytes + filled * sizeof(SchanAccel::SchanCmdletBuf));
    for (const Kiro::TraceLine& line : traces_.records()) {
      result.traces.push_back(
          Kiro::concat(line.facility, ' ', line.level, ' ', line.function, ' ', line.text));
    }
    traces_.take();
    world.table->change = nullptr;
    return result;
  }

  std::mt19937 random_;
  TableIndex trap_{std::array{141u, 100u, 166u}[random_() % 3], 0};
  const Fapmask otherChips_[3] = {Fapmask::of({0, 2}), Fapmask::of({1}), Fapmask::of({2, 3, 4, 5})};
  World own_, plain_;
  Testing::TraceCapture traces_{"ZodoSchan", 0};
  SchanCmdBuf buf_{}, innerBuf_{};
  U32 fills_ = 0;
};

TEST(TrapFill, TheLibrarysOwnCmdletFillsAsThePlainPathWhateverTheAgentDoes) {
  const char* setting = std::getenv("BRONTEL_TRAP_FILL_STEPS");
  const U32 steps = setting ? U32(std::stoul(setting)) : 4000;
  for (U32 seed = 0; seed < 4 && !testing::Test::HasFailure(); ++seed) {
    SCOPED_TRACE(Kiro::concat("seed ", seed));
    RandomAgent(seed).run(steps / 4);
  }
  for (const char* facility : {"ZodoTrapIdHwTable", "AsicUtilsBrontelMetaInfo"})
    Kiro::traceLevelsDel(facility);
}

// What the table's cmdlets work out of their groups is of the table's status: a cmdlet made for another, with
// as many changes behind it, measures and fills by its own.
TEST(TrapFill, ACmdletOfAnotherStatusThanItsTablesWorksItsGroupsOutByItsOwn) {
  const auto status = describeSystem({{0, FapRevision::fapRevJericho2(), 1},
                                      {1, FapRevision::fapRevJericho2(), 1},
                                      {2, FapRevision::fapRevJericho2c(), 1}});
  const auto other = describeSystem({{0, FapRevision::fapRevJericho2c(), 1},
                                     {1, FapRevision::fapRevJericho2c(), 1},
                                     {2, FapRevision::fapRevJericho2(), 1}});
  ASSERT_EQ(status->changes(), other->changes());
  const auto table = Kiro::make<Traps>("traps", AppId(14), status);
  const TableIndex trap{141, 0};
  const SchanCmdBuf buf{}, plainBuf{};
  table->createCmdlet(trap, Fapmask::allFaps())->fillCmdletsIntoBuf(buf);

  const auto own = trapSchanCmdletFactory(Fapmask::allFaps(), other, trap, table);
  const auto plain = Kiro::make<PlainTrap>(Fapmask::allFaps(), other, trap, table);
  EXPECT_EQ(own->metadata(), plain->metadata());
  const U32 filled = own->fillCmdletsIntoBuf(buf);
  ASSERT_EQ(filled, plain->fillCmdletsIntoBuf(plainBuf));
  EXPECT_EQ(std::memcmp(&buf, &plainBuf, filled * sizeof(SchanAccel::SchanCmdletBuf)), 0);
}

// The trap cmdlet's own measure and fill stop where the base's do, whatever the table's cmdlets remember:
// a measure keeps nothing that its fill would refuse.
TEST(TrapFill, StopsWhereTheBaseDoesWhateverTheTableRemembers) {
  const auto status = describeSystem({{0, FapRevision::fapRevJericho2()}});
  const auto table = Kiro::make<Traps>("traps", AppId(14), status);
  const auto cmdlet = [&] { return table->createCmdlet({141, 0}, Fapmask::allFaps()); };
  const SchanCmdBuf buf{};
  EXPECT_EQ(cmdlet()->fillCmdletsIntoBuf(buf), 2u);
  EXPECT_EQ(cmdlet()->metadata().numCmdlets(), 2u);

  const auto unsupported = cmdlet();
  unsupported->coreInfoIs(CoreInfo(3));
  EXPECT_EQ(unsupported->metadata().numCmdlets(), 1u);
  EXPECT_STOPS(unsupported->fillCmdletsIntoBuf(buf), "Unsupported coreInfo value!");

  status->fapNumCoresIs(FapId(0), 17);
  EXPECT_ASSERTS(cmdlet()->metadata(), "totalCmdlets <= MAX_CMD_BUFS_FOR_REPLICATION");
  status->fapNumCoresIs(FapId(0), 256);
  const auto tooManyCores = cmdlet();
  EXPECT_ASSERTS(tooManyCores->metadata(), "totalCmdlets <= MAX_CMD_BUFS_FOR_REPLICATION");
  EXPECT_ASSERTS(tooManyCores->fillCmdletsIntoBuf(buf), "numCores != 0 && numCores < 256");
  status->fapNumCoresDel(FapId(0));
  EXPECT_ASSERTS(cmdlet()->metadata(), "cmdletsForType > 0");
}

}  // namespace
}  // namespace Hardware::Zodo
