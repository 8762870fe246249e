// Each public operation of the area that calls out and then goes on, run on an object that the agent lets go
// of while it calls out: at a trace line that the operation writes, or in a descriptor's own code. The
// operation must still give its result, on what it holds itself.
#include "brontel/schan/ZodoSchanCachedCmdlet.h"
#include "brontel/schan/tables/ZodoTrapIdHwTable.h"
#include "platform/chip/SystemDescription.h"
#include "support/LetGo.h"

namespace Hardware::Zodo {
namespace {

using Kiro::Ptr;
using SchanAccel::Fapmask;
using SchanAccel::SchanCmdletBuf;

// What an operation gave, as text.
template <class... Parts>
std::string said(const Parts&... parts) {
  return Kiro::concat(parts...);
}

struct Rendered : ZodoSchanCachedCmdlet {
  using ZodoSchanCachedCmdlet::ZodoSchanCachedCmdlet;
  U32 zodo_dwc_write(ChipType) const override { return 3; }
  void fillCachedSchanCmdlet(SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override {
    msg->message.address.set(chipType * 100 + coreId);
  }
};

// The object that the agent holds last, and the operation, which reaches it through a plain pointer.
struct Probe {
  Ptr<const Kiro::PtrInterface> last;
  std::function<std::string()> operation;
};

// What a case may use: a system of one Jericho2.
struct World {
  Ptr<Status> status = describeSystem({{0, FapRevision::fapRevJericho2()}});
  Fapmask chip0 = Fapmask::of({0});
  SchanCmdletBuf slot{};
  SchanAccel::SchanCmdBuf buf{};
  std::function<void()> letGo;

  U64 slotAddress() { return U64(std::uintptr_t(&slot)); }
  // The slot's address word and first data byte.
  std::string message() const {
    return said(Kiro::hex(slot.message.address.get()), ' ', Kiro::hex(slot.message.data[0]));
  }
};

// A cmdlet of the table, which holds the table's last reference.
template <class Table>
Probe fillOutsideAFill(World& world, const TableIndex& index, AppId appId, U8 variant = 0) {
  Ptr<Table> table = Kiro::make<Table>("table", appId, world.status);
  const Ptr<ZodoSchanCmdlet> cmdlet = variant ? table->createCmdletForVariant(index, world.chip0, variant)
                                              : table->createCmdlet(index, world.chip0);
  table = nullptr;
  return {cmdlet, [&world, raw = cmdlet.get()] {
            raw->fillSchanCmdlet_py(world.slotAddress(), chipTypeJericho2, 1);
            return world.message();
          }};
}

struct Case {
  const char* operation;
  // Where the agent lets go: at the first trace line of the facility that starts with `line`, or, with no
  // facility, in the descriptor's code.
  const char* facility;
  const char* line;
  std::function<Probe(World&)> probe;
  std::string result;
};

const Case cases[] = {
    {"writeCmds", "ZodoSharedHwTable", "ZodoSharedHwTable::writeCmds",
     [](World& world) -> Probe {
       const Ptr<TrapIdHwTable> table = trapIdHwTableFactory("traps", AppId(14), world.status);
       return {table, [&world, raw = table.get()] {
                 const auto batch = SchanAccel::schanCmdsFactory();
                 raw->writeCmds(batch, {3, 0}, world.chip0);
                 return said(batch->cmds());
               }};
     },
     "1"},
    {"the cached cmdlet's fill", "ZodoSchan", "ZodoSchanCachedCmdlet::fillCmdletsIntoBuf",
     [](World& world) -> Probe {
       const auto cmdlet = Kiro::make<Rendered>(world.chip0, world.status, coreInfoCore1_);
       cmdlet->createCacheCmds();
       return {cmdlet, [&world, raw = cmdlet.get()] {
                 const U32 filled = raw->fillCmdletsIntoBuf(world.buf);
                 return said(filled, ' ', world.buf[0].message.address.get());
               }};
     },
     "1 901"},
    {"the trap cmdlet's fill outside a fill", "ZodoTrapIdHwTable", "TrapSchanCmdlet::fillSchanCmdlet",
     [](World& world) {
       return fillOutsideAFill<TrapIdHwTable>(world, {100, 0}, AppId(14));
     },
     "0x20e0064 0x2"},
};

struct LetGo : testing::TestWithParam<Case> {};

TEST_P(LetGo, TheOperationGoesOnWithWhatItHolds) {
  const Case& each = GetParam();
  World world;
  Probe probe = each.probe(world);
  bool happened = false;
  world.letGo = [&] {
    happened = true;
    probe.last = nullptr;
  };
  std::optional<Testing::LetGo> sink;
  if (each.facility) sink.emplace(each.facility, each.line, world.letGo);
  EXPECT_EQ(probe.operation(), each.result);
  EXPECT_TRUE(sink ? sink->happened() : happened);
  EXPECT_FALSE(probe.last);
}

INSTANTIATE_TEST_SUITE_P(EachOperationThatCallsOut, LetGo, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.operation;
                           std::erase_if(name, [](char c) { return !std::isalnum(U8(c)); });
                           return name;
                         });

}  // namespace
}  // namespace Hardware::Zodo
