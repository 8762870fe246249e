// Each public operation of the area that calls out and then goes on, run on an object that the agent lets go
// of while it calls out: at a trace line that the operation writes, or in a descriptor's own code. The
// operation must still give its result, on what it holds itself.
#include "brontel/schan/SchanCmdRingSmWrapper.h"
#include "brontel/schan/SchanFapCmds.h"
#include "brontel/schan/ZodoCoprocessorReadinessSm.h"
#include "brontel/schan/ZodoHwTable.h"
#include "brontel/schan/ZodoSchanCachedCmdlet.h"
#include "brontel/schan/tables/ZodoEgrTrapIdHwTable.h"
#include "brontel/schan/tables/ZodoQosMapHwTable.h"
#include "brontel/schan/tables/ZodoSnifActionHwTable.h"
#include "brontel/schan/tables/ZodoSnifSysHeaderInfoHwTable.h"
#include "brontel/schan/tables/ZodoSnoopActProbabilityHwTable.h"
#include "brontel/schan/tables/ZodoTrapIdHwTable.h"
#include "platform/chip/SystemDescription.h"
#include "schan/FakeDescriptor.h"
#include "sim/System.h"
#include "support/LetGo.h"

namespace Hardware::Zodo {
namespace {

using Kiro::Ptr;
using SchanAccel::Fapmask;
using SchanAccel::SchanCmdletBuf;

// What an operation gave, as text.
template <class... Parts>
std::string said(const Parts&... parts) {
  // Puts nothing between the parts, so callers pass their own spaces; the ring wrapper's "11" is
  // the count 1 followed by a true.
  return Kiro::concat(parts...);
}

// Each hook writes one mark in the entry.
struct SnifActions : SnifActionHwTable {
  using SnifActionHwTable::SnifActionHwTable;
  // The marks 0x51 to 0x55 differ from table to table and come back as the second number of a
  // fill's expected result, which shows that the hook of the right table wrote to the slot.
  void setSnifActionFields(Kiro::BytePtr entry, ChipType, U32, const SnifActionIndex&) const override {
    entry[0] = 0x51;
  }
};
struct SnifHeaders : SnifSysHeaderInfoHwTable {
  using SnifSysHeaderInfoHwTable::SnifSysHeaderInfoHwTable;
  void setSnifSysHeaderInfoFields(Kiro::BytePtr entry, ChipType, U32, const SnifActionIndex&,
                                  U8) const override {
    entry[0] = 0x52;
  }
};
struct Snoops : SnoopActProbabilityHwTable {
  using SnoopActProbabilityHwTable::SnoopActProbabilityHwTable;
  void setSnoopActProbabilityFields(Kiro::BytePtr entry, ChipType, U32, const TableIndex&) const override {
    entry[0] = 0x53;
  }
};
// Lets the agent go as it writes an entry that it owns, or as it makes each cmdlet, counting them.
struct Traps : TrapIdHwTable {
  using TrapIdHwTable::TrapIdHwTable;
  void setTrapFields(Kiro::BytePtr entry, ChipType, U32, const TableIndex&, const Fapmask&) const override {
    entry[0] = 0x55;
    // Moves the callback out before calling it. It then runs once, and the callable lives in a
    // temporary until it returns, even if letting go destroys this object and its letGo member.
    if (letGo) std::exchange(letGo, nullptr)();
  }
  // Runs the callback in the middle of a table's write, when the cmdlet is counted but not yet
  // made. The write still needs its batch after that, and a divergent table comes through here a
  // second time, when letGo is empty.
  Ptr<ZodoSchanCmdlet> createCmdlet(const TableIndex& index, const Fapmask& fapmask) const override {
    ++made;
    if (letGo) std::exchange(letGo, nullptr)();
    return TrapIdHwTable::createCmdlet(index, fapmask);
  }
  mutable std::function<void()> letGo;
  mutable U32 made = 0;
};
struct QosMaps : IpTunnelQosMapHwTable {
  using IpTunnelQosMapHwTable::IpTunnelQosMapHwTable;
  // Gives a value rather than writing the entry itself; the 0x54 must reach the slot's first data
  // byte through the table's own code.
  QosDpField qosDpField(const TableIndex&) const override { return {true, 0x54}; }
};

// Leave what they were asked for in the message.
struct Marked : ZodoSchanCmdlet {
  using ZodoSchanCmdlet::ZodoSchanCmdlet;
  void fillSchanCmdlet(SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override {
    // With this number a result tells which chip type and core the cmdlet was asked for: 901, or
    // 0x385, is chip type 9 and core 1, and 900, or 0x384, is the same chip type and core 0.
    msg->message.address.set(chipType * 100 + coreId);
  }
};
struct MarkedByRevision : SchanCmdlet {
  using SchanCmdlet::SchanCmdlet;
  void fillSchanCmdlet(SchanCmdletBuf* msg, const FapRevision& revision, U8 instanceId) const override {
    // Works like Marked, but takes the chip type from the revision: 0x190 is 400, so chip type 4
    // and instance 0.
    msg->message.address.set(revision.chipType() * 100 + instanceId);
  }
};
struct Rendered : ZodoSchanCachedCmdlet {
  using ZodoSchanCachedCmdlet::ZodoSchanCachedCmdlet;
  U32 zodo_dwc_write(ChipType) const override { return 3; }
  void fillCachedSchanCmdlet(SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override {
    msg->message.address.set(chipType * 100 + coreId);
  }
};

// Lets the agent go as the command asks where the register lies.
struct LettingGo : Testing::FakeDescriptor {
  LettingGo() : FakeDescriptor(false, {0x1234}) {}
  bool getSchanAddress(U32& address, U8& acctype, U8& dstblk, U16 identifier, U32 tableEntry,
                       U16 arrayIndex) const override {
    // The base call after it reads onChip from this object, so the command must keep its
    // descriptor until that call returns, even when the agent has let go of the command.
    if (letGo) std::exchange(letGo, nullptr)();
    return FakeDescriptor::getSchanAddress(address, acctype, dstblk, identifier, tableEntry, arrayIndex);
  }
  mutable std::function<void()> letGo;
};

// Two entries of four bytes, in a chunk of its own; the agent may let go as the table tells its size.
struct TwoEntries : HwTableBase {
  explicit TwoEntries(std::function<void()> letGo) : HwTableBase("two", nullptr), letGo(std::move(letGo)) {}
  // The size and the guard check of a table image both come through here, so their cases need no
  // trace line to let go at.
  U32 maxEntries() const override {
    if (letGo) std::exchange(letGo, nullptr)();
    return 2;
  }
  U32 entrySize() const override { return 4; }
  mutable std::function<void()> letGo;
};

// The object that the agent holds last, and the operation, which reaches it through a plain pointer.
struct Probe {
  // Must be the only counted reference left once the case's function returns. An operation that
  // captured a Ptr to the same object would keep it alive by itself, and the case would pass
  // whatever the code under test holds.
  Ptr<const Kiro::PtrInterface> last;
  std::function<std::string()> operation;
};

// What a case may use: a system of one Jericho2, and the same as the simulated chips give it.
struct World {
  Ptr<Status> status = describeSystem({{0, FapRevision::fapRevJericho2()}});
  Fapmask chip0 = Fapmask::of({0});
  // Zeroed, so a data byte that no fill touches reads 0x0 in the expected results.
  SchanCmdletBuf slot{};
  SchanAccel::SchanCmdBuf buf{};
  Sim::System system{{{0, FapRevision::fapRevJericho()}}};
  Ptr<SchanAccel::CoprocessorStatus> pretended = SchanAccel::coprocessorStatusFactory();
  // A batch that the case passes by reference.
  Ptr<SchanAccel::SchanCmds> batch;
  // Set in a descriptor's code, for a case in which the agent lets go there.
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
  // Variant 0 stands for a plain createCmdlet(), so a case cannot ask createCmdletForVariant() for
  // variant 0 through here.
  const Ptr<ZodoSchanCmdlet> cmdlet = variant ? table->createCmdletForVariant(index, world.chip0, variant)
                                              : table->createCmdlet(index, world.chip0);
  // From here the table lives through the cmdlet alone. When the agent lets go of the cmdlet
  // during the fill, both would go, unless the fill holds on to them.
  table = nullptr;
  return {cmdlet, [&world, raw = cmdlet.get()] {
            // Calls the fill directly instead of through fillCmdlet() or fillCmdletsIntoBuf(), so
            // neither of these can hold the cmdlet on its behalf.
            raw->fillSchanCmdlet_py(world.slotAddress(), chipTypeJericho2, 1);
            return world.message();
          }};
}

// A write of an owned trap to two chips into a batch that the agent passes by reference, and lets go of as
// the table makes the first cmdlet. The table counts the cmdlets that it made.
Probe writeToBatch(World& world, bool divergent,
                   void (ZodoSharedHwTable::*write)(const Ptr<SchanAccel::SchanCmds>&, const TableIndex&,
                                                    const Fapmask&) const) {
  // Two chips make the kinds of table tell apart: one cmdlet serves both chips in a table that is
  // not divergent, and a divergent table makes one for each, so the counts are 1 and 2.
  world.status = describeSystem({{0, FapRevision::fapRevJericho2()}, {1, FapRevision::fapRevJericho2()}});
  const auto table = Kiro::make<Traps>("traps", AppId(14), world.status);
  table->divergentIs(divergent);
  // The batch has two references, world.batch and the probe's last, and both go here. The first is
  // the very Ptr that the write got by reference, so the write must have its own copy before it
  // asks for a cmdlet.
  table->letGo = [&world] {
    world.batch = nullptr;
    world.letGo();
  };
  world.batch = SchanAccel::schanCmdsFactory();
  return {world.batch, [&world, table, write] {
            (*table.*write)(world.batch, {3, 0}, Fapmask::of({0, 1}));
            // The count comes from the table, which the operation captured by Ptr, because the
            // batch may be gone by now.
            return said(table->made);
          }};
}

Ptr<ZodoCmdletRequiredStatus> publishedJericho() {
  const auto published = zodoCmdletRequiredStatusFactory();
  // A published cmdlet finds its revision through this status: chip 0 is a Jericho here, whereas
  // world.status calls it a Jericho2.
  published->fapmaskForRevisionIs(FapRevision::fapRevJericho(), Fapmask::of({0}));
  return published;
}

// Fills one slot of the cmdlet directly.
Probe fillOneSlot(World& world, const Ptr<ZodoSchanCmdlet>& cmdlet) {
  return {cmdlet, [&world, raw = cmdlet.get()] {
            // Asks for core 1, whatever core the cmdlet was made for. The cached cmdlet is made
            // for core 0 and still fills 0x385, which is 901 and so core 1.
            raw->fillCmdlet(&world.slot, world.chip0, FapRevision::fapRevJericho2(), 1);
            return world.message();
          }};
}

// A table whose image is in a chunk, its first entry all ones between guards that hold; the agent lets go as
// the table tells its size where `letGoInSize`.
Probe tableImage(World& world, bool letGoInSize, std::function<std::string(HwTableBase&)> operation) {
  const auto chunk = Lumbric::lumbricChunkFactory(128);
  // For entries at 48 the first guard lies 48 bytes before them, at 0, and the trailer follows
  // their 8 bytes, at 56 and 60. If one of these numbers moves, the others must follow, or
  // doSanityCheck() stops.
  const U32 words[][2] = {
      {0, HwTableBase::MAGIC2}, {48, 0xffffffff}, {56, HwTableBase::MAGIC3}, {60, HwTableBase::MAGIC4}};
  for (const auto& [at, word] : words) chunk->write(at, reinterpret_cast<const U8*>(&word), sizeof word);
  // The lambda looks world.letGo up when it runs, because the test sets it only after the case has
  // returned its probe; a copy taken here would be empty.
  const auto table =
      Kiro::make<TwoEntries>(letGoInSize ? [&world] { world.letGo(); } : std::function<void()>());
  table->lumbricChunkIs(chunk);
  table->lumbricOffsetIs(48);
  // Captures the chunk by Ptr and the table by raw pointer. The chunk can then still be read when
  // the table is gone, and its first entry shows whether the operation reached the image.
  return {table, [chunk, operation, raw = table.get()] {
            const std::string result = operation(*raw);
            U32 word = 0;
            chunk->read(48, reinterpret_cast<U8*>(&word), sizeof word);
            return said(result, Kiro::hex(word));
          }};
}

template <class Table>
Probe createCmdlet(World& world, const TableIndex& index, AppId appId, U8 variant = 0) {
  const Ptr<Table> table = Kiro::make<Table>("table", appId, world.status);
  return {table, [&world, index, variant, raw = table.get()] {
            const Ptr<ZodoSchanCmdlet> cmdlet = variant
                                                    ? raw->createCmdletForVariant(index, world.chip0, variant)
                                                    : raw->createCmdlet(index, world.chip0);
            // The new cmdlet must carry chip 0 and the very status object that the table was made
            // with, though the agent has let go of the table by now: "[0] 1".
            return said(cmdlet->fapmask(), ' ', cmdlet->zodoStatus() == world.status);
          }};
}

template <class Table>
Probe initializeByName(World& world, AppId appId) {
  const Ptr<Table> table = Kiro::make<Table>("table", appId, world.status);
  return {table, [raw = table.get()] {
            // Gives no result, so these cases show only that the operation comes back and that the
            // agent did let go on the way.
            raw->handleInitialized();
            return std::string();
          }};
}

Probe readiness(bool ofCoprocessor) {
  const auto coprocessors = SchanAccel::coprocessorStatusFactory();
  const auto info = coprocessorAssociatedInfoFactory();
  const auto ready = SchanAccel::coprocessorStatusFactory();
  // Coprocessor "a" covers chip 1 and has the same 5 in both statuses, and either handler is
  // expected to leave it in the ready status as "[1]".
  info->fapInfoIs(FapId(1), {"one", FapRevision::fapRevJericho(), MdbProfileId(7)});
  info->coprocessorGenIdIs("a", 5);
  coprocessors->coprocessorIs("a", {Fapmask::of({1}), 5});
  const auto sm = coprocessorReadinessSmFactory(coprocessors, info, ready, zodoCmdletRequiredStatusFactory());
  // Holds the ready status by Ptr, as the result is read from it when the machine may be gone.
  return {sm, [ofCoprocessor, ready, raw = sm.get()] {
            ofCoprocessor ? raw->handleCoprocessor("a") : raw->handleCoprocessorAssociatedInfo("a");
            return said(ready->coprocessor("a").fapmask());
          }};
}

struct Case {
  // Also gives the test its name, once everything but letters and digits is dropped, so two
  // operations must differ in those; gtest rejects duplicate names.
  const char* operation;
  // Where the agent lets go: at the first trace line of the facility that starts with `line`, or, with no
  // facility, in the descriptor's code.
  const char* facility;
  const char* line;
  // Builds its objects anew from the World of the running test, since the array of cases is made
  // once for all tests.
  std::function<Probe(World&)> probe;
  // Empty for an operation that returns nothing to look at.
  std::string result;
};

const Case cases[] = {
    {"writeCmds", "ZodoSharedHwTable", "ZodoSharedHwTable::writeCmds",
     [](World& world) -> Probe {
       const Ptr<TrapIdHwTable> table = trapIdHwTableFactory("traps", AppId(14), world.status);
       return {table, [&world, raw = table.get()] {
                 // Here it is the table that the agent lets go of. The batch is the operation's
                 // own, and one command must be in it afterwards.
                 const auto batch = SchanAccel::schanCmdsFactory();
                 raw->writeCmds(batch, {3, 0}, world.chip0);
                 return said(batch->cmds());
               }};
     },
     "1"},
    {"writeCmds, at the table's createCmdlet", nullptr, nullptr,
     [](World& world) { return writeToBatch(world, false, &ZodoSharedHwTable::writeCmds); }, "1"},
    {"writeCmds of a divergent table, at the table's createCmdlet", nullptr, nullptr,
     [](World& world) { return writeToBatch(world, true, &ZodoSharedHwTable::writeCmds); }, "2"},
    {"enqueueCmdsToBatch, at the table's createCmdlet", nullptr, nullptr,
     [](World& world) { return writeToBatch(world, false, &ZodoSharedHwTable::enqueueCmdsToBatch); }, "1"},
    {"enqueueCmdsToBatch of a divergent table, at the table's createCmdlet", nullptr, nullptr,
     [](World& world) { return writeToBatch(world, true, &ZodoSharedHwTable::enqueueCmdsToBatch); }, "2"},
    {"the cached cmdlet's fill", "ZodoSchan", "ZodoSchanCachedCmdlet::fillCmdletsIntoBuf",
     [](World& world) -> Probe {
       // The core comes from the constructor here: the result is 1 slot with address 901, chip
       // type 9 and core 1.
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
       // The low digits of the expected address are the entry: 100 is 0x64.
       return fillOutsideAFill<TrapIdHwTable>(world, {100, 0}, AppId(14));
     },
     "0x20e0064 0x2"},
    {"the trap cmdlet's fill outside a fill, at the table's hook", nullptr, nullptr,
     [](World& world) -> Probe {
       Ptr<Traps> table = Kiro::make<Traps>("table", AppId(14), world.status);
       // Comes before letGo is set, because Traps::createCmdlet() would run the callback too, and
       // here it is meant for setTrapFields() during the fill.
       const Ptr<ZodoSchanCmdlet> cmdlet = table->createCmdlet({3, 0}, world.chip0);
       table->letGo = [&world] { world.letGo(); };
       table = nullptr;
       return {cmdlet, [&world, raw = cmdlet.get()] {
                 raw->fillSchanCmdlet(&world.slot, chipTypeJericho2, 1);
                 return world.message();
               }};
     },
     "0x20e0003 0x55"},
    {"the trap cmdlet's fill outside a fill, at the descriptor's trace", "AsicUtilsBrontelMetaInfo",
     "void Hardware::FwdActProfileTable::statObjValidClearIs",
     [](World& world) {
       // The same fill as in the first trap case, but the agent lets go at a line that the
       // descriptor writes, deeper in the call; the result must not change.
       return fillOutsideAFill<TrapIdHwTable>(world, {100, 0}, AppId(14));
     },
     "0x20e0064 0x2"},
    {"the egress trap cmdlet's fill outside a fill", "ZodoEgrTrapIdHwTable",
     "EgrTrapSchanCmdlet::fillSchanCmdlet",
     [](World& world) {
       return fillOutsideAFill<EgrTrapIdHwTable>(world, {4, 0}, AppId(1));
     },
     "0x2fb0004 0x0"},
    {"the sniff action cmdlet's fill outside a fill", "ZodoSnifActionHwTable",
     "SnifActionSchanCmdlet::fillSchanCmdlet",
     [](World& world) {
       return fillOutsideAFill<SnifActions>(world, {snifTypeMirror, 1}, AppId(5));
     },
     "0xe20021 0x51"},
    {"the sniff header cmdlet's fill outside a fill", "ZodoSnifSysHeaderInfoHwTable",
     "SnifSysHeaderInfoSchanCmdlet::fillSchanCmdlet",
     [](World& world) {
       return fillOutsideAFill<SnifHeaders>(world, {snifTypeMirror, 1}, AppId(5), 1);
     },
     "0x30041 0x52"},
    {"the snoop cmdlet's fill outside a fill", "ZodoSnoopActProbabilityHwTable",
     "SnoopActProbabilitySchanCmdlet::fillSchanCmdlet",
     [](World& world) {
       return fillOutsideAFill<Snoops>(world, {2, 0}, AppId(11));
     },
     "0x2070002 0x53"},
    {"the QoS map cmdlet's fill outside a fill", "ZodoQosMapHwTable",
     "IpTunnelQosMapSchanCmdlet::fillSchanCmdlet",
     [](World& world) {
       return fillOutsideAFill<QosMaps>(world, {1, 0}, AppId(11));
     },
     "0x110001 0x54"},
    {"the sniff action table's createCmdlet", "ZodoSnifActionHwTable", "SnifActionHwTable::createCmdlet",
     [](World& world) {
       return createCmdlet<SnifActions>(world, {snifTypeMirror, 1}, AppId(5));
     },
     "[0] 1"},
    {"the sniff header table's createCmdletForVariant", "ZodoSnifSysHeaderInfoHwTable",
     "SnifSysHeaderInfoHwTable::createCmdletForVariant",
     [](World& world) {
       return createCmdlet<SnifHeaders>(world, {snifTypeMirror, 1}, AppId(5), 1);
     },
     "[0] 1"},
    {"the snoop table's createCmdlet", "ZodoSnoopActProbabilityHwTable",
     "SnoopActProbabilityHwTable::createCmdlet",
     [](World& world) {
       return createCmdlet<Snoops>(world, {2, 0}, AppId(11));
     },
     "[0] 1"},
    {"the QoS map table's createCmdlet", "ZodoQosMapHwTable", "IpTunnelQosMapHwTable::createCmdlet",
     [](World& world) {
       return createCmdlet<QosMaps>(world, {1, 0}, AppId(11));
     },
     "[0] 1"},
    {"the sniff action table's handleInitialized", "ZodoSnifActionHwTable",
     "SnifActionHwTable::handleInitialized",
     [](World& world) { return initializeByName<SnifActions>(world, AppId(5)); }, ""},
    {"the sniff header table's handleInitialized", "ZodoSnifSysHeaderInfoHwTable",
     "SnifSysHeaderInfoHwTable::handleInitialized",
     [](World& world) { return initializeByName<SnifHeaders>(world, AppId(5)); }, ""},
    {"the snoop table's handleInitialized", "ZodoSnoopActProbabilityHwTable",
     "SnoopActProbabilityHwTable::handleInitialized",
     [](World& world) { return initializeByName<Snoops>(world, AppId(11)); }, ""},
    {"the QoS map table's handleInitialized", "ZodoQosMapHwTable", "IpTunnelQosMapHwTable::handleInitialized",
     [](World& world) { return initializeByName<QosMaps>(world, AppId(11)); }, ""},
    {"the sniff header cmdlet's handleInitialized", "ZodoSnifSysHeaderInfoHwTable",
     "SnifSysHeaderInfoSchanCmdlet::handleInitialized",
     [](World& world) -> Probe {
       // The table is a temporary, so this case keeps no reference to it beside the cmdlet's.
       const auto cmdlet = snifSysHeaderInfoSchanCmdletFactory(
           world.chip0, world.status, {snifTypeSample, 2},
           snifSysHeaderInfoHwTableFactory("headers", AppId(5), world.status), 0);
       return {cmdlet, [raw = cmdlet.get()] {
                 raw->handleInitialized();
                 return std::string();
               }};
     },
     ""},
    {"the readiness machine's handleCoprocessor", "ZodoCoprocessorReadinessSm",
     "CoprocessorReadinessSm::handleCoprocessor copName:", [](World&) { return readiness(true); }, "[1]"},
    {"the readiness machine's handleCoprocessorAssociatedInfo", "ZodoCoprocessorReadinessSm",
     "CoprocessorReadinessSm::handleCoprocessorAssociatedInfo copName:",
     [](World&) { return readiness(false); }, "[1]"},
    {"the ring wrapper's handleCoprocessor", "CmdRingSmWrapper", "handleCoprocessor ",
     [](World& world) -> Probe {
       auto& system = world.system;
       const auto wrapper = cmdRingSmWrapperFactory(
           "ring", SchanAccel::cmdRingConfigStatusPairsFactory(), system.coprocessors,
           SchanAccel::coprocessorStatusFactory(), world.pretended, system.cmdRing, 0, false);
       wrapper->attachNullCoprocessorIs(true);
       // Empties what the set-up may have put there, so the one entry counted afterwards comes
       // from handleCoprocessor().
       world.pretended->coprocessorDelAll();
       return {wrapper, [&world, raw = wrapper.get()] {
                 raw->handleCoprocessor("Fap0");
                 return said(world.pretended->coprocessorEntries().size(),
                             world.pretended->coprocessorHas("Fap0"));
               }};
     },
     "11"},
    {"a cmdlet's metadata", "ZodoSchan", "ZodoSchanCmdlet::metadata",
     [](World& world) -> Probe {
       const auto cmdlet = Kiro::make<Marked>(world.chip0, world.status);
       return {cmdlet, [raw = cmdlet.get()] { return said(raw->metadata()); }};
     },
     "Value('SchanAccel::SchanCmdMetadata', ** {'bytesInRing': 32, 'numCmdlets': 1})"},
    {"a published cmdlet's metadata", "ZodoSchan", "SchanCmdlet::metadata",
     [](World& world) -> Probe {
       const auto cmdlet = Kiro::make<MarkedByRevision>(world.chip0, publishedJericho());
       return {cmdlet, [raw = cmdlet.get()] { return said(raw->metadata()); }};
     },
     "Value('SchanAccel::SchanCmdMetadata', ** {'bytesInRing': 32, 'numCmdlets': 1})"},
    {"a cmdlet's scripted fill", "ZodoSchan", "ZodoSchanCmdlet::fillCmdletsIntoBuf_py",
     [](World& world) -> Probe {
       const auto cmdlet = Kiro::make<Marked>(world.chip0, world.status);
       return {cmdlet, [&world, raw = cmdlet.get()] {
                 // Passes the buffer as an integer address. The cmdlet was made without naming a
                 // core and fills for core 0: 900 is 0x384.
                 const U32 filled = raw->fillCmdletsIntoBuf_py(U64(std::uintptr_t(&world.buf)));
                 return said(filled, ' ', Kiro::hex(world.buf[0].message.address.get()));
               }};
     },
     "1 0x384"},
    {"a published cmdlet's scripted fill", "ZodoSchan", "SchanCmdlet::fillCmdletsIntoBuf_py",
     [](World& world) -> Probe {
       const auto cmdlet = Kiro::make<MarkedByRevision>(world.chip0, publishedJericho());
       return {cmdlet, [&world, raw = cmdlet.get()] {
                 const U32 filled = raw->fillCmdletsIntoBuf_py(U64(std::uintptr_t(&world.buf)));
                 return said(filled, ' ', Kiro::hex(world.buf[0].message.address.get()));
               }};
     },
     "1 0x190"},
    {"a cmdlet's fillCmdlet", "ZodoSchan", "Fill cmdlet using",
     [](World& world) { return fillOneSlot(world, Kiro::make<Marked>(world.chip0, world.status)); },
     "0x385 0x0"},
    {"a cached cmdlet's fillCmdlet", "ZodoSchan", "Fill cmdlet using",
     [](World& world) {
       return fillOneSlot(world, Kiro::make<Rendered>(world.chip0, world.status, coreInfoCore0_));
     },
     "0x385 0x0"},
    {"a published cmdlet's fillCmdlet", "ZodoSchan", "Fill cmdlet using",
     [](World& world) -> Probe {
       const auto cmdlet = Kiro::make<MarkedByRevision>(world.chip0, publishedJericho());
       return {cmdlet, [&world, raw = cmdlet.get()] {
                 // The revision comes from the caller here, together with instance 1: 401 is
                 // 0x191.
                 raw->fillCmdlet(&world.slot, world.chip0, FapRevision::fapRevJericho(), 1);
                 return world.message();
               }};
     },
     "0x191 0x0"},
    {"a table image's doWriteLumbric", "ZodoHwTable", "void Hardware::Zodo::HwTableBase::doWriteLumbric",
     [](World& world) {
       return tableImage(world, false, [](HwTableBase& table) {
         table.doWriteLumbric32(0, 0x1234);
         return std::string();
       });
     },
     "0x1234"},
    {"a table image's clearShadow", "ZodoHwTable", "HwTableBase::clearShadow",
     [](World& world) {
       return tableImage(world, false, [](HwTableBase& table) {
         table.clearShadow();
         return std::string();
       });
     },
     "0x0"},
    {"a table image's doSanityCheck", nullptr, nullptr,
     [](World& world) {
       return tableImage(world, true, [](HwTableBase& table) {
         // To find the trailer the check must ask for the table's size, where the agent lets go,
         // and it still has to read the trailer's guards from the chunk after that. The text shows
         // that it came back.
         table.doSanityCheck();
         return std::string("checked ");
       });
     },
     "checked 0xffffffff"},
    {"a table image's size", nullptr, nullptr,
     [](World& world) {
       // The operation is size() itself: 2 entries of 4 bytes make 8, and the image's first word
       // stays as it was.
       return tableImage(world, true, [](HwTableBase& table) { return said(table.size(), ' '); });
     },
     "8 0xffffffff"},
    {"a cached buffer's doCleanup", "ZodoSchan", "Deleting Buffer",
     [](World&) -> Probe {
       const Ptr<CachedCmdBuf> cached = Kiro::make<CachedCmdBuf>(2);
       return {cached, [raw = cached.get()] {
                 raw->doCleanup();
                 return std::string();
               }};
     },
     ""},
    {"the read command's readRespFromBuf", "SchanFapCmds", "readRespFromBuf error",
     [](World&) -> Probe {
       const auto read = Kiro::make<SchanFapReadCmd>(FapId(0), FapRevision::fapRevJericho2(), SchanInfo{},
                                                     Testing::FakeDescriptor::reg({1}));
       read->successIs(true);
       return {read, [raw = read.get()] {
                 // A null buffer leads to the error trace, and that is where the agent lets go.
                 raw->readRespFromBuf(nullptr);
                 return std::string();
               }};
     },
     ""},
    {"the read command's fillCmdIntoBuf", nullptr, nullptr,
     [](World& world) -> Probe {
       auto descriptor = std::make_shared<LettingGo>();
       // Has to be set before the move below, which leaves this pointer empty. The case then keeps
       // no reference to the descriptor, so letting go of the command could take away the object
       // whose getSchanAddress() is running.
       descriptor->letGo = [&world] { world.letGo(); };
       const auto read = Kiro::make<SchanFapReadCmd>(FapId(0), FapRevision::fapRevJericho2(),
                                                     SchanInfo{0, 5, 0}, std::move(descriptor));
       read->successIs(true);
       return {read, [&world, raw = read.get()] {
                 // The fake gives 0x1000 plus the entry 5, and a read brings no data, so the data
                 // byte stays 0x0.
                 raw->fillCmdIntoBuf(reinterpret_cast<U8*>(&world.slot.message));
                 return world.message();
               }};
     },
     "0x1005 0x0"},
    {"the write command's fillCmdIntoBuf", nullptr, nullptr,
     [](World& world) -> Probe {
       auto descriptor = std::make_shared<LettingGo>();
       descriptor->letGo = [&world] { world.letGo(); };
       const auto write = Kiro::make<SchanFapWriteCmd>(FapId(0), FapRevision::fapRevJericho2(),
                                                       SchanInfo{0, 6, 0}, std::move(descriptor));
       return {write, [&world, raw = write.get()] {
                 // The descriptor's word 0x1234 is laid down with its low byte first, hence 0x34
                 // after the address 0x1006.
                 raw->fillCmdIntoBuf(reinterpret_cast<U8*>(&world.slot.message));
                 return world.message();
               }};
     },
     "0x1006 0x34"},
};

// gtest finds this by the argument's type and prints the operation; without it a failure would
// show the raw bytes of the Case.
void PrintTo(const Case& each, std::ostream* out) { *out << each.operation; }

struct LetGo : testing::TestWithParam<Case> {};

TEST_P(LetGo, TheOperationGoesOnWithWhatItHolds) {
  const Case& each = GetParam();
  // Declared before the probe, whose operation refers to it, so it is destroyed after the probe.
  World world;
  Probe probe = each.probe(world);
  bool happened = false;
  world.letGo = [&] {
    happened = true;
    // After this the object lives only as long as the running operation holds it.
    probe.last = nullptr;
  };
  std::optional<Testing::LetGo> sink;
  // Put in place after the probe is built, so that trace lines written during the set-up do not
  // let go too early.
  if (each.facility) sink.emplace(each.facility, each.line, world.letGo);
  EXPECT_EQ(probe.operation(), each.result);
  // Without this, a case whose trace line or hook was not reached would pass on its result alone.
  EXPECT_TRUE(sink ? sink->happened() : happened);
  EXPECT_FALSE(probe.last);
}

INSTANTIATE_TEST_SUITE_P(EachOperationThatCallsOut, LetGo, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.operation;
                           // gtest takes only letters, digits and underscores in a name. The cast
                           // is needed because isalnum() is undefined for a negative char.
                           std::erase_if(name, [](char c) { return !std::isalnum(U8(c)); });
                           return name;
                         });

}  // namespace
}  // namespace Hardware::Zodo
