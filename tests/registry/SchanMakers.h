// Makers of the S-channel types, for the registry's sweep: shared tables and their cmdlets on two chips of
// different revisions, commands of one chip on a descriptor, and the rings on a system of two chips. Each
// object is made by name where the registry can make it, and watched by an agent where a change of it is
// what an agent hears of. The sweep gives its own Maker and Arrange, and each step takes its Fresh.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brontel/schan/SchanCmdRingSmWrapper.h"
#include "brontel/schan/SchanFapCmds.h"
#include "brontel/schan/ZodoSchanAccel.h"
#include "brontel/schan/tables/ZodoSharedHwTable.h"
#include "brontel/schan/tables/ZodoSnifHwTableTypes.h"
#include "platform/chip/SystemDescription.h"
#include "platform/kiro/Type.h"
#include "platform/schanaccel/CmdRing.h"
#include "platform/schanaccel/CmdRingSm.h"
#include "platform/schanaccel/CoprocessorStatus.h"
#include "platform/schanaccel/SchanCmds.h"
#include "schan/CallingDescriptor.h"
#include "sim/System.h"
#include "support/SweepWatcher.h"

namespace SchanMakers {

using Hardware::Zodo::TableIndex;
using Kiro::Any;
using Kiro::Arguments;
using SchanAccel::Fapmask;

inline const Fapmask bothChips = Fapmask::of({0, 1});

// What a call by name writes into and reads from: a message, a buffer of them and an entry's bytes. The
// scene keeps it, so that it outlives whatever is let go of.
struct Scratch {
  SchanAccel::SchanCmdletBuf slot{};
  SchanAccel::SchanCmdBuf buf{};
  U8 bytes[256] = {};

  U64 address() { return U64(std::uintptr_t(&slot)); }
};

constexpr const char* agentsHook =
    "a hook that an agent's class gives, in whose place this class stops the process";
constexpr const char* fillsByHook =
    "fills the message by a hook that an agent's class gives, in whose place this class stops the process";
constexpr const char* cachesByHook =
    "counts and fills its messages by hooks that an agent's class gives, in whose place this class stops the "
    "process";
constexpr const char* cmdletsByHook =
    "makes its cmdlets by a hook that a derived table gives, in whose place this class stops the process";
constexpr const char* unmanaged =
    "stops the process on an entry that it does not manage, and this class manages none";
constexpr const char* oneVariant = "a table of one variant has no cmdlet of a variant, and stops the process";
constexpr const char* ofVariants =
    "a table of variants makes only cmdlets of a variant, and stops the process";
constexpr const char* keptBatch =
    "fills a batch that a call by name keeps for the whole run, whose cmdlets hold the table, so that "
    "letting "
    "go cannot end the table";
constexpr const char* fillsAgain =
    "takes its bytes once, as it is made; a second call is a caller's error, which stops the process";

// Why an operation calls nothing out, where the object is of the registry's own class.
constexpr const char* zeros = "zeros the message, as the base of a command does";
constexpr const char* noResponse = "reads nothing back, and leaves the response alone";
constexpr const char* ownValues = "fills one message from the command's own values";
constexpr const char* sameVersion = "sets the header version that it was made with, which changes nothing";
constexpr const char* wordCount = "counts the words of a message of the chip type, from constants";
constexpr const char* revisionList = "looks the revision up in the cmdlet's own list";
constexpr const char* headerVersion = "looks up the header version of the chip type";
constexpr const char* defaultInstance = "a hook's default, which is a constant";
constexpr const char* tableBuffer = "allocates a chunk of the table's size, which notifies nothing";
constexpr const char* emptyTableHook = "a hook of a table that this class leaves empty";
constexpr const char* noAudit = "an audit that this class leaves to a derived table, and gives null";
constexpr const char* newCmdlet = "makes a cmdlet of the entry, which nothing watches yet";
constexpr const char* emptyBatch = "gives an empty batch";
constexpr const char* freesBytes = "frees its copy of the bytes";
constexpr const char* ownBytes = "writes the message from its own address and copy of the bytes";

using Reasons = std::map<std::string, const char*, std::less<>>;

// Of what every command and cmdlet has from the base of commands.
inline Reasons commandBase(Reasons more = {}) {
  more.insert({{"fillCmdIntoBuf", zeros},
               {"fillCmdIntoBuf_py", zeros},
               {"readRespFromBuf", noResponse},
               {"readRespFromBuf_py", noResponse}});
  return more;
}
inline Reasons cmdletReads(Reasons more = {}) {
  more.insert(
      {{"zodo_dwc_read", wordCount}, {"isFapRevInteresting", revisionList}, {"schanCmdHver", headerVersion}});
  return commandBase(std::move(more));
}
// Of what every table has from the base of tables.
inline Reasons tableBase(Reasons more = {}) {
  more.insert({{"allocateBuf", tableBuffer},
               {"processWriteCmd", emptyTableHook},
               {"doSanityCheck", emptyTableHook},
               {"readCmdsForAudit", noAudit},
               {"doAudit", noAudit}});
  return more;
}

// The arguments of an operation: the samples, but for what a call by name needs to reach the object's
// work, which the line's state gives. A plain byte or message pointer points into the scratch, a script's
// address (the first number of an operation of a script's) is the scratch's, a chip type is Jericho2's, a
// chip mask names both chips, a table's index is one that the line's table owns and, where given, a number
// is the length of an entry.
template <class Arrange>
Arrange onScratch(const char* name, TableIndex index, std::optional<U32> length = std::nullopt) {
  return [name, index, length](auto& fresh, const Any& object) {
    Scratch& scratch = fresh.scene().template make<Scratch>();
    const Kiro::PtrInterface& target = *object.common().pointer;
    for (const Kiro::Type* type = Kiro::Type::nearest(typeid(target)); type; type = type->base()) {
      for (const Kiro::Operation& operation : type->operations()) {
        if (operation.name != name) continue;
        Arguments arguments;
        bool address = std::string_view(name).ends_with("_py");
        for (const Kiro::ValueType* parameter : operation.parameters) {
          const auto& id = parameter->id;
          if (id == typeid(U8*)) {
            arguments.push_back(Any(static_cast<U8*>(scratch.bytes)));
          } else if (id == typeid(SchanAccel::SchanCmdletBuf*)) {
            arguments.push_back(Any(&scratch.slot));
          } else if (id == typeid(SchanAccel::SchanCmdBuf)) {
            arguments.push_back(Any(scratch.buf));
          } else if (id == typeid(U64) && address) {
            arguments.push_back(Any(scratch.address()));
            address = false;
          } else if (id == typeid(U32) && length) {
            arguments.push_back(Any(*length));
          } else if (id == typeid(Hardware::ChipType)) {
            arguments.push_back(Any(Hardware::chipTypeJericho2));
          } else if (id == typeid(Fapmask)) {
            arguments.push_back(Any(bothChips));
          } else if (id == typeid(TableIndex)) {
            arguments.push_back(Any(index));
          } else {
            arguments.push_back(fresh.of(*parameter).value());
          }
        }
        return arguments;
      }
    }
    throw Kiro::Exception(Kiro::concat("no operation ", name));
  };
}

// The same arrangement for every operation of the type and its bases.
template <class Arrange>
std::map<std::string, Arrange, std::less<>> allOnScratch(const char* name, TableIndex index = {}) {
  std::map<std::string, Arrange, std::less<>> arrange;
  for (const Kiro::Type* type = &Kiro::Type::named(name); type; type = type->base()) {
    for (const Kiro::Operation& operation : type->operations()) {
      const char* const each = operation.name.c_str();
      if (!arrange.contains(each)) arrange.emplace(each, onScratch<Arrange>(each, index));
    }
  }
  return arrange;
}

// The chips that the tables and the cmdlets write to.
inline Kiro::Ptr<Hardware::Zodo::Status> tableChips() {
  return Hardware::Zodo::describeSystem({{0, Hardware::Zodo::FapRevision::fapRevJericho2()},
                                         {1, Hardware::Zodo::FapRevision::fapRevJericho2c()}});
}

// A shared table of the application, on the table chips, made by name and watched by an agent.
inline Any sharedTable(Testing::Scene& scene, const char* name, U32 appId) {
  using Hardware::Zodo::ZodoSharedHwTable;
  Any object = Kiro::Type::named(name).construct({Kiro::String("table"), Hardware::Zodo::AppId(appId),
                                                  Kiro::Ptr<const Hardware::Zodo::Status>(tableChips())});
  Testing::watchInSweep(scene, object.as<Kiro::Ptr<ZodoSharedHwTable>>(),
                        &ZodoSharedHwTable::managedIndexAttr, &ZodoSharedHwTable::unmanagedIndexAttr,
                        &ZodoSharedHwTable::divergentAttr);
  return object;
}

// A table's maker, of an application that owns `index`. For handleInitialized the table gives up its own
// entries and the first two that nobody owns, so that it takes them again.
template <class Maker>
Maker table(const char* name, U32 appId, TableIndex index, Reasons quiet = {}, Reasons unswept = {}) {
  using Arrange = typename decltype(Maker::arrange)::mapped_type;
  unswept.insert({{"writeCmds", keptBatch}, {"enqueueCmdsToBatch", keptBatch}});
  Maker maker{[name, appId](auto& fresh) { return sharedTable(fresh.scene(), name, appId); },
              allOnScratch<Arrange>(name, index), tableBase(std::move(quiet)), std::move(unswept)};
  // A trap's entry, of the length of the trap table's.
  for (const char* each : {"setTrapToDrop", "setUnOwnedTrapFields"}) {
    if (maker.arrange.contains(each)) maker.arrange[each] = onScratch<Arrange>(each, index, 32);
  }
  maker.arrange["handleInitialized"] = [](auto&, const Any& object) {
    const auto table = object.as<Kiro::Ptr<Hardware::Zodo::ZodoSharedHwTable>>();
    table->managedIndexDelAll();
    table->unmanagedIndexDel({0, 0});
    table->unmanagedIndexDel({1, 0});
    return Arguments();
  };
  return maker;
}

// A cmdlet of the table's entry `index` on both chips, made by name with its table, of `variant` where the
// table has variants; an agent watches its cores.
template <class Maker>
Maker tableCmdlet(const char* name, const char* tableName, U32 appId, TableIndex index,
                  std::optional<U8> variant = std::nullopt, Reasons quiet = {}) {
  using Arrange = typename decltype(Maker::arrange)::mapped_type;
  return {[name, tableName, appId, index, variant](auto& fresh) {
            const Any table = sharedTable(fresh.scene(), tableName, appId);
            Arguments arguments{Any(bothChips), Kiro::get(table, "zodoStatus"), Any(index), table};
            if (variant) arguments.push_back(Any(*variant));
            Any cmdlet = Kiro::Type::named(name).construct(std::move(arguments));
            Testing::watchInSweep(fresh.scene(), cmdlet.as<Kiro::Ptr<Hardware::Zodo::ZodoSchanCmdlet>>(),
                                  &Hardware::Zodo::ZodoSchanCmdlet::coreInfoAttr);
            return cmdlet;
          },
          allOnScratch<Arrange>(name, index),
          cmdletReads(std::move(quiet)),
          {{"fillSchanCmdlet", fillsByHook},
           {"fillCmdlet", fillsByHook},
           {"fillSchanCmdlet_py", fillsByHook},
           {"fillCmdletsIntoBuf", fillsByHook},
           {"fillCmdletsIntoBuf_py", fillsByHook}}};
}

// A generic cmdlet by name of every core of both chips of two revisions, `cached` where it keeps its
// messages; an agent watches its cores.
template <class Maker>
Maker cmdlet(const char* name, bool cached, Reasons unswept) {
  using Arrange = typename decltype(Maker::arrange)::mapped_type;
  return {[name, cached](auto& fresh) {
            using namespace Hardware::Zodo;
            Arguments arguments{Any(bothChips),
                                Kiro::Ptr<const Status>(describeSystem({{0, FapRevision::fapRevJericho2()},
                                                                        {1, FapRevision::fapRevJericho()}}))};
            if (cached) arguments.push_back(Any(coreInfoAllCores_));
            Any made = Kiro::Type::named(name).construct(std::move(arguments));
            made.as<Kiro::Ptr<ZodoSchanCmdlet>>()->coreInfoIs(coreInfoAllCores_);
            Testing::watchInSweep(fresh.scene(), made.as<Kiro::Ptr<ZodoSchanCmdlet>>(),
                                  &ZodoSchanCmdlet::coreInfoAttr);
            return made;
          },
          allOnScratch<Arrange>(name), cmdletReads({{"zodo_dwc_write", wordCount}}), std::move(unswept)};
}

// A generic cmdlet by name of the chips that a readiness has published for each of two revisions.
template <class Maker>
Maker publishedCmdlet(const char* name) {
  using Arrange = typename decltype(Maker::arrange)::mapped_type;
  return {[name](auto&) {
            using namespace Hardware::Zodo;
            const auto ready = zodoCmdletRequiredStatusFactory();
            ready->fapmaskForRevisionIs(FapRevision::fapRevJericho2(), Fapmask::of({0}));
            ready->fapmaskForRevisionIs(FapRevision::fapRevJericho(), Fapmask::of({1}));
            return Kiro::Type::named(name).construct(
                {Any(bothChips), Kiro::Ptr<const ZodoCmdletRequiredStatus>(ready)});
          },
          allOnScratch<Arrange>(name),
          cmdletReads({{"zodo_dwc_write", wordCount},
                       {"startInstance", defaultInstance},
                       {"endInstance", defaultInstance}}),
          {{"fillSchanCmdlet", agentsHook},
           {"fillCmdlet", fillsByHook},
           {"fillSchanCmdlet_py", fillsByHook},
           {"fillCmdletsIntoBuf", fillsByHook},
           {"fillCmdletsIntoBuf_py", fillsByHook}}};
}

// A command of chip 0 of Jericho2, made by name: on the agent's descriptor, which the scene keeps since a
// read's response lands in it, or, `raw`, on the scratch's bytes. An agent watches a read's success.
template <class Maker>
Maker command(const char* name, bool descriptor, bool raw, Reasons quiet, Reasons unswept = {}) {
  using Arrange = typename decltype(Maker::arrange)::mapped_type;
  return {[name, descriptor, raw](auto& fresh) {
            using namespace Hardware::Zodo;
            Arguments arguments{Any(FapId(0)), Any(FapRevision::fapRevJericho2())};
            if (raw) {
              Scratch& scratch = fresh.scene().template make<Scratch>();
              for (Any each : {Any(U32(4)), Any(false), Any(U8(3)), Any(U8(40)), Any(U32(0x1000)),
                               Any(static_cast<U8*>(scratch.bytes))})
                arguments.push_back(std::move(each));
            } else {
              arguments.push_back(Any(SchanInfo{0, 5, 0}));
            }
            if (descriptor) {
              auto& kept = fresh.scene().template make<std::shared_ptr<Testing::CallingDescriptor>>(
                  std::make_shared<Testing::CallingDescriptor>());
              const bool writes = std::string_view(name).ends_with("WriteCmd");
              arguments.push_back(writes ? Any(std::shared_ptr<const AsicUtils::BcmAsicBase>(kept))
                                         : Any(std::shared_ptr<AsicUtils::BcmAsicBase>(kept)));
            }
            Any made = Kiro::Type::named(name).construct(std::move(arguments));
            auto* const pointer = const_cast<Kiro::PtrInterface*>(made.common().pointer);
            if (auto* const read = dynamic_cast<SchanFapReadCmd*>(pointer)) {
              read->successIs(true);
              Testing::watchInSweep(fresh.scene(), Kiro::Ptr<SchanFapReadCmd>(read),
                                    &SchanFapReadCmd::successAttr);
            }
            return made;
          },
          allOnScratch<Arrange>(name), std::move(quiet), std::move(unswept)};
}

// A ring's state machine, made by name, on pairs of a client whose first batch, of no command, waits; an
// agent watches the client's status. `cmdRing`, of a system of two Jericho chips, where it runs on one.
template <class Maker>
Maker ringSm(const char* name, bool cmdRing) {
  using Arrange = typename decltype(Maker::arrange)::mapped_type;
  return {
      [name, cmdRing](auto& fresh) {
        const auto pairs = SchanAccel::cmdRingConfigStatusPairsFactory();
        const auto client =
            pairs->pairIs("agent", SchanAccel::cmdRingConfigFactory(), SchanAccel::cmdRingStatusFactory());
        client->config()->cmdBatchEnq(SchanAccel::schanCmdsFactory());
        client->config()->enqueueVersionInc(1);
        Testing::watchInSweep(fresh.scene(), client->status(),
                              &SchanAccel::CmdRingStatus::completionVersionAttr,
                              &SchanAccel::CmdRingStatus::cmdsCompletedAttr);
        const Kiro::Ptr<const Kiro::Clock> clock = Kiro::activityManager()->clock();
        if (!cmdRing) return Kiro::Type::named(name).construct({Kiro::String("ring"), pairs});
        using Hardware::Zodo::FapRevision;
        auto& system = fresh.scene().template make<Sim::System>(std::vector<Hardware::Zodo::ChipDescription>{
            {0, FapRevision::fapRevJericho()}, {1, FapRevision::fapRevJericho()}});
        return Kiro::Type::named(name).construct(
            {Kiro::String("ring"), pairs, Kiro::Ptr<const SchanAccel::CoprocessorStatus>(system.coprocessors),
             SchanAccel::coprocessorStatusFactory(), system.cmdRing, clock, clock, U32(0)});
      },
      allOnScratch<Arrange>(name)};
}

// A ring wrapper by name on a system of two Jericho chips, on the null ring, which mirrors their
// coprocessors into the null coprocessors' status; an agent watches it and each status that it writes. For
// handleAccessHardware the hardware has come, and the null ring and coprocessors are again as they were.
template <class Maker>
Maker ringWrapper(const char* name) {
  using Arrange = typename decltype(Maker::arrange)::mapped_type;
  using Hardware::Zodo::CmdRingSmWrapper;
  using SchanAccel::CoprocessorStatus;
  Maker maker{[name](auto& fresh) {
                using Hardware::Zodo::FapRevision;
                auto& system =
                    fresh.scene().template make<Sim::System>(std::vector<Hardware::Zodo::ChipDescription>{
                        {0, FapRevision::fapRevJericho()}, {1, FapRevision::fapRevJericho()}});
                const auto attached = SchanAccel::coprocessorStatusFactory();
                const auto pretended = SchanAccel::coprocessorStatusFactory();
                Any made = Kiro::Type::named(name).construct(
                    {Kiro::String("ring"), SchanAccel::cmdRingConfigStatusPairsFactory(),
                     Kiro::Ptr<const CoprocessorStatus>(system.coprocessors), attached, pretended,
                     system.cmdRing, U32(0), false});
                const auto wrapper = made.as<Kiro::Ptr<CmdRingSmWrapper>>();
                wrapper->attachNullCoprocessorIs(true);
                Testing::watchInSweep(fresh.scene(), wrapper, &CmdRingSmWrapper::initializedAttr);
                Testing::watchInSweep(fresh.scene(), pretended, &CoprocessorStatus::coprocessorAttr);
                Testing::watchInSweep(fresh.scene(), attached, &CoprocessorStatus::coprocessorAttr);
                return made;
              },
              allOnScratch<Arrange>(name)};
  maker.arrange["handleAccessHardware"] = [](auto&, const Any& object) {
    const auto wrapper = object.as<Kiro::Ptr<CmdRingSmWrapper>>();
    wrapper->accessHardwareIs(true);
    wrapper->nullCmdRingSmIs("again", wrapper->configStatus());
    wrapper->attachNullCoprocessorIs(true);
    return Arguments();
  };
  return maker;
}

}  // namespace SchanMakers
