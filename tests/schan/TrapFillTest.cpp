// A trap cmdlet of the library's own class fills its slots by a path of its own: its hooks undispatched and
// what the table holds remembered. Here it is driven against the plain path on the same random calls, as an
// agent would make them, between fills and from inside the field hook. BRONTEL_TRAP_FILL_STEPS runs longer.
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>

#include "brontel/regmodel/FwdActProfileTable.h"
#include "brontel/schan/tables/ZodoTrapIdHwTable.h"
#include "platform/chip/SystemDescription.h"
#include "support/Capture.h"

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

// The plain path: a class of the agent's, whose slots are filled through dispatch, and whose message is
// written by the steps as they stand, asking the table each time.
struct PlainTrap : TrapSchanCmdlet {
  using TrapSchanCmdlet::TrapSchanCmdlet;
  void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override {
    KIRO_TRACE(trapTrace, 8, "TrapSchanCmdlet::", __func__, describeFill(msg, chipType, coreId));
    EntryWrite<FwdActProfileTable> write(msg, chipType);
    FwdActProfileTable trap = write.descriptor();
    trap.statObjValidClearIs(U16((1 << trap.statObjValidClearLen()) - 1));
    if (trapTable()->unmanagedIndexHas(trapId())) {
      trapTable()->setUnOwnedTrapFields(write.entry(), chipType, write.length(), trapId());
    } else {
      trapTable()->setTrapFields(write.entry(), chipType, write.length(), trapId(), fapmask());
    }
    ASSERT_TRUE(write.locate(0, coreId, trapId().outerIndex(), trapId().innerIndex()));
    write.finish(*this);
  }
};

// What a fill gave: the slots it filled and the trace lines it wrote.
struct Fill {
  std::vector<U8> slots;
  std::vector<std::string> traces;
  bool operator==(const Fill&) const = default;
};

class RandomAgent {
 public:
  explicit RandomAgent(U32 seed) : random_(seed) {}

  void run(U32 steps) {
    for (U32 step = 0; step < steps && !testing::Test::HasFailure(); ++step) take(draw(8));
  }

 private:
  void take(U32 call) {
    switch (call) {
      case 0: return void(table_->unmanagedIndexIs(anyTrap()));
      case 1: return void(table_->unmanagedIndexDel(anyTrap()));
      case 2: return void(table_->managedIndexIs(anyTrap()));
      case 3: return void(table_->managedIndexDel(anyTrap()));
      case 4: return changeChips();
      case 5: return changeTraces();
      default: return fillBoth();
    }
  }

  U32 draw(U32 end) { return std::uniform_int_distribution<U32>(0, end - 1)(random_); }
  TableIndex anyTrap() {
    constexpr U32 traps[] = {141, 100, 166, 5, 3};
    return {draw(std::size(traps)) == 0 ? trap_.outerIndex() : traps[draw(std::size(traps))], 0};
  }

  void changeChips() {
    const FapRevision revisions[] = {FapRevision::fapRevJericho2(), FapRevision(majorJericho2_, 2),
                                     FapRevision::fapRevJericho2c(), FapRevision::fapRevJericho()};
    const U32 fapId = draw(6);
    if (draw(3) == 0) return removeChip(*status_, FapId(fapId));
    addChip(*status_, {fapId, revisions[draw(std::size(revisions))], draw(2)});  // its own cores, or one
  }

  void changeTraces() {
    const char* facilities[] = {"ZodoSchan", "ZodoTrapIdHwTable", "AsicUtilsBrontelMetaInfo"};
    Kiro::traceLevelsIs(facilities[draw(3)], draw(2) ? Kiro::allTraceLevels : 0);
  }

  // Each path fills into the same buffer, so that the traces name the same addresses, and meets the same
  // change at the same call of the hook, made from where the table stood before the fill.
  void fillBoth() {
    const bool unmanaged = table_->unmanagedIndexHas(trap_), managed = table_->managedIndexHas(trap_);
    table_->changeAt = 1 + draw(4);
    table_->change = nullptr;
    if (draw(2)) table_->change = [this, unmanaged] { ownIs(!unmanaged, table_->managedIndexHas(trap_)); };
    const Fill own = fill(*exact_);
    ownIs(unmanaged, managed);
    const Fill plain = fill(*plain_);
    ASSERT_EQ(own, plain) << "after the same calls, fill " << ++fills_;
  }

  void ownIs(bool unmanaged, bool managed) {
    if (unmanaged)
      table_->unmanagedIndexIs(trap_);
    else
      table_->unmanagedIndexDel(trap_);
    if (managed)
      table_->managedIndexIs(trap_);
    else
      table_->managedIndexDel(trap_);
  }

  Fill fill(SchanAccel::SchanCmd& cmdlet) {
    traces_.take();
    table_->calls = 0;
    std::memset(&buf_, 0xaa, sizeof buf_);
    Fill result;
    const U32 filled = cmdlet.fillCmdletsIntoBuf(buf_);
    const auto* bytes = reinterpret_cast<const U8*>(&buf_);
    result.slots.assign(bytes, bytes + filled * sizeof(SchanAccel::SchanCmdletBuf));
    for (const Kiro::TraceLine& line : traces_.records()) {
      result.traces.push_back(
          Kiro::concat(line.facility, ' ', line.level, ' ', line.function, ' ', line.text));
    }
    traces_.take();
    return result;
  }

  std::mt19937 random_;
  Kiro::Ptr<Status> status_ = describeSystem({{0, FapRevision::fapRevJericho2()},
                                              {1, FapRevision::fapRevJericho2()},
                                              {2, FapRevision::fapRevJericho2c()}});
  Kiro::Ptr<Traps> table_ = Kiro::make<Traps>("traps", AppId(14), status_);
  TableIndex trap_{std::array{141u, 100u, 166u}[random_() % 3], 0};
  Kiro::Ptr<ZodoSchanCmdlet> exact_ = table_->createCmdlet(trap_, Fapmask::allFaps());
  Kiro::Ptr<PlainTrap> plain_ = Kiro::make<PlainTrap>(Fapmask::allFaps(), status_, trap_, table_);
  Testing::TraceCapture traces_{"ZodoSchan", 0};
  SchanCmdBuf buf_{};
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

}  // namespace
}  // namespace Hardware::Zodo
