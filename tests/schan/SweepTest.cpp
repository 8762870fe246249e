// Each public operation of the area that calls out and then goes on, swept: at each trace line that it
// writes, each hook of an agent's class, descriptor's code or platform's virtual that it calls and each
// change that an agent's watcher hears of, the test lets go of what it holds, and the operation must give the
// same result on what it holds itself.
#include "brontel/constants/Jericho2Traps.h"
#include "brontel/schan/BrontelPciProgrammer.h"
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
#include "schan/CallingDescriptor.h"
#include "sim/System.h"
#include "support/Sweep.h"
#include "support/Watcher.h"

namespace Hardware::Zodo {
namespace {

using Kiro::Ptr;
using SchanAccel::CoprocessorStatus;
using SchanAccel::Fapmask;
using SchanAccel::SchanCmdletBuf;
using Testing::calledOut;
using Testing::callOut;
using Testing::Scene;

const FapRevision jericho = FapRevision::fapRevJericho();
const FapRevision jericho2 = FapRevision::fapRevJericho2();
const FapRevision jericho2c = FapRevision::fapRevJericho2c();
const Fapmask bothChips = Fapmask::of({0, 1});

template <class... Parts>
std::string said(const Parts&... parts) {
  return Kiro::concat(parts...);
}

// What a run fills, and what the hooks of the agent's classes were asked: all of it outlives what the test
// lets go of.
struct World {
  SchanCmdletBuf slot{};
  SchanAccel::SchanCmdBuf buf{};
  std::string asked;

  U64 slotAddress() const { return U64(std::uintptr_t(&slot)); }
  U64 bufAddress() const { return U64(std::uintptr_t(&buf)); }
  // Of each of the first `filled` slots, or of the one slot: the chips, the word counts, the address word
  // and the first two data bytes.
  std::string slots(U32 filled) const {
    std::string text = said(filled);
    for (const SchanCmdletBuf& each : std::span(buf.slots, std::min<size_t>(filled, std::size(buf.slots)))) {
      text += " | " + describe(each);
    }
    return text;
  }
  std::string message() const { return describe(slot); }

 private:
  static std::string describe(const SchanCmdletBuf& each) {
    return said(each.fapmask.get(), ' ', each.dwcWrite.get(), '/', each.dwcRead.get(), ' ',
                Kiro::hex(each.message.address.get()), ' ', Kiro::hex(each.message.data[0]), ' ',
                Kiro::hex(each.message.data[1]));
  }
};

// Something that the test hands on and lets go of too: whoever it is given to holds it.
template <class T>
Ptr<T> handedOn(Scene& scene, Ptr<T> object) {
  scene.keep(object);
  return object;
}

// The chips of the generic cmdlets, and those of the shared tables.
Ptr<Status> twoRevisions(Scene& scene) {
  return handedOn(scene, describeSystem({{0, jericho2}, {1, jericho}}));
}
Ptr<Status> tableChips(Scene& scene) {
  return handedOn(scene, describeSystem({{0, jericho2}, {1, jericho2c}}));
}

// An agent's state machine that watches the object, and calls out at each change of the attributes. The
// test holds it.
template <class Input, class... Attributes>
void watch(Scene& scene, const Ptr<Input>& input, Attributes... attributes) {
  auto* const watcher = scene.hold(Kiro::make<Testing::Watcher<Input>>(input));
  (watcher->on(attributes, Testing::callingOut([] {})), ...);
}

// A line whose operation is `run` on what `make` gives, on fresh state.
template <class Object>
std::function<void(Scene&)> on(std::function<Object*(Scene&)> make,
                               std::function<std::string(World&, Object&)> run) {
  return [make, run](Scene& scene) {
    World& world = scene.make<World>();
    Object* const object = make(scene);
    scene.operation = [&world, object, run] { return run(world, *object); };
  };
}

// The agent's cmdlet classes: each hook calls out, and leaves in the message what it was asked.
struct Marked : ZodoSchanCmdlet {
  using ZodoSchanCmdlet::ZodoSchanCmdlet;
  Kiro::Ptr<const FapMaskTypeList> fapMaskTypesList() const override {
    return calledOut(ZodoSchanCmdlet::fapMaskTypesList());
  }
  void fillSchanCmdlet(SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override {
    msg->message.address.set(chipType * 100 + coreId);
    callOut();
  }
  U32 zodo_dwc_write(ChipType chipType) const override { return calledOut(chipType); }
  U32 zodo_dwc_read(ChipType) const override { return calledOut(2); }
};

struct MarkedByRevision : SchanCmdlet {
  using SchanCmdlet::SchanCmdlet;
  U8 startInstance(const FapRevision&) const override { return calledOut(1); }
  U8 endInstance(const FapRevision& revision) const override {
    return calledOut(revision == jericho2 ? 3 : 2);
  }
  Kiro::Ptr<const FapRevMajorList> fapRevMajorList() const override {
    return calledOut(SchanCmdlet::fapRevMajorList());
  }
  void fillSchanCmdlet(SchanCmdletBuf* msg, const FapRevision& revision, U8 instanceId) const override {
    msg->message.address.set(revision.chipType() * 100 + instanceId);
    callOut();
  }
  U32 zodo_dwc_write(const FapRevision& revision) const override { return calledOut(revision.chipType()); }
  U32 zodo_dwc_read(const FapRevision&) const override { return calledOut(2); }
};

struct Rendered : ZodoSchanCachedCmdlet {
  using ZodoSchanCachedCmdlet::ZodoSchanCachedCmdlet;
  U32 zodo_dwc_write(ChipType) const override { return calledOut(3); }
  void fillCachedSchanCmdlet(SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override {
    msg->message.address.set(chipType * 100 + coreId);
    callOut();
  }
};

// A cmdlet of each base: of every core of both chips, or of instances 1 and 2 on Jericho2 and 1 on
// Jericho, as the readiness publishes them.
Marked* marked(Scene& scene) {
  Marked* const cmdlet = scene.hold(Kiro::make<Marked>(bothChips, twoRevisions(scene)));
  cmdlet->coreInfoIs(coreInfoAllCores_);
  return cmdlet;
}
MarkedByRevision* markedByRevision(Scene& scene) {
  const auto ready = handedOn(scene, zodoCmdletRequiredStatusFactory());
  ready->fapmaskForRevisionIs(jericho2, Fapmask::of({0}));
  ready->fapmaskForRevisionIs(jericho, Fapmask::of({1}));
  return scene.hold(Kiro::make<MarkedByRevision>(bothChips, ready));
}
// With its cache made, and watched by an agent where `watched`.
template <bool watched, bool cached>
Rendered* rendered(Scene& scene) {
  const auto cmdlet = Kiro::make<Rendered>(bothChips, twoRevisions(scene), coreInfoAllCores_);
  if (watched) watch(scene, cmdlet, &ZodoSchanCmdlet::coreInfoAttr);
  if (cached) cmdlet->createCacheCmds();
  return scene.hold(cmdlet);
}

// The operations of the cmdlets' bases that call their hooks.
template <class Cmdlet>
std::string fills(World& world, Cmdlet& cmdlet) {
  return world.slots(cmdlet.fillCmdletsIntoBuf(world.buf));
}
template <class Cmdlet>
std::string fillsByScript(World& world, Cmdlet& cmdlet) {
  return world.slots(cmdlet.fillCmdletsIntoBuf_py(world.bufAddress()));
}
template <class Cmdlet>
std::string measures(World&, Cmdlet& cmdlet) {
  return said(cmdlet.metadata());
}
template <class Cmdlet>
std::string asksTheRevisions(World&, Cmdlet& cmdlet) {
  return said(cmdlet.isFapRevInteresting(jericho2));
}
template <class Cmdlet>
std::string fillsASlot(World& world, Cmdlet& cmdlet) {
  const U32 filled = cmdlet.fillCmdlet(&world.slot, Fapmask::of({0}), jericho2, 1);
  return said(filled, ' ', world.message());
}
std::string fillsAMessageByScript(World& world, ZodoSchanCmdlet& cmdlet) {
  cmdlet.fillSchanCmdlet_py(world.slotAddress(), chipTypeJericho2, 1);
  return world.message();
}
std::string fillsAMessageByRevisionByScript(World& world, SchanCmdlet& cmdlet) {
  cmdlet.fillSchanCmdlet_py(world.slotAddress(), jericho2, 1);
  return world.message();
}

// The agent's shared tables: each hook calls out, and marks the entry.
struct Traps : TrapIdHwTable {
  using TrapIdHwTable::TrapIdHwTable;
  void setTrapFields(Kiro::BytePtr entry, ChipType, U32, const TableIndex& trapId,
                     const Fapmask&) const override {
    entry[1] = U8(trapId.outerIndex());
    callOut();
  }
  Kiro::Ptr<ZodoSchanCmdlet> createCmdlet(const TableIndex& index, const Fapmask& fapmask) const override {
    if (asked) *asked += said(index, ' ', fapmask, ' ');
    return calledOut(TrapIdHwTable::createCmdlet(index, fapmask));
  }
  std::string* asked = nullptr;
};
struct EgrTraps : EgrTrapIdHwTable {
  using EgrTrapIdHwTable::EgrTrapIdHwTable;
  void setTrapFields(Kiro::BytePtr entry, ChipType, U32, const TableIndex& trapId) const override {
    entry[0] = U8(trapId.outerIndex());
    callOut();
  }
};
struct SnifActions : SnifActionHwTable {
  using SnifActionHwTable::SnifActionHwTable;
  void setSnifActionFields(Kiro::BytePtr entry, ChipType, U32, const SnifActionIndex&) const override {
    entry[0] = 0x51;
    callOut();
  }
};
struct SnifHeaders : SnifSysHeaderInfoHwTable {
  using SnifSysHeaderInfoHwTable::SnifSysHeaderInfoHwTable;
  void setSnifSysHeaderInfoFields(Kiro::BytePtr entry, ChipType, U32, const SnifActionIndex&,
                                  U8 variant) const override {
    entry[0] = U8(0x52 + variant);
    callOut();
  }
  Kiro::Ptr<ZodoSchanCmdlet> createCmdletForVariant(const TableIndex& index, const Fapmask& fapmask,
                                                    U8 variant) const override {
    if (asked) *asked += said(index, ' ', fapmask, ' ', variant, ' ');
    return calledOut(SnifSysHeaderInfoHwTable::createCmdletForVariant(index, fapmask, variant));
  }
  std::string* asked = nullptr;
};
struct Snoops : SnoopActProbabilityHwTable {
  using SnoopActProbabilityHwTable::SnoopActProbabilityHwTable;
  void setSnoopActProbabilityFields(Kiro::BytePtr entry, ChipType, U32, const TableIndex&) const override {
    entry[0] = 0x53;
    callOut();
  }
};
struct QosMaps : IpTunnelQosMapHwTable {
  using IpTunnelQosMapHwTable::IpTunnelQosMapHwTable;
  QosDpField qosDpField(const TableIndex&) const override { return calledOut(QosDpField{true, 0x54}); }
};

// A table of the agent's class, of the application, on the table chips, which the test holds.
template <class Table, U32 appId>
Table* table(Scene& scene) {
  return scene.hold(Kiro::make<Table>("table", AppId(appId), tableChips(scene)));
}
// One that an agent watches, its own entries and the first two that nobody owns not yet taken, for
// handleInitialized.
template <class Table, U32 appId>
Table* watchedTable(Scene& scene) {
  const Ptr<Table> made = Kiro::make<Table>("table", AppId(appId), tableChips(scene));
  made->managedIndexDelAll();
  made->unmanagedIndexDel({0, 0});
  made->unmanagedIndexDel({1, 0});
  watch(scene, made, &ZodoSharedHwTable::managedIndexAttr, &ZodoSharedHwTable::unmanagedIndexAttr);
  return scene.hold(made);
}
// A cmdlet of the table's, of the entry on both chips, which the test holds with the table.
template <class Table, U32 appId, U32 outer, U32 inner, U8 variant = 0>
ZodoSchanCmdlet* cmdletOf(Scene& scene) {
  Table* const made = table<Table, appId>(scene);
  const TableIndex index{outer, inner};
  return scene.hold(variant ? made->createCmdletForVariant(index, bothChips, variant)
                            : made->createCmdlet(index, bothChips));
}

// Why some lines make no call out.
constexpr const char* entryWidth =
    "the width of the table's entry is a fact of the chip type, which the cmdlet neither traces nor asks a "
    "hook";
constexpr const char* ringMachines =
    "the ring's machines that it makes, stops, or switches neither trace nor run a handler: they work only "
    "from "
    "the activity loop";

// What the table's cmdlet does with its own message, outside a fill.
std::string fillsAMessage(World& world, ZodoSchanCmdlet& cmdlet) {
  cmdlet.fillSchanCmdlet(&world.slot, chipTypeJericho2, 1);
  return world.message();
}
std::string countsWords(World&, ZodoSchanCmdlet& cmdlet) {
  return said(cmdlet.zodo_dwc_write(chipTypeJericho2));
}
template <class Table>
std::string initializes(World&, Table& table) {
  table.handleInitialized();
  return {};
}
template <class Table>
std::string createsACmdlet(World&, Table& table) {
  const Ptr<ZodoSchanCmdlet> cmdlet = table.createCmdlet({2, 1}, bothChips);
  return said(cmdlet->fapmask(), ' ', cmdlet->coreInfo());
}
template <class Table>
std::string createsACmdletForAVariant(World&, Table& table) {
  const Ptr<ZodoSchanCmdlet> cmdlet = table.createCmdletForVariant({2, 1}, bothChips, 1);
  return said(cmdlet->fapmask(), ' ', cmdlet->coreInfo());
}

// A write of an entry of a table of traps, or of sniff headers, which makes a cmdlet for each variant, into a
// batch that the test passes by reference and an agent watches. The result is the cmdlets that the table
// made.
template <class Table, U32 appId, bool divergent,
          void (ZodoSharedHwTable::*write)(const Ptr<SchanAccel::SchanCmds>&, const TableIndex&,
                                           const Fapmask&) const>
void writesABatch(Scene& scene) {
  World& world = scene.make<World>();
  Table* const made = table<Table, appId>(scene);
  made->divergentIs(divergent);
  made->asked = &world.asked;
  Ptr<SchanAccel::SchanCmds>& batch = scene.pass(SchanAccel::schanCmdsFactory());
  watch(scene, batch, &SchanAccel::SchanCmds::cmdAttr);
  const TableIndex index = std::is_same_v<Table, Traps> ? TableIndex{3, 0} : TableIndex{snifTypeMirror, 1};
  scene.operation = [&world, made, &batch, index] {
    (made->*write)(batch, index, bothChips);
    return world.asked;
  };
}

template <class Table, U32 appId>
void downloads(Scene& scene) {
  World& world = scene.make<World>();
  Table* const made = table<Table, appId>(scene);
  made->asked = &world.asked;
  scene.operation = [&world, made] {
    const Ptr<SchanAccel::SchanCmds> batch = made->download("", bothChips);
    return said(world.asked, batch->cmds());
  };
}

// What the trap table's own fields come to, with the descriptor's traces.
std::string dropsATrap(World& world, Traps& traps) {
  traps.setTrapToDrop(world.slot.message.data, chipTypeJericho2, 32);
  return world.message();
}
std::string setsATrapThatNobodyOwns(World& world, Traps& traps) {
  traps.setUnOwnedTrapFields(world.slot.message.data, chipTypeJericho2, 32, {flpSaNotFound1, 0});
  return world.message();
}

// Two entries of four bytes, in a chunk of its own or in a local buffer; it calls out as it tells its size.
struct TwoEntries : HwTableBase {
  TwoEntries() : HwTableBase("two", nullptr) {}
  U32 maxEntries() const override { return calledOut(2); }
  U32 entrySize() const override { return calledOut(4); }
};

// The table's image: a chunk whose guards hold, with the first entry all ones, and a local buffer of the
// same.
struct Image {
  Image() {
    const U32 words[][2] = {
        {0, HwTableBase::MAGIC2}, {48, 0xffffffff}, {56, HwTableBase::MAGIC3}, {60, HwTableBase::MAGIC4}};
    for (const auto& [at, word] : words) chunk->write(at, reinterpret_cast<const U8*>(&word), sizeof word);
    HwTableBase::lumbricWriteBoundsCheckIs(true);
  }
  ~Image() { HwTableBase::lumbricWriteBoundsCheckIs(false); }

  // The first word of the first entry in the chunk and in the local buffer.
  std::string firstWords() const {
    U32 word = 0;
    chunk->read(48, reinterpret_cast<U8*>(&word), sizeof word);
    U32 localWord = 0;
    std::memcpy(&localWord, local, sizeof localWord);
    return said(Kiro::hex(word), ' ', Kiro::hex(localWord));
  }

  // Lays out the same image in a chunk of its own, which the table takes in place of the one that ends.
  void copiedInto(HwTableBase& table) {
    const Ptr<Lumbric::LumbricChunk> copy = Lumbric::lumbricChunkFactory(chunk->size());
    std::memcpy(copy->data(), chunk->data(), chunk->size());
    chunk = copy;
    table.lumbricChunkIs(copy);
  }

  Ptr<Lumbric::LumbricChunk> chunk = Lumbric::lumbricChunkFactory(128);
  U8 local[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
};

// A line on the table, whose image lies in the chunk or, `local`, in the local buffer.
template <bool local = false>
std::function<void(Scene&)> onTheImage(std::string (*run)(HwTableBase&)) {
  return [run](Scene& scene) {
    Image& image = scene.make<Image>();
    TwoEntries* const table = scene.hold(Kiro::make<TwoEntries>());
    table->lumbricChunkIs(image.chunk);
    table->lumbricOffsetIs(48);
    if (local) {
      table->useLocalMemIs(true);
      table->localBufIs(Kiro::make<LocalMem>(image.local, U32(sizeof image.local)));
    }
    scene.replacing([&image, table] { image.copiedInto(*table); });
    scene.operation = [&image, table, run] {
      const std::string result = run(*table);
      return said(result, ' ', image.firstWords());
    };
  };
}

// A readiness machine, its coprocessor "a" of chips 1 and 2 told but not yet taken in, or `published`. The
// test holds the machine, its inputs and an agent that watches each output; the outputs, which the result
// reads, are the run's own.
struct Readiness {
  Ptr<CoprocessorStatus> ready = SchanAccel::coprocessorStatusFactory();
  Ptr<ZodoCmdletRequiredStatus> chips = zodoCmdletRequiredStatusFactory();
  CoprocessorReadinessSm* sm = nullptr;
  CoprocessorStatus* coprocessors = nullptr;
  CoprocessorAssociatedInfo* info = nullptr;

  std::string outputs() const {
    return said(ready->coprocessor("a").fapmask(), ' ', chips->fapInfos(), ' ',
                chips->fapmaskForRevision(jericho), ' ', chips->fapmaskForMdbProfile(MdbProfileId(7)));
  }
};
template <bool published>
Readiness& readiness(Scene& scene) {
  Readiness& made = scene.make<Readiness>();
  const auto coprocessors = handedOn(scene, SchanAccel::coprocessorStatusFactory());
  const auto info = handedOn(scene, coprocessorAssociatedInfoFactory());
  const auto sm = coprocessorReadinessSmFactory(coprocessors, info, made.ready, made.chips);
  if (!published) sm->hasNotificationActiveIs(false);
  info->fapInfoIs(FapId(1), {"one", jericho, MdbProfileId(7)});
  info->fapInfoIs(FapId(2), {"two", jericho, MdbProfileId(7)});
  info->coprocessorGenIdIs("a", 5);
  coprocessors->coprocessorIs("a", {Fapmask::of({1, 2}), 5});
  sm->hasNotificationActiveIs(true);
  watch(scene, made.ready, &CoprocessorStatus::coprocessorAttr);
  watch(scene, made.chips, &ZodoCmdletRequiredStatus::fapInfoAttr,
        &ZodoCmdletRequiredStatus::fapmaskForRevisionAttr,
        &ZodoCmdletRequiredStatus::fapmaskForMdbProfileAttr);
  made.sm = scene.hold(sm);
  made.coprocessors = coprocessors.get();
  made.info = info.get();
  return made;
}
template <bool published = false>
std::function<void(Scene&)> onTheReadiness(std::function<void(Readiness&)> run) {
  return [run](Scene& scene) {
    Readiness& made = readiness<published>(scene);
    scene.operation = [&made, run] {
      run(made);
      return made.outputs();
    };
  };
}

// A ring wrapper on a system of two Jericho chips, on the null ring, which mirrors their coprocessors into
// the pretended status. The test holds it, its pairs, and an agent that watches it and each status that it
// writes; those statuses, which the result reads, are the run's own.
struct Ring {
  Sim::System system{{{0, jericho}, {1, jericho}}};
  Ptr<CoprocessorStatus> attached = SchanAccel::coprocessorStatusFactory();
  Ptr<CoprocessorStatus> pretended = SchanAccel::coprocessorStatusFactory();
  CmdRingSmWrapper* wrapper = nullptr;
  SchanAccel::CmdRingConfigStatusPairs* pairs = nullptr;

  std::string outputs() const {
    return said(pretended->coprocessors(), ' ', attached->coprocessors(), ' ',
                pretended->coprocessor("Fap0").genId());
  }
};
// `pretending`: with the null coprocessors attached, the pretended status emptied where it is not `mirrored`.
template <bool pretending, bool mirrored = true>
std::function<void(Scene&)> onTheRing(std::function<void(Ring&)> run,
                                      std::function<void(Ring&)> before = {}) {
  return [run, before](Scene& scene) {
    Ring& ring = scene.make<Ring>();
    const auto pairs = handedOn(scene, SchanAccel::cmdRingConfigStatusPairsFactory());
    const auto wrapper = cmdRingSmWrapperFactory("ring", pairs, ring.system.coprocessors, ring.attached,
                                                 ring.pretended, ring.system.cmdRing, 0, false);
    wrapper->attachNullCoprocessorIs(pretending);
    if (!mirrored) ring.pretended->coprocessorDelAll();
    wrapper->initializedIs(false);
    watch(scene, wrapper, &CmdRingSmWrapper::initializedAttr);
    watch(scene, ring.pretended, &CoprocessorStatus::coprocessorAttr);
    watch(scene, ring.attached, &CoprocessorStatus::coprocessorAttr);
    ring.wrapper = scene.hold(wrapper);
    ring.pairs = pairs.get();
    if (before) before(ring);
    scene.operation = [&ring, run] {
      run(ring);
      return ring.outputs();
    };
  };
}

// A chip's PCI window, which calls out at each access, and tells the test what was written.
struct Window : Fru::PciHamImpl {
  void read32(U32 address, U8* destination) const override {
    PciHamImpl::read32(address, destination);
    callOut();
  }
  void write32(U32 address, U32 value) override {
    if (asked) *asked += said(Kiro::hex(address), '=', Kiro::hex(value));
    PciHamImpl::write32(address, value);
    callOut();
  }
  std::string* asked = nullptr;
};

using Descriptor = Testing::CallingDescriptor;

// A programmer of a window whose register at 0x1000 holds 0xabcd, ready or not, or not yet initialized, with
// an agent watching the programmer and the window. The test holds both; the register is the run's own.
struct Programming {
  World world;
  Descriptor reg;
  PciProgrammer* programmer = nullptr;
};
template <bool ready = true, bool initialized = true>
std::function<void(Scene&)> onTheProgrammer(std::string (*run)(Programming&)) {
  return [run](Scene& scene) {
    Programming& made = scene.make<Programming>();
    const auto window = Kiro::make<Window>();
    window->asked = &made.world.asked;
    window->regIs(0x1000, 0xabcd);
    window->readyIs(ready);
    const auto programmer = pciProgrammerFactory("fap0", jericho2, window);
    if (!initialized) {
      programmer->chipTypeIs(chipTypeUnknown);
      window->terminateOnHardwareRemovalIs(true);
    }
    watch(scene, programmer, &PciProgrammer::chipTypeAttr);
    watch(scene, Ptr<Fru::PciHamImpl>(window), &Fru::PciHamImpl::terminateOnHardwareRemovalAttr,
          &Fru::PciHamImpl::regAttr);
    scene.hold(window);
    made.programmer = scene.hold(programmer);
    scene.operation = [&made, run] { return run(made); };
  };
}
std::string readsTheRegister(Programming& made) {
  made.programmer->readReg32("reg", &made.reg);
  return Kiro::hex(made.reg.words[0]);
}

// A command of chip 0 on a descriptor that the test shares and lets go of, or, for a read, keeps, since the
// response lands in it; the test holds the command and an agent that watches it.
template <class Command>
struct Commanded {
  World world;
  std::shared_ptr<Descriptor> descriptor = std::make_shared<Descriptor>();
  Command* command = nullptr;
};
template <class Command>
std::function<void(Scene&)> onACommand(std::string (*run)(Commanded<Command>&)) {
  return [run](Scene& scene) {
    auto& made = scene.make<Commanded<Command>>();
    const auto command = Kiro::make<Command>(FapId(0), jericho2, SchanInfo{0, 5, 0}, made.descriptor);
    if constexpr (std::is_same_v<Command, SchanFapReadCmd>) {
      command->successIs(true);
      watch(scene, command, &SchanFapReadCmd::successAttr);
    } else {
      scene.alsoLetGo([&made] { made.descriptor = nullptr; });
    }
    made.command = scene.hold(command);
    scene.operation = [&made, run] { return run(made); };
  };
}
template <class Command>
std::string fillsTheMessage(Commanded<Command>& made) {
  made.command->fillCmdIntoBuf(reinterpret_cast<U8*>(&made.world.slot.message));
  return made.world.message();
}
template <class Command>
std::string fillsTheMessageByScript(Commanded<Command>& made) {
  made.command->fillCmdIntoBuf_py(U64(std::uintptr_t(&made.world.slot.message)));
  return made.world.message();
}
template <class Command>
std::string fillsItsSlot(Commanded<Command>& made) {
  return made.world.slots(made.command->fillCmdletsIntoBuf(made.world.buf));
}
template <class Command>
std::string measuresTheCommand(Commanded<Command>& made) {
  return said(made.command->metadata());
}
template <class Command>
std::string countsWordsWritten(Commanded<Command>& made) {
  return said(made.command->dwc_write());
}
template <class Command>
std::string countsWordsRead(Commanded<Command>& made) {
  return said(made.command->dwc_read());
}
// A response of the register's: a good one of 0x5678, or none.
std::string readsTheResponse(Commanded<SchanFapReadCmd>& made, bool good, bool byScript) {
  SchanAccel::SchanResponse& response =
      *reinterpret_cast<SchanAccel::SchanResponse*>(&made.world.slot.message);
  response.header.set(SchanAccel::SchanHeader{SchanAccel::readAckOpcode(false), 0, 0, 4}.encode());
  response.data[0] = 0x78;
  response.data[1] = 0x56;
  U8* const buf = good ? reinterpret_cast<U8*>(&response) : nullptr;
  byScript ? made.command->readRespFromBuf_py(U64(std::uintptr_t(buf))) : made.command->readRespFromBuf(buf);
  return Kiro::hex(made.descriptor->words[0]);
}

const Testing::Line lines[] = {
    // The cmdlets' bases, on the agent's hooks.
    {"a cmdlet's fillCmdletsIntoBuf", on<Marked>(marked, fills<Marked>)},
    {"a cmdlet's fillCmdletsIntoBuf_py", on<Marked>(marked, fillsByScript<Marked>)},
    {"a cmdlet's fillCmdlet", on<Marked>(marked, fillsASlot<Marked>)},
    {"a cmdlet's fillSchanCmdlet_py", on<Marked>(marked, fillsAMessageByScript)},
    {"a cmdlet's metadata", on<Marked>(marked, measures<Marked>)},
    {"a cmdlet's isFapRevInteresting", on<Marked>(marked, asksTheRevisions<Marked>)},
    {"a published cmdlet's fillCmdletsIntoBuf",
     on<MarkedByRevision>(markedByRevision, fills<MarkedByRevision>)},
    {"a published cmdlet's fillCmdletsIntoBuf_py",
     on<MarkedByRevision>(markedByRevision, fillsByScript<MarkedByRevision>)},
    {"a published cmdlet's fillCmdlet", on<MarkedByRevision>(markedByRevision, fillsASlot<MarkedByRevision>)},
    {"a published cmdlet's fillSchanCmdlet_py",
     on<MarkedByRevision>(markedByRevision, fillsAMessageByRevisionByScript)},
    {"a published cmdlet's metadata", on<MarkedByRevision>(markedByRevision, measures<MarkedByRevision>)},
    {"a published cmdlet's isFapRevInteresting",
     on<MarkedByRevision>(markedByRevision, asksTheRevisions<MarkedByRevision>)},
    {"a cached cmdlet's createCacheCmds", on<Rendered>(rendered<true, false>,
                                                       [](World&, Rendered& cmdlet) {
                                                         cmdlet.createCacheCmds();
                                                         return std::string();
                                                       })},
    {"a cached cmdlet's fillCmdletsIntoBuf", on<Rendered>(rendered<false, true>, fills<Rendered>)},
    {"a cached cmdlet's fillCmdlet", on<Rendered>(rendered<false, true>, fillsASlot<Rendered>)},
    {"a cached cmdlet's fillCachedSchanCmdlet_py",
     on<Rendered>(rendered<false, false>,
                  [](World& world, Rendered& cmdlet) {
                    cmdlet.fillCachedSchanCmdlet_py(world.slotAddress(), chipTypeJericho2, 1);
                    return world.message();
                  })},
    {"a cached buffer's doCleanup",
     on<CachedCmdBuf>([](Scene& scene) { return scene.hold(Kiro::make<CachedCmdBuf>(2)); },
                      [](World&, CachedCmdBuf& cached) {
                        cached.doCleanup();
                        return std::string();
                      })},
    {"a cached buffer's handleInitialized",
     on<CachedCmdBuf>([](Scene& scene) { return scene.hold(Kiro::make<CachedCmdBuf>(2)); },
                      [](World&, CachedCmdBuf& cached) {
                        cached.handleInitialized();
                        return std::string();
                      })},

    // The trap table, of the application that owns trap 3 and downloads every trap that nobody owns.
    {"the trap table's handleInitialized", on<Traps>(watchedTable<Traps, 14>, initializes<Traps>)},
    {"the trap table's setTrapToDrop", on<Traps>(table<Traps, 14>, dropsATrap)},
    {"the trap table's setUnOwnedTrapFields", on<Traps>(table<Traps, 14>, setsATrapThatNobodyOwns)},
    {"the trap cmdlet's fillCmdletsIntoBuf",
     on<ZodoSchanCmdlet>(cmdletOf<Traps, 14, 3, 0>, fills<ZodoSchanCmdlet>)},
    {"the trap cmdlet's fillCmdletsIntoBuf, of a trap that nobody owns",
     on<ZodoSchanCmdlet>(cmdletOf<Traps, 14, 100, 0>, fills<ZodoSchanCmdlet>)},
    {"the trap cmdlet's fillCmdletsIntoBuf, of an agent's class",
     on<ZodoSchanCmdlet>(
         [](Scene& scene) -> ZodoSchanCmdlet* {
           struct AgentTrap : TrapSchanCmdlet {
             using TrapSchanCmdlet::TrapSchanCmdlet;
           };
           Traps* const traps = table<Traps, 14>(scene);
           return scene.hold(Kiro::make<AgentTrap>(bothChips, traps->zodoStatus(), TableIndex{3, 0}, traps));
         },
         fills<ZodoSchanCmdlet>)},
    {"the trap cmdlet's fillSchanCmdlet", on<ZodoSchanCmdlet>(cmdletOf<Traps, 14, 3, 0>, fillsAMessage)},
    {"the trap cmdlet's fillSchanCmdlet, of a trap that nobody owns",
     on<ZodoSchanCmdlet>(cmdletOf<Traps, 14, 100, 0>, fillsAMessage)},
    {"the trap cmdlet's fillSchanCmdlet_py",
     on<ZodoSchanCmdlet>(cmdletOf<Traps, 14, 3, 0>, fillsAMessageByScript)},
    {"the trap cmdlet's fillCmdlet",
     on<ZodoSchanCmdlet>(cmdletOf<Traps, 14, 3, 0>, fillsASlot<ZodoSchanCmdlet>)},
    {"the trap cmdlet's zodo_dwc_write", on<ZodoSchanCmdlet>(cmdletOf<Traps, 14, 3, 0>, countsWords),
     entryWidth},
    {"the trap cmdlet's metadata", on<ZodoSchanCmdlet>(cmdletOf<Traps, 14, 3, 0>, measures<ZodoSchanCmdlet>)},
    {"writeCmds", writesABatch<Traps, 14, false, &ZodoSharedHwTable::writeCmds>},
    {"writeCmds of a divergent table", writesABatch<Traps, 14, true, &ZodoSharedHwTable::writeCmds>},
    {"enqueueCmdsToBatch", writesABatch<Traps, 14, false, &ZodoSharedHwTable::enqueueCmdsToBatch>},
    {"enqueueCmdsToBatch of a divergent table",
     writesABatch<Traps, 14, true, &ZodoSharedHwTable::enqueueCmdsToBatch>},
    {"download", downloads<Traps, 5>},

    // The other shared tables and their cmdlets.
    {"the egress trap table's handleInitialized",
     on<EgrTraps>(watchedTable<EgrTraps, 1>, initializes<EgrTraps>)},
    {"the egress trap cmdlet's fillCmdletsIntoBuf",
     on<ZodoSchanCmdlet>(cmdletOf<EgrTraps, 1, 3, 0>, fills<ZodoSchanCmdlet>)},
    {"the egress trap cmdlet's fillSchanCmdlet",
     on<ZodoSchanCmdlet>(cmdletOf<EgrTraps, 1, 3, 0>, fillsAMessage)},
    {"the egress trap cmdlet's fillSchanCmdlet_py",
     on<ZodoSchanCmdlet>(cmdletOf<EgrTraps, 1, 4, 0>, fillsAMessageByScript)},
    {"the egress trap cmdlet's zodo_dwc_write", on<ZodoSchanCmdlet>(cmdletOf<EgrTraps, 1, 3, 0>, countsWords),
     entryWidth},
    {"the sniff action table's handleInitialized",
     on<SnifActions>(watchedTable<SnifActions, 5>, initializes<SnifActions>)},
    {"the sniff action table's createCmdlet",
     on<SnifActions>(table<SnifActions, 5>, createsACmdlet<SnifActions>)},
    {"the sniff action cmdlet's fillCmdletsIntoBuf",
     on<ZodoSchanCmdlet>(cmdletOf<SnifActions, 5, snifTypeMirror, 1>, fills<ZodoSchanCmdlet>)},
    {"the sniff action cmdlet's fillSchanCmdlet",
     on<ZodoSchanCmdlet>(cmdletOf<SnifActions, 5, snifTypeMirror, 1>, fillsAMessage)},
    {"the sniff action cmdlet's fillSchanCmdlet_py",
     on<ZodoSchanCmdlet>(cmdletOf<SnifActions, 5, snifTypeMirror, 1>, fillsAMessageByScript)},
    {"the sniff action cmdlet's zodo_dwc_write",
     on<ZodoSchanCmdlet>(cmdletOf<SnifActions, 5, snifTypeMirror, 1>, countsWords)},
    {"the sniff header table's handleInitialized",
     on<SnifHeaders>(watchedTable<SnifHeaders, 5>, initializes<SnifHeaders>)},
    {"the sniff header table's createCmdletForVariant",
     on<SnifHeaders>(table<SnifHeaders, 5>, createsACmdletForAVariant<SnifHeaders>)},
    {"the sniff header table's writeCmds",
     writesABatch<SnifHeaders, 5, false, &ZodoSharedHwTable::writeCmds>},
    {"the sniff header table's download", downloads<SnifHeaders, 11>},
    {"the sniff header cmdlet's handleInitialized",
     on<ZodoSchanCmdlet>(cmdletOf<SnifHeaders, 5, snifTypeMirror, 1, 1>,
                         [](World&, ZodoSchanCmdlet& cmdlet) {
                           auto& headers = static_cast<SnifSysHeaderInfoSchanCmdlet&>(cmdlet);
                           headers.handleInitialized();
                           return std::string();
                         })},
    {"the sniff header cmdlet's fillCmdletsIntoBuf",
     on<ZodoSchanCmdlet>(cmdletOf<SnifHeaders, 5, snifTypeMirror, 1, 1>, fills<ZodoSchanCmdlet>)},
    {"the sniff header cmdlet's fillSchanCmdlet",
     on<ZodoSchanCmdlet>(cmdletOf<SnifHeaders, 5, snifTypeMirror, 1, 1>, fillsAMessage)},
    {"the sniff header cmdlet's fillSchanCmdlet_py",
     on<ZodoSchanCmdlet>(cmdletOf<SnifHeaders, 5, snifTypeMirror, 1, 1>, fillsAMessageByScript)},
    {"the sniff header cmdlet's zodo_dwc_write",
     on<ZodoSchanCmdlet>(cmdletOf<SnifHeaders, 5, snifTypeMirror, 1, 1>, countsWords)},
    {"the snoop table's handleInitialized", on<Snoops>(watchedTable<Snoops, 11>, initializes<Snoops>)},
    {"the snoop table's createCmdlet", on<Snoops>(table<Snoops, 11>, createsACmdlet<Snoops>)},
    {"the snoop cmdlet's fillCmdletsIntoBuf",
     on<ZodoSchanCmdlet>(cmdletOf<Snoops, 11, 2, 0>, fills<ZodoSchanCmdlet>)},
    {"the snoop cmdlet's fillSchanCmdlet", on<ZodoSchanCmdlet>(cmdletOf<Snoops, 11, 2, 0>, fillsAMessage)},
    {"the snoop cmdlet's fillSchanCmdlet_py",
     on<ZodoSchanCmdlet>(cmdletOf<Snoops, 11, 2, 0>, fillsAMessageByScript)},
    {"the snoop cmdlet's zodo_dwc_write", on<ZodoSchanCmdlet>(cmdletOf<Snoops, 11, 2, 0>, countsWords)},
    {"the QoS map table's handleInitialized", on<QosMaps>(watchedTable<QosMaps, 11>, initializes<QosMaps>)},
    {"the QoS map table's createCmdlet", on<QosMaps>(table<QosMaps, 11>, createsACmdlet<QosMaps>)},
    {"the QoS map cmdlet's fillCmdletsIntoBuf",
     on<ZodoSchanCmdlet>(cmdletOf<QosMaps, 11, 1, 0>, fills<ZodoSchanCmdlet>)},
    {"the QoS map cmdlet's fillSchanCmdlet", on<ZodoSchanCmdlet>(cmdletOf<QosMaps, 11, 1, 0>, fillsAMessage)},
    {"the QoS map cmdlet's fillSchanCmdlet_py",
     on<ZodoSchanCmdlet>(cmdletOf<QosMaps, 11, 1, 0>, fillsAMessageByScript)},
    {"the QoS map cmdlet's zodo_dwc_write", on<ZodoSchanCmdlet>(cmdletOf<QosMaps, 11, 1, 0>, countsWords)},
    {"manageOwnProfiles", on<SnifActions>(watchedTable<SnifActions, 11>,
                                          [](World&, SnifActions& table) {
                                            manageOwnProfiles(table, snifActionOwnershipRanges);
                                            return std::string();
                                          })},

    // A table's image.
    {"a table image's size", onTheImage([](HwTableBase& table) { return said(table.size()); })},
    {"a table image's doSanityCheck", onTheImage([](HwTableBase& table) {
       table.doSanityCheck();
       return std::string("checked");
     })},
    {"a table image's clearShadow", onTheImage([](HwTableBase& table) {
       table.clearShadow();
       return std::string();
     })},
    {"a table image's doWriteLumbric", onTheImage([](HwTableBase& table) {
       U8 bytes[] = {1, 2, 3, 4};
       table.doWriteLumbric(0, bytes, sizeof bytes);
       return std::string();
     })},
    {"a table image's doWriteLumbric64", onTheImage([](HwTableBase& table) {
       table.doWriteLumbric64(0, 0x1234);
       return std::string();
     })},
    {"a table image's doWriteLumbric32, in a local buffer", onTheImage<true>([](HwTableBase& table) {
       table.doWriteLumbric32(0, 0x1234);
       return std::string();
     })},
    {"a table image's doWriteLumbric16, in a local buffer", onTheImage<true>([](HwTableBase& table) {
       table.doWriteLumbric16(0, 0x1234);
       return std::string();
     })},
    {"a table image's doReadLumbric, from a local buffer", onTheImage<true>([](HwTableBase& table) {
       U8 bytes[4] = {};
       table.doReadLumbric(0, bytes, sizeof bytes);
       return said(Kiro::hex(bytes[3]));
     })},
    {"a table image's doReadLumbric64, from a local buffer",
     onTheImage<true>([](HwTableBase& table) { return said(Kiro::hex(table.doReadLumbric64(0))); })},
    {"a table image's doReadLumbric32, from a local buffer",
     onTheImage<true>([](HwTableBase& table) { return said(Kiro::hex(table.doReadLumbric32(0))); })},
    {"a table image's doReadLumbric16, from a local buffer",
     onTheImage<true>([](HwTableBase& table) { return said(Kiro::hex(table.doReadLumbric16(0))); })},

    // The readiness machine, called directly and through its inputs.
    {"the readiness machine's handleInitialized",
     onTheReadiness([](Readiness& made) { made.sm->handleInitialized(); })},
    {"the readiness machine's handleCoprocessor of all",
     onTheReadiness([](Readiness& made) { made.sm->handleCoprocessor(); })},
    {"the readiness machine's handleCoprocessor",
     onTheReadiness([](Readiness& made) { made.sm->handleCoprocessor("a"); })},
    {"the readiness machine's handleCoprocessorAssociatedInfo of all",
     onTheReadiness([](Readiness& made) { made.sm->handleCoprocessorAssociatedInfo(); })},
    {"the readiness machine's handleCoprocessorAssociatedInfo",
     onTheReadiness([](Readiness& made) { made.sm->handleCoprocessorAssociatedInfo("a"); })},
    {"the readiness machine's updateOutputStatus",
     onTheReadiness([](Readiness& made) { made.sm->updateOutputStatus("a", true); })},
    {"the readiness machine's updateOutputStatus, withdrawing",
     onTheReadiness<true>([](Readiness& made) { made.sm->updateOutputStatus("a", false); })},
    {"the readiness machine, as a coprocessor restarts", onTheReadiness<true>([](Readiness& made) {
       made.coprocessors->coprocessorIs("a", {Fapmask::of({1}), 6});
     })},
    {"the readiness machine, as the associated information follows",
     onTheReadiness<true>([](Readiness& made) { made.info->coprocessorGenIdIs("a", 6); })},

    // The ring wrapper, called directly and through its input.
    {"the ring wrapper's handleInitialized",
     onTheRing<true, false>([](Ring& ring) { ring.wrapper->handleInitialized(); })},
    {"the ring wrapper's handleNullCoprocessor",
     onTheRing<true, false>([](Ring& ring) { ring.wrapper->handleNullCoprocessor(); })},
    {"the ring wrapper's handleCoprocessor",
     onTheRing<true, false>([](Ring& ring) { ring.wrapper->handleCoprocessor("Fap0"); })},
    {"the ring wrapper's attachNullCoprocessorIs",
     onTheRing<false>([](Ring& ring) { ring.wrapper->attachNullCoprocessorIs(true); })},
    {"the ring wrapper's accessHardwareIs",
     onTheRing<true>([](Ring& ring) { ring.wrapper->accessHardwareIs(true); })},
    {"the ring wrapper's handleAccessHardware",
     onTheRing<true>([](Ring& ring) { ring.wrapper->handleAccessHardware(); },
                     [](Ring& ring) {
                       ring.wrapper->accessHardwareIs(true);
                       ring.wrapper->nullCmdRingSmIs("again", ring.pairs);
                       ring.wrapper->attachNullCoprocessorIs(true);
                     })},
    {"the ring wrapper's cmdRingSmIs", onTheRing<true>([](Ring& ring) {
       const auto clock = Kiro::activityManager()->clock();
       ring.wrapper->cmdRingSmIs("real", ring.pairs, ring.system.coprocessors, ring.attached,
                                 ring.system.cmdRing, clock, clock, 1);
     })},
    {"the ring wrapper's nullCmdRingSmIs",
     onTheRing<true>([](Ring& ring) { ring.wrapper->nullCmdRingSmIs("other", ring.pairs); }), ringMachines},
    {"the ring wrapper's nullCmdRingSmDel",
     onTheRing<true>([](Ring& ring) { ring.wrapper->nullCmdRingSmDel(); }), ringMachines},
    {"the ring wrapper's cmdRingSmDel",
     onTheRing<true>([](Ring& ring) { ring.wrapper->cmdRingSmDel(); },
                     [](Ring& ring) { ring.wrapper->accessHardwareIs(true); }),
     ringMachines},
    {"the ring wrapper's hasNotificationActiveIs",
     onTheRing<true>([](Ring& ring) { ring.wrapper->hasNotificationActiveIs(false); }), ringMachines},
    {"the ring wrapper's doCleanup", onTheRing<true>([](Ring& ring) { ring.wrapper->doCleanup(); }),
     ringMachines},
    {"the ring wrapper, as a coprocessor restarts", onTheRing<true>([](Ring& ring) {
       ring.system.coprocessors->coprocessorIs("Fap0", {Fapmask::of({0}), 77});
     })},

    // The PCI programmer.
    {"the PCI programmer's handleInitialized", onTheProgrammer<true, false>([](Programming& made) {
       made.programmer->handleInitialized();
       return std::string();
     })},
    {"the PCI programmer's hardwareReady",
     onTheProgrammer([](Programming& made) { return said(made.programmer->hardwareReady()); })},
    {"the PCI programmer's readReg32", onTheProgrammer(readsTheRegister)},
    {"the PCI programmer's readReg32, while the hardware is not ready",
     onTheProgrammer<false>(readsTheRegister)},
    {"the PCI programmer's writeReg32", onTheProgrammer([](Programming& made) {
       made.programmer->writeReg32("reg", made.reg);
       return made.world.asked;
     })},
    {"the PCI programmer's writeReg32 by name", onTheProgrammer([](Programming& made) {
       made.programmer->writeByPointer<&PciProgrammer::writeReg32>("reg", &made.reg);
       return made.world.asked;
     })},

    // The commands of one chip.
    {"the read command's fillCmdIntoBuf", onACommand<SchanFapReadCmd>(fillsTheMessage<SchanFapReadCmd>)},
    {"the read command's fillCmdIntoBuf_py",
     onACommand<SchanFapReadCmd>(fillsTheMessageByScript<SchanFapReadCmd>)},
    {"the read command's fillCmdletsIntoBuf", onACommand<SchanFapReadCmd>(fillsItsSlot<SchanFapReadCmd>)},
    {"the read command's metadata", onACommand<SchanFapReadCmd>(measuresTheCommand<SchanFapReadCmd>)},
    {"the read command's dwc_read", onACommand<SchanFapReadCmd>(countsWordsRead<SchanFapReadCmd>)},
    {"the read command's readRespFromBuf", onACommand<SchanFapReadCmd>([](Commanded<SchanFapReadCmd>& made) {
       return readsTheResponse(made, true, false);
     })},
    {"the read command's readRespFromBuf, of no response",
     onACommand<SchanFapReadCmd>(
         [](Commanded<SchanFapReadCmd>& made) { return readsTheResponse(made, false, false); })},
    {"the read command's readRespFromBuf_py",
     onACommand<SchanFapReadCmd>(
         [](Commanded<SchanFapReadCmd>& made) { return readsTheResponse(made, true, true); })},
    {"the write command's fillCmdIntoBuf", onACommand<SchanFapWriteCmd>(fillsTheMessage<SchanFapWriteCmd>)},
    {"the write command's fillCmdIntoBuf_py",
     onACommand<SchanFapWriteCmd>(fillsTheMessageByScript<SchanFapWriteCmd>)},
    {"the write command's fillCmdletsIntoBuf", onACommand<SchanFapWriteCmd>(fillsItsSlot<SchanFapWriteCmd>)},
    {"the write command's metadata", onACommand<SchanFapWriteCmd>(measuresTheCommand<SchanFapWriteCmd>)},
    {"the write command's dwc_write", onACommand<SchanFapWriteCmd>(countsWordsWritten<SchanFapWriteCmd>)},
};

TESTING_SWEEP(Schan, lines);

}  // namespace
}  // namespace Hardware::Zodo
