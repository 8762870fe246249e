// Every type that the runtime makes by name, swept: each attribute setter, handler and operation that its
// reflection reaches, called by name on a live object made afresh, as a script would call it, holds what it
// uses at each point where it calls out. The types come from the registry; each needs a maker, and each
// operation that it reaches a line. The library's own classes are named only where a maker watches them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "brontel/constants/BlockData.h"
#include "brontel/counters/FapDebugCounters.h"
#include "brontel/counters/VlanCommonCounters.h"
#include "platform/kiro/Clock.h"
#include "platform/kiro/Entity.h"
#include "platform/kiro/Log.h"
#include "platform/kiro/Sink.h"
#include "platform/kiro/Trace.h"
#include "platform/kiro/Type.h"
#include "platform/skimlog/Skimlog.h"
#include "registry/MonitorMakers.h"
#include "registry/RestMakers.h"
#include "registry/SchanMakers.h"
#include "registry/ShadowMakers.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Children.h"
#include "support/PlainSample.h"
#include "support/Sweep.h"
#include "support/SweepWatcher.h"

namespace {

using Kiro::Any;
using Kiro::Arguments;
using Kiro::Member;
using Kiro::Operation;
using Kiro::Type;
using Kiro::ValueType;

using Testing::takesNull;

// The registered type that a pointer parameter points to, if any: "Kiro::Ptr<X const>" and "X*" give X.
const Type* pointee(const ValueType& parameter) {
  // Works on the text of the type's name. "Kiro::Ptr<X const>" has 18 characters: the 10 of
  // "Kiro::Ptr<" and the closing bracket come off, which leaves the 7 of "X const", and the last
  // step cuts that to "X".
  std::string name = parameter.name().c_str();
  if (name.starts_with("Kiro::Ptr<") && name.ends_with('>')) name = name.substr(10, name.size() - 11);
  // The star goes before the const, since in "X const*" the const ends the name only once the star
  // is off. For a counted pointer this step finds nothing to remove.
  if (name.ends_with('*')) name.pop_back();
  if (name.ends_with(" const")) name.resize(name.size() - 6);
  // Null where the registry has no type of that name. Fresh::of then passes a null pointer for the
  // parameter instead of making an object.
  return Type::find(name);
}

// Declared early because Make and Arrange take it by reference, while its own body needs Maker,
// which is built from them.
class Fresh;
using Make = std::function<Any(Fresh&)>;
using Arrange = std::function<Arguments(Fresh&, const Any& object)>;

// How to make a live object of a type, and what its operations need beyond sample arguments.
struct Maker {
  // Called for the object that a line works on, and also by Fresh::of when another type's
  // constructor or operation takes a pointer to this type. It must therefore build all that it
  // needs from the Fresh it is given, and not count on being the line's own object.
  Make make;
  // Steps before an operation, giving its arguments, where the samples would not reach what it does.
  std::map<std::string, Arrange, std::less<>> arrange = {};
  // Operations that call nothing out on what `make` gives, each with the reason.
  std::map<std::string, const char*, std::less<>> quiet = {};
  // Operations that no line makes, each with the reason.
  std::map<std::string, const char*, std::less<>> unswept = {};
  // Why its const operations call nothing out, where that holds for all of them.
  const char* quietReads = nullptr;
  // Whether each line runs its operation once first, on an object of its own, for what a process finds only
  // once and traces then.
  bool warm = false;
};

// Declared here because the two call each other in a circle: Fresh::of asks for a maker to fill a
// pointer parameter, and the makers that this returns build their objects through Fresh.
const Maker* makerOf(const Type& type);

Any jericho2() { return Type::named("Hardware::Zodo::FapRevision").call("fapRevJericho2"); }

// Arguments that an operation can act on, where zero is refused: a revision that the tables know.
const std::map<std::string_view, std::function<Any()>>& samples() {
  // The map is built once but holds functions, so each request constructs its value anew and no
  // run sees one that an earlier run has used. The keys are views of literals, which last as long
  // as the process.
  static const std::map<std::string_view, std::function<Any()>> samples = {
      {"Hardware::Zodo::FapRevision", jericho2},
      {"Hardware::Zodo::FapRevMajor", [] { return Kiro::get(jericho2(), "fapRevMajor"); }},
      {"Hardware::Zodo::Counters::CrpsSource",
       [] {
         // The source is built from the inside out, both parts by registered name: first its type
         // from the number 1, then the source from that type and index 0. A plain sample would
         // have given zero for the first number too.
         const Any type = Type::named("Hardware::Zodo::Counters::CrpsSourceType").construct({U32(1)});
         return Type::named("Hardware::Zodo::Counters::CrpsSource").construct({type, U16(0)});
       }},
  };
  return samples;
}

// What one run makes its objects and arguments from, afresh.
class Fresh {
 public:
  // Keeps only a reference, so the scene must outlive it. makeLine has the scene itself make the
  // Fresh, which also ties the arguments kept here to the scene's life.
  explicit Fresh(Testing::Scene& scene) : scene_(scene) {}

  Testing::Scene& scene() { return scene_; }

  // An argument of the parameter's type: for a pointer, a live object of its maker's making where the
  // type has one, and otherwise null; for anything else zero, false, empty or the type's default.
  std::optional<Any> of(const ValueType& parameter) {
    // Must come before the general pointer case below, which would look for a maker of clocks or
    // fall back to null. Only this exact parameter type matches; a pointer to a clock of another
    // form goes on to the later branches.
    if (parameter.id == typeid(Kiro::Ptr<const Kiro::Clock>)) return Any(Kiro::activityManager()->clock());
    // A named sample wins over the literal and pointer rules that follow. It is converted to the
    // parameter's own type, since the map is keyed by the parameter's type name while the function
    // may give a value in another form.
    if (const auto sample = samples().find(parameter.name().c_str()); sample != samples().end())
      return sample->second().convertedTo(parameter);
    if (const Type* type = Type::find(parameter.name()); type && !type->literals().empty()) {
      // The first literal that is not zero, which is often the unknown one.
      for (const Kiro::EnumLiteral& literal : type->literals())
        if (literal.value) return Any(literal.value).convertedTo(parameter);
    }
    if (takesNull(parameter)) {
      const Type* type = pointee(parameter);
      // The depth bound ends the recursion where types take pointers to each other or to
      // themselves. The line's own object is made at depth 1, so its pointer arguments are still
      // made, at depth 2, and theirs are null. An argument of the operation starts from depth 0
      // and so gets one level more.
      const Maker* maker = type && depth_ < 2 ? makerOf(*type) : nullptr;
      // Kept for as long as the run lasts, since the parameter may be a plain pointer.
      const Any& made = kept_.emplace_back(maker ? make(*maker) : Any(nullptr));
      // The conversion comes out empty when what was made does not fit the parameter. A null
      // pointer is passed then, so that one type which cannot be made does not keep the operation
      // that takes it from being called.
      Any converted = made.convertedTo(parameter);
      return converted.empty() ? Any(nullptr) : converted;
    }
    return Testing::plainSample(parameter);
  }

  // Gives no list at all if one parameter has no sample, because a shorter list would put later
  // arguments in the wrong places. The callers differ in what they do then: byName tries the next
  // constructor, samplesOf throws, and argumentsOf calls with no arguments.
  std::optional<Arguments> all(const Operation& operation) {
    Arguments arguments;
    for (const ValueType* parameter : operation.parameters) {
      std::optional<Any> sample = of(*parameter);
      if (!sample) return std::nullopt;
      arguments.push_back(std::move(*sample));
    }
    return arguments;
  }

  // Counts how deep the making is nested while the maker runs, which is what the bound in the
  // pointer case reads. Makers should be run through here and not called directly, or the objects
  // they ask for would be made at the wrong depth.
  Any make(const Maker& maker) {
    ++depth_;
    Any made = maker.make(*this);
    --depth_;
    return made;
  }

 private:
  Testing::Scene& scene_;
  int depth_ = 0;
  // A deque leaves its elements where they are when more are added at the end, so what an earlier
  // argument refers to stays put while later arguments are made.
  std::deque<Any> kept_;
};

// By the first of its constructors and factories that takes fresh sample arguments and returns.
Any byName(const Type& type, Fresh& fresh) {
  // The order is the registry's, and the first success ends the search, so a type with several
  // constructors is made by the earliest one that accepts the samples.
  for (const Operation& constructor : type.constructors()) {
    std::optional<Arguments> arguments = fresh.all(constructor);
    if (!arguments) continue;
    try {
      // The arguments are moved away, so a failed attempt leaves nothing to reuse and the next
      // turn samples anew. Only the runtime's own exception counts as a refusal; another kind
      // leaves this function.
      return type.construct(std::move(*arguments));
    } catch (const Kiro::Exception&) {
    }
  }
  // Nothing is thrown when no constructor took its samples. The caller gets an empty Any, which it
  // must be ready for.
  return {};
}

// Puts the lookup off until a run makes the object, so that building the table of makers looks up
// no type. Only the pointer is captured, so the name must be a literal or something else that
// outlives the table.
Make byName(const char* name) {
  return [name](Fresh& fresh) { return byName(Type::named(name), fresh); };
}

// The same, watched by an agent whose handlers call out.
template <class Object, class... Attributes>
Make watched(const char* name, Attributes... attributes) {
  // The attributes are pointers to members, copied into the closure, so one maker can serve any
  // number of runs. The watching begins after construction, so what the constructor sets has
  // already happened by then and only later changes reach the agent.
  return [name, attributes...](Fresh& fresh) {
    Any object = byName(Type::named(name), fresh);
    Testing::watchInSweep(fresh.scene(), object.as<Kiro::Ptr<Object>>(), attributes...);
    return object;
  };
}

// A shared table on a root of its own, not yet mounted, and watched: its rows, its mounting and its
// quiescing are each a call out.
template <class Table>
Make unmounted(const char* name, auto rows, auto control) {
  // The first of the two parameters points to the attribute that holds the rows, and the second to
  // the member function that returns the table's control. The row attribute is watched on the
  // table and the two states on its control, because they belong to different objects.
  return [name, rows, control](Fresh& fresh) {
    // Stands before the construction of the table, so that the root is in place when the table is
    // built, and belongs to the scene, so that it stays for the run.
    fresh.scene().make<Sim::TemporaryShmemRoot>();
    Any object = Type::named(name).construct({Kiro::Name("counters")});
    // This typed pointer is gone when the maker returns, leaving the Any as what the maker hands
    // on. One that lived longer here would keep the table alive when the sweep lets go of it.
    const auto table = object.as<Kiro::Ptr<Table>>();
    Testing::watchInSweep(fresh.scene(), table, rows);
    Testing::watchInSweep(fresh.scene(), ((*table).*control)(),
                          &KiroPlumo::CollectionControl::mountStatusAttr,
                          &KiroPlumo::CollectionControl::quiescedAttr);
    return object;
  };
}

// The sample arguments of the object's operation of that name, its own or a base's.
Arguments samplesOf(Fresh& fresh, const Any& object, const char* name) {
  // The object must hold a counted object that is not null, since this dereferences its pointer
  // without a test. A maker whose type is a value cannot use it.
  const Kiro::PtrInterface& target = *object.common().pointer;
  // The search starts from the object's dynamic type, not from the type that the row names, and
  // goes up through the bases. The most derived operation of a name is therefore found first,
  // which agrees with how reachedOf lets a derived operation hide a base's.
  for (const Type* type = Type::nearest(typeid(target)); type; type = type->base()) {
    for (const Operation& operation : type->operations())
      if (operation.name == name) return fresh.all(operation).value();
  }
  // A name in a row that matches no operation ends here with an error that gives the name, instead
  // of calling the operation with arguments meant for something else.
  throw Kiro::Exception(Kiro::concat("no operation ", name));
}

// The operation's sample arguments, but for the first, which this gives.
Arrange withFirst(const char* operation, std::function<Any()> first) {
  // The operation must have at least one parameter, since the front of an empty list is replaced
  // otherwise. The function for the first argument runs at each arranging, so each run gets a
  // value of its own.
  return [operation, first](Fresh& fresh, const Any& object) {
    Arguments arguments = samplesOf(fresh, object, operation);
    arguments.front() = first();
    return arguments;
  };
}

// Writes a row of sample values, and gives a parent that the table mounts under.
Arrange mountingWithRow(const char* setter) {
  return [setter](Fresh& fresh, const Any& object) {
    // The row goes in by a call of the table's own setter during arranging. It is there when the
    // handler runs, and what the write tells the table's watchers comes before the operation that
    // the line is about.
    Kiro::call(object, setter, samplesOf(fresh, object, setter));
    return Arguments{Kiro::Ptr<Kiro::Entity>(Kiro::make<Kiro::Entity>("tables"))};
  };
}

// Tells the table's control that the table is connected, so that the table's own word is a change.
Arrange controlMounted(const char* control) {
  return [control](Fresh&, const Any& object) {
    // The control is reached by calling its accessor by name and its status is then set by name
    // too. The operation that follows takes no arguments, so all that this step gives it is the
    // changed state.
    Kiro::set(Kiro::call(object, control), "mountStatus", {KiroPlumo::MountStatus::connected_});
    return Arguments();
  };
}

// The first two of these reasons go under quiet: the operation still has a line, and the reason is
// read only if its trial calls nothing out. The third goes under unswept, which leaves the
// operation without a line.
constexpr const char* draft = "gives a draft of a row, which changes nothing until it is committed";
constexpr const char* polled = "an unmounted table has no shared rows to poll";
constexpr const char* committed = "takes a draft by plain pointer, which a call by name cannot give";

// A model of a revision's counter processor, which computes from its own tables.
Maker counterModel(const char* name) {
  // Both numbers are above zero, where plain samples would hand the two period calculations zeros.
  const auto periods = [](Fresh&, const Any&) { return Arguments{U64(100), U64(1'000'000'000)}; };
  // The features that the toggles make available are found once in a process, and traced then.
  const Make warmed = [name](Fresh& fresh) {
    // The lookup happens in the maker and not in an arranging step, so it comes before the
    // operation whichever one the line calls. What is found and traced only once in a process is
    // then past when the operation's own calls out are counted. The warm flag serves the same end
    // for makers that need the operation itself to run first.
    Any model = byName(Type::named(name), fresh);
    const Any source = samples().at("Hardware::Zodo::Counters::CrpsSource")();
    Kiro::call(model, "sourceMaxNumEntries", {source});
    return model;
  };
  const auto acl = [] {
    return Type::named("FlexCounters::FeatureId").construct({Kiro::String("AclIngress")});
  };
  // The two empty braces stand for quiet and unswept, which must be there for the last text to
  // land in quietReads. That reason covers only operations that leave the model unchanged; one
  // that changes it needs a reason of its own if it visits no point.
  return {warmed,
          {{"prefetchPeriodNumClockCycles", periods},
           {"prefetchNumPeriods", periods},
           {"ingressCounterCompensationHwValue",
            [](Fresh&, const Any&) {
              // Listed by hand, since the second argument must be something other than the zero of
              // a plain sample. The first is a plain null, as the sampler would also give for a
              // pointer that it has no maker for.
              return Arguments{nullptr, U32(16)};
            }},
           {"supersetCountModeForFeature", withFirst("supersetCountModeForFeature", acl)}},
          {},
          {},
          "a model of the counter processor, which computes from its own tables"};
}

// Empties a collection of the object first, so that the operation fills it again.
Arrange emptiedFirst(const char* delAll) {
  // An object made by its constructor may already have its collection filled, and a handler that
  // writes the same entries again might then change nothing. The emptying is part of arranging, so
  // its own notifications come before the operation starts.
  return [delAll](Fresh&, const Any& object) {
    Kiro::call(object, delAll);
    return Arguments();
  };
}

// These four reasons are used under quiet. They do not take the operation out of the sweep: the
// line still runs, and its reason is passed on only where the trial visited no point.
constexpr const char* emptyHook = "a hook that this class leaves empty";
constexpr const char* copies = "copies to or from the chunk's memory";
constexpr const char* numbers = "takes or returns a number in its status, which notifies nothing";
constexpr const char* names = "composes a name";

// This reason and the next are used under unswept. found counts such operations and makes no line
// for them, so they are neither tried in a child nor swept.
constexpr const char* outOfRange =
    "refuses the sample, which lies outside its range or in a range that the revision does not lay out";

constexpr const char* takesDescriptor =
    "whoever removes an entry takes its descriptor over, which a caller by name cannot";

// A value that locates an egress counter in its revision's ranges, which the process lays out once.
Maker egressIndex(const char* name) {
  // Both setters are left out by name for each of the egress index types, so a new type of this
  // kind that accepts the samples needs a maker of its own to have them swept.
  Maker maker{byName(name)};
  maker.unswept = {{"entryAddrIs", outOfRange}, {"acePtrIndexIs", outOfRange}};
  // Without the warm run, the first object in a process would meet the traces of the ranges being
  // laid out and later ones would not, so the number of points would depend on which line happened
  // to run first.
  maker.warm = true;
  return maker;
}

// The makers of the live types, and of any other that needs more than its kind's, by registered name.
const std::map<std::string_view, Maker>& rows() {
  // A row lists make, arrange, quiet, unswept and quietReads in that order; those at the end may
  // be left off, but an empty brace is needed to skip one in the middle. The helper templates take
  // Maker as a parameter because their headers are included before it is defined. A type without a
  // row is made by its constructors if it is an enumeration, a value or a record, and a live one
  // must have a row.
  static const std::map<std::string_view, Maker> rows = {
      {"Hardware::Zodo::EgressAclAggregateCrpsIndex",
       egressIndex("Hardware::Zodo::EgressAclAggregateCrpsIndex")},
      {"Hardware::Zodo::EgressAclMlagCrpsIndex", egressIndex("Hardware::Zodo::EgressAclMlagCrpsIndex")},
      {"Hardware::Zodo::EgressAclPerRuleCrpsIndex", egressIndex("Hardware::Zodo::EgressAclPerRuleCrpsIndex")},
      {"Hardware::Zodo::EgressEcnCounterCrpsIndex", egressIndex("Hardware::Zodo::EgressEcnCounterCrpsIndex")},
      {"Hardware::Zodo::EgressMcastRoutedTtl1CrpsIndex",
       egressIndex("Hardware::Zodo::EgressMcastRoutedTtl1CrpsIndex")},
      {"Hardware::Zodo::EgressMtuCrpsIndex", egressIndex("Hardware::Zodo::EgressMtuCrpsIndex")},
      {"Hardware::Zodo::EgressQueueCrpsIndex", egressIndex("Hardware::Zodo::EgressQueueCrpsIndex")},
      {"Hardware::Zodo::SchanAccelShadow::ShadowStatus",
       {byName("Hardware::Zodo::SchanAccelShadow::ShadowStatus")}},
      {"Hardware::Zodo::EgressTmMtuCrpsIndex", egressIndex("Hardware::Zodo::EgressTmMtuCrpsIndex")},
      {"Brontel::FapFabricCapacitySm",
       {MonitorMakers::onScene(MonitorMakers::fabricMonitor),
        {{"handleInitialized", MonitorMakers::onScene(MonitorMakers::startedAgain)},
         {"intfIdToFapName", MonitorMakers::onScene(MonitorMakers::firstPort)},
         {"doCheckFabricCapacityThreshold", MonitorMakers::onScene(MonitorMakers::firstChip)},
         {"doCheckLocalSerdesOperational", MonitorMakers::onScene(MonitorMakers::firstLink)},
         {"isLocalSerdesIsolated", MonitorMakers::onScene(MonitorMakers::firstLink)},
         {"isPeerSerdesIsolated", MonitorMakers::onScene(MonitorMakers::isolatedPeer)},
         {"doCheckPeerSerdesOperational", MonitorMakers::onScene(MonitorMakers::isolatedPeer)},
         {"doHandleOldestFapInSystem", MonitorMakers::onScene(MonitorMakers::rateForgotten)},
         {"handleOldestFapInSystem", MonitorMakers::onScene(MonitorMakers::rateForgotten)}},
        {{"isPeerSerdesIsolated", "records the peer's slice in a collection of its own, which tells no one"}},
        {},
        "reads the chips' rates and what is isolated"}},
      {"Environment::Temperature::TempSensorConfig",
       {byName("Environment::Temperature::TempSensorConfig"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Environment::Temperature::TempSensorStatus",
       {byName("Environment::Temperature::TempSensorStatus"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Fru::PciHamImpl",
       {watched<Fru::PciHamImpl>("Fru::PciHamImpl", &Fru::PciHamImpl::regAttr),
        {{"read32", [](Fresh& fresh, const Any&) { return Rest::read32(fresh.scene()); }}},
        {{"read32", "copies a register into the destination"}}}},
      {"Hardware::Capacity::CapacityHelper",
       {MonitorMakers::onScene(MonitorMakers::capacityHelper),
        {},
        {{"initCapacityTableFeatureMaps", emptyHook},
         {"updateCapacityTable", emptyHook},
         {"updateHwResourceUtilization", emptyHook},
         {"handleInitializedChanged", emptyHook}},
        {{"handleFapRemoved", "the class's own fails, as each agent's helper must give its own"}}}},
      {"Hardware::Zodo::AclCounterAccessor",
       {[](Fresh& fresh) { return Rest::aclAccessor(fresh.scene()); },
        {{"readCounter",
          [](Fresh&, const Any&) {
            // The entry comes before the feature here, while clearCounters below takes the feature
            // first. Arguments are matched to a call by name at run time, so the compiler does not
            // notice if the two are swapped.
            return Arguments{Testing::chip0, Hardware::Zodo::everyCore, Testing::entry, Rest::acl, true};
          }},
         {"clearCounters",
          [](Fresh&, const Any&) {
            return Arguments{Testing::chip0, Hardware::Zodo::everyCore, Rest::acl, Testing::entry, U32(2)};
          }},
         {"doMountFeatureMem", [](Fresh& fresh, const Any& object) { return Rest::remount(fresh.scene(), object); }},
         {"doUnmountFeatureMem", [](Fresh&, const Any&) { return Arguments{Rest::acl}; }},
         {"shmemAccessorIs", [](Fresh&, const Any& object) { return Rest::storeOfSource(object); }}},
        {{"clearCounters", "copies counts between the chip's shared tables, which notifies no one"}}}},
      {"Hardware::Zodo::AclCountersMem",
       {byName("Hardware::Zodo::AclCountersMem"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Hardware::Zodo::AradCrpsCounters", counterModel("Hardware::Zodo::AradCrpsCounters")},
      {"Hardware::Zodo::AradDropCounterInfo",
       {watched<Hardware::Zodo::AradDropCounterInfo>("Hardware::Zodo::AradDropCounterInfo",
                                                  &Trimo::Counters::DropCounterConfig::counterInfoAttr),
        {{"handleInitialized", emptiedFirst("counterInfoDelAll")}},
        {{"getChipName", names}}}},
      {"Hardware::Zodo::AradFlowTrendInfo",
       {watched<Hardware::Zodo::AradFlowTrendInfo>("Hardware::Zodo::AradFlowTrendInfo",
                                                &Trimo::Counters::DropCounterConfig::counterInfoAttr),
        {{"handleInitialized", emptiedFirst("counterInfoDelAll")}},
        {{"getChipName", names}}}},
      {"Hardware::Zodo::BlockNameToAddr",
       {byName("Hardware::Zodo::BlockNameToAddr"),
        {{"handleInitialized", emptiedFirst("blockNameToAddrDelAll")}},
        {{"handleInitialized", "fills a collection whose changes reach no reactor"}}}},
      {"Hardware::Zodo::CachedCmdBuf", {byName("Hardware::Zodo::CachedCmdBuf"), {}, {}, {}}},
      {"Hardware::Zodo::Cell::FapStatus",
       {byName("Hardware::Zodo::Cell::FapStatus"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Hardware::Zodo::ChipIsolatedSerdes",
       {byName("Hardware::Zodo::ChipIsolatedSerdes"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Hardware::Zodo::CmdRingSmWrapper",
       SchanMakers::ringWrapper<Maker>("Hardware::Zodo::CmdRingSmWrapper")},
      {"Hardware::Zodo::CoprocessorReadinessSm",
       {byName("Hardware::Zodo::CoprocessorReadinessSm"), {}, {}, {}}},
      {"Hardware::Zodo::CrpsCounters", counterModel("Hardware::Zodo::CrpsCounters")},
      {"Hardware::Zodo::CrpsCounters::CrpsAllocationInfo",
       {byName("Hardware::Zodo::CrpsCounters::CrpsAllocationInfo"),
        {},
        {},
        {},
        "a table of the features, which it computes from"}},
      {"Hardware::Zodo::CrpsCounters::EgressEntryRangeMap",
       {byName("Hardware::Zodo::CrpsCounters::EgressEntryRangeMap"), {}, {}, {}}},
      {"Hardware::Zodo::EgrTrapIdHwTable",
       SchanMakers::table<Maker>("Hardware::Zodo::EgrTrapIdHwTable", 1, {3, 0},
                                 {{"createCmdlet", SchanMakers::newCmdlet},
                                  {"setTrapToDrop", SchanMakers::emptyTableHook},
                                  {"setUnOwnedTrapFields", SchanMakers::emptyTableHook}},
                                 {{"setTrapFields", SchanMakers::agentsHook},
                                  {"createCmdletForVariant", SchanMakers::oneVariant}})},
      {"Hardware::Zodo::EgrTrapSchanCmdlet",
       SchanMakers::tableCmdlet<Maker>("Hardware::Zodo::EgrTrapSchanCmdlet",
                                       "Hardware::Zodo::EgrTrapIdHwTable", 1, {3, 0}, std::nullopt,
                                       {{"zodo_dwc_write", SchanMakers::wordCount}})},
      {"Hardware::Zodo::FapDebugCountersTable",
       {unmounted<Hardware::Zodo::FapDebugCountersTable>(
            "Hardware::Zodo::FapDebugCountersTable", &Hardware::Zodo::FapDebugCountersTable::debugCounterAttr,
            &Hardware::Zodo::FapDebugCountersTable::debugCounterControl),
        {{"handleParent", mountingWithRow("debugCounterIs")},
         {"debugCounterNotifyQuiesced", [](Fresh&, const Any&) { return Arguments{true}; }},
         {"debugCounterNotifyMountStatus", controlMounted("debugCounterControl")}},
        {{"debugCounterInPlace", draft}, {"poll", polled}},
        {{"debugCounterCommit", committed}}}},
      {"Hardware::Zodo::FapIntfCounterRegInfo",
       {byName("Hardware::Zodo::FapIntfCounterRegInfo"),
        {{"maxTotalDescWidthPerIntf",
          [](Fresh&, const Any&) {
            // The second width is 4 because the samples would make both arguments zero.
            return Arguments{U32(0), U32(4)};
          }}},
        {},
        {{"descInfoDel", takesDescriptor},
         {"descInfoDelAll", takesDescriptor},
         {"gportDescInfoDel", takesDescriptor},
         {"gportDescInfoDelAll", takesDescriptor},
         {"cdmibDescInfoDel", takesDescriptor},
         {"cdmibDescInfoDelAll", takesDescriptor},
         {"nifInfoDel", takesDescriptor},
         {"nifInfoDelAll", takesDescriptor}}}},
      {"Hardware::Zodo::FapPortData",
       {byName("Hardware::Zodo::FapPortData"),
        {},
        {{"handleParent", emptyHook}},
        {},
        "looks up its maps"}},
      {"Hardware::Zodo::FapRevBlockNameToAddr",
       {watched<Hardware::Zodo::FapRevBlockNameToAddr>(
            "Hardware::Zodo::FapRevBlockNameToAddr",
            &Hardware::Zodo::FapRevBlockNameToAddr::fapRevMajorOnlyBlockNameToAddrAttr),
        {{"handleInitialized", emptiedFirst("fapRevMajorOnlyBlockNameToAddrDelAll")}},
        {{"blockNameToAddr", "a read of the collection"}}}},
      {"Hardware::Zodo::FifoDmaCmicInfo",
       {byName("Hardware::Zodo::FifoDmaCmicInfo"),
        {},
        {{"fifoDmaInCommonPoolIs", Rest::constantSetter}, {"timeoutClockFreqIs", Rest::constantSetter}},
        {{"microsecondsToConfigRegTimeoutCount", Rest::noTimeout},
         {"microsecondsToConfig1RegTimeoutCount", Rest::noTimeout},
         {"microsecondsToTimeoutTickCount", Rest::noTimeout}},
        Rest::computes}},
      {"Hardware::Zodo::FifoDmaCmicMInfo",
       {byName("Hardware::Zodo::FifoDmaCmicMInfo"), Rest::timeouts<Arrange>(),
        {{"fifoDmaInCommonPoolIs", Rest::constantSetter}, {"timeoutClockFreqIs", Rest::constantSetter}},
        {}, Rest::computes}},
      {"Hardware::Zodo::FifoDmaCmicXInfo",
       {byName("Hardware::Zodo::FifoDmaCmicXInfo"), Rest::timeouts<Arrange>(),
        {{"fifoDmaInCommonPoolIs", Rest::constantSetter}, {"timeoutClockFreqIs", Rest::constantSetter}},
        {}, Rest::computes}},
      {"Hardware::Zodo::IpTunnelQosMapHwTable",
       SchanMakers::table<Maker>(
           "Hardware::Zodo::IpTunnelQosMapHwTable", 11, {1, 0}, {},
           {{"qosDpField", SchanMakers::agentsHook}, {"createCmdletForVariant", SchanMakers::oneVariant}})},
      {"Hardware::Zodo::IpTunnelQosMapSchanCmdlet",
       SchanMakers::tableCmdlet<Maker>("Hardware::Zodo::IpTunnelQosMapSchanCmdlet",
                                       "Hardware::Zodo::IpTunnelQosMapHwTable", 11, {1, 0})},
      {"Hardware::Zodo::Jericho2CrpsCounters", counterModel("Hardware::Zodo::Jericho2CrpsCounters")},
      {"Hardware::Zodo::Jericho2cCrpsCounters", counterModel("Hardware::Zodo::Jericho2cCrpsCounters")},
      {"Hardware::Zodo::JerichoCrpsCounters", counterModel("Hardware::Zodo::JerichoCrpsCounters")},
      {"Hardware::Zodo::JerichoPlusCrpsCounters", counterModel("Hardware::Zodo::JerichoPlusCrpsCounters")},
      {"Hardware::Zodo::L3EgressResource::Client",
       {byName("Hardware::Zodo::L3EgressResource::Client"), {}, {}, {}}},
      {"Hardware::Zodo::PciProgrammer",
       {byName("Hardware::Zodo::PciProgrammer"),
        {{"readReg32", [](Fresh& fresh, const Any&) { return Rest::reg32(fresh.scene()); }},
         {"writeReg32", [](Fresh& fresh, const Any&) { return Rest::reg32(fresh.scene()); }}},
        {{"handleParent", emptyHook}},
        {{"readReg8", Rest::narrow}, {"readReg16", Rest::narrow}, {"writeReg8", Rest::narrow},
         {"writeReg16", Rest::narrow}}}},
      {"Hardware::Zodo::QumranAxCrpsCounters", counterModel("Hardware::Zodo::QumranAxCrpsCounters")},
      {"Hardware::Zodo::SchanAccelShadow::BatchNotifiee",
       {ShadowMakers::onScene(ShadowMakers::waitingOutcome)}},
      {"Hardware::Zodo::SchanAccelShadow::BatchStatus",
       {ShadowMakers::onScene(ShadowMakers::waitingBatchStatus),
        {{"regStatusDel", ShadowMakers::onScene(ShadowMakers::pendingRegister)},
         {"handleRegStatus", ShadowMakers::onScene(ShadowMakers::confirmedRegister)}},
        {{"handleRegStatus",
          "a register that leaves the batch asks the machine to end it as it goes, so asking again ends "
          "nothing"}}}},
      {"Hardware::Zodo::SchanAccelShadow::RegConfigInfo",
       {byName("Hardware::Zodo::SchanAccelShadow::RegConfigInfo"), {}, {}, {}}},
      {"Hardware::Zodo::SchanAccelShadow::SchanAccelShadowSm",
       {ShadowMakers::onScene(ShadowMakers::shadowMachine),
        {{"corruptReg", ShadowMakers::onScene(ShadowMakers::confirmedRegister)},
         {"downloadShadowForBlock", ShadowMakers::onScene(ShadowMakers::confirmedBlock)},
         {"downloadRequestIs", ShadowMakers::onScene(ShadowMakers::otherRequest)},
         {"handleInitialized", ShadowMakers::onScene(ShadowMakers::emptied)},
         {"schanCmdForWriteCfg", ShadowMakers::onScene(ShadowMakers::pendingWrite)},
         {"handleSchanCmdsResponse", ShadowMakers::onScene(ShadowMakers::parityErrorForced)},
         {"markRegIdDoneInBatch", ShadowMakers::onScene(ShadowMakers::pendingDone)},
         {"handleBatchMaybeDone", ShadowMakers::onScene(ShadowMakers::waitingBatchId)},
         {"handleBatchConfig", ShadowMakers::onScene(ShadowMakers::unheardBatchId)}},
        {{"handleBatchMaybeDone",
          "ends a batch that no register waits in, which none is between calls: each ends as its last "
          "register leaves"}}}},
      {"Hardware::Zodo::SchanAccelShadow::ShadowBatchConfig",
       {ShadowMakers::onScene(ShadowMakers::openBatch),
        {{"newWriteCmd", ShadowMakers::onScene(ShadowMakers::writeOfPending)},
         {"newWriteCmdPy", ShadowMakers::onScene(ShadowMakers::wrappedWriteOfPending)}}}},
      {"Hardware::Zodo::SchanAccelShadow::ShadowConfig",
       {byName("Hardware::Zodo::SchanAccelShadow::ShadowConfig"), {}, {}, {}}},
      {"Hardware::Zodo::SchanCmdlet", SchanMakers::publishedCmdlet<Maker>("Hardware::Zodo::SchanCmdlet")},
      {"Hardware::Zodo::SchanFapCmd",
       SchanMakers::command<Maker>(
           "Hardware::Zodo::SchanFapCmd", false, false,
           SchanMakers::commandBase({{"handleInitialized", SchanMakers::sameVersion},
                                     {"fillCmdletsIntoBuf", SchanMakers::ownValues}}))},
      {"Hardware::Zodo::SchanFapRawWriteCmd",
       SchanMakers::command<Maker>("Hardware::Zodo::SchanFapRawWriteCmd", false, true,
                                   {{"doCleanup", SchanMakers::freesBytes},
                                    {"fillCmdletsIntoBuf", SchanMakers::ownValues},
                                    {"fillCmdIntoBuf", SchanMakers::ownBytes},
                                    {"fillCmdIntoBuf_py", SchanMakers::ownBytes},
                                    {"readRespFromBuf", SchanMakers::noResponse},
                                    {"readRespFromBuf_py", SchanMakers::noResponse}},
                                   {{"handleInitialized", SchanMakers::fillsAgain}})},
      {"Hardware::Zodo::SchanFapReadCmd",
       SchanMakers::command<Maker>("Hardware::Zodo::SchanFapReadCmd", true, false,
                                   {{"handleInitialized", SchanMakers::sameVersion}})},
      {"Hardware::Zodo::SchanFapWriteCmd",
       SchanMakers::command<Maker>("Hardware::Zodo::SchanFapWriteCmd", true, false,
                                   {{"handleInitialized", SchanMakers::sameVersion},
                                    {"readRespFromBuf", SchanMakers::noResponse},
                                    {"readRespFromBuf_py", SchanMakers::noResponse}})},
      {"Hardware::Zodo::SharedMemPtrContainer",
       {byName("Hardware::Zodo::SharedMemPtrContainer"),
        {},
        {{"doCleanup", "detaches its segment, which calls nothing"}},
        {}}},
      {"Hardware::Zodo::ShmemAccessor",
       {[](Fresh& fresh) { return Rest::store(fresh.scene()); },
        {{"validateMemCounterIndex", [](Fresh&, const Any&) { return Rest::validated(); }}},
        {},
        {{"currentShmemAddrIs", Rest::addresses},
         {"currentShmemAddrDel", Rest::addresses},
         {"snapshotShmemAddrIs", Rest::addresses},
         {"snapshotShmemAddrDel", Rest::addresses}}}},
      {"Hardware::Zodo::SliceIsolatedSerdes",
       {byName("Hardware::Zodo::SliceIsolatedSerdes"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Hardware::Zodo::SnifActionHwTable",
       SchanMakers::table<Maker>("Hardware::Zodo::SnifActionHwTable", 5, {Hardware::Zodo::snifTypeMirror, 1},
                                 {},
                                 {{"setSnifActionFields", SchanMakers::agentsHook},
                                  {"createCmdletForVariant", SchanMakers::oneVariant}})},
      {"Hardware::Zodo::SnifActionSchanCmdlet",
       SchanMakers::tableCmdlet<Maker>("Hardware::Zodo::SnifActionSchanCmdlet",
                                       "Hardware::Zodo::SnifActionHwTable", 5,
                                       {Hardware::Zodo::snifTypeMirror, 1})},
      {"Hardware::Zodo::SnifSysHeaderInfoHwTable",
       SchanMakers::table<Maker>("Hardware::Zodo::SnifSysHeaderInfoHwTable", 5,
                                 {Hardware::Zodo::snifTypeMirror, 1}, {},
                                 {{"setSnifSysHeaderInfoFields", SchanMakers::agentsHook},
                                  {"createCmdlet", SchanMakers::ofVariants}})},
      {"Hardware::Zodo::SnifSysHeaderInfoSchanCmdlet",
       SchanMakers::tableCmdlet<Maker>("Hardware::Zodo::SnifSysHeaderInfoSchanCmdlet",
                                       "Hardware::Zodo::SnifSysHeaderInfoHwTable", 5,
                                       {Hardware::Zodo::snifTypeMirror, 1}, 1)},
      {"Hardware::Zodo::SnoopActProbabilityHwTable",
       SchanMakers::table<Maker>("Hardware::Zodo::SnoopActProbabilityHwTable", 11, {2, 0}, {},
                                 {{"setSnoopActProbabilityFields", SchanMakers::agentsHook},
                                  {"createCmdletForVariant", SchanMakers::oneVariant}})},
      {"Hardware::Zodo::SnoopActProbabilitySchanCmdlet",
       SchanMakers::tableCmdlet<Maker>("Hardware::Zodo::SnoopActProbabilitySchanCmdlet",
                                       "Hardware::Zodo::SnoopActProbabilityHwTable", 11, {2, 0})},
      {"Hardware::Zodo::SystemLimits",
       {byName("Hardware::Zodo::SystemLimits"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Hardware::Zodo::ThermostatSm",
       {MonitorMakers::onScene(MonitorMakers::thermostat),
        {{"updateOutlier", MonitorMakers::onScene(MonitorMakers::sensorOutlier)},
         {"updateEnvTempStatus", MonitorMakers::onScene(MonitorMakers::sensorUpdate)}},
        {},
        {{"handleTimeout", "the class's own fails, as each agent's machine must give its own"}}}},
      {"Hardware::Zodo::TrapIdHwTable",
       SchanMakers::table<Maker>("Hardware::Zodo::TrapIdHwTable", 14, {3, 0},
                                 {{"createCmdlet", SchanMakers::newCmdlet}},
                                 {{"setTrapFields", SchanMakers::agentsHook},
                                  {"createCmdletForVariant", SchanMakers::oneVariant}})},
      {"Hardware::Zodo::TrapSchanCmdlet",
       SchanMakers::tableCmdlet<Maker>("Hardware::Zodo::TrapSchanCmdlet", "Hardware::Zodo::TrapIdHwTable", 14,
                                       {3, 0}, std::nullopt, {{"zodo_dwc_write", SchanMakers::wordCount}})},
      {"Hardware::Zodo::VlanCommonCountersDir",
       {unmounted<Hardware::Zodo::VlanCommonCountersDir>(
            "Hardware::Zodo::VlanCommonCountersDir", &Hardware::Zodo::VlanCommonCountersDir::counterAttr,
            &Hardware::Zodo::VlanCommonCountersDir::counterControl),
        {{"handleParent", mountingWithRow("counterIs")},
         {"counterNotifyQuiesced", [](Fresh&, const Any&) { return Arguments{true}; }},
         {"counterNotifyMountStatus", controlMounted("counterControl")}},
        {{"counterInPlace", draft}, {"poll", polled}},
        {{"counterCommit", committed}}}},
      {"Hardware::Zodo::ZodoCmdletRequiredStatus",
       {byName("Hardware::Zodo::ZodoCmdletRequiredStatus"), {}, {}, {}, "looks up a chip by name"}},
      {"Hardware::Zodo::ZodoCounterFeatureInfo",
       {byName("Hardware::Zodo::ZodoCounterFeatureInfo"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Hardware::Zodo::ZodoPortMapCopSm",
       {MonitorMakers::onScene(MonitorMakers::coprocessorPortMap),
        {{"handlePortMapUpdate", MonitorMakers::onScene(MonitorMakers::nextVersion)},
         {"handleSysPhyPortId", MonitorMakers::onScene(MonitorMakers::firstInterface)},
         {"calculateReadyFapmask", MonitorMakers::onScene(MonitorMakers::anotherCoprocessor)}},
        {},
        {},
        "answers from the chips' readiness that it holds"}},
      {"Hardware::Zodo::ZodoPortMapHelper",
       {byName("Hardware::Zodo::ZodoPortMapHelper"),
        {},
        {{"doOnFapChange", emptyHook},
         {"doOnFapPortChange", emptyHook},
         {"doOnPortMapChange", emptyHook},
         {"doOnInitDone", emptyHook}}}},
      {"Hardware::Zodo::ZodoPortMapSm",
       {MonitorMakers::onScene(MonitorMakers::portMap),
        {{"handlePortMapUpdate", MonitorMakers::onScene(MonitorMakers::nextVersion)},
         {"handleSysPhyPortId", MonitorMakers::onScene(MonitorMakers::firstInterface)}},
        {},
        {},
        "answers that each chip is ready"}},
      {"Hardware::Zodo::ZodoPortMapSmBase",
       {MonitorMakers::onScene(MonitorMakers::portMapBase),
        {{"handlePortMapUpdate", MonitorMakers::onScene(MonitorMakers::nextVersion)},
         {"handleSysPhyPortId", MonitorMakers::onScene(MonitorMakers::firstInterface)}},
        {},
        {},
        "answers that each chip is ready"}},
      {"Hardware::Zodo::ZodoSchanCachedCmdlet",
       SchanMakers::cmdlet<Maker>("Hardware::Zodo::ZodoSchanCachedCmdlet", true,
                                  {{"createCacheCmds", SchanMakers::cachesByHook},
                                   {"fillCachedSchanCmdlet", SchanMakers::agentsHook},
                                   {"zodo_dwc_write", SchanMakers::agentsHook},
                                   {"fillSchanCmdlet", SchanMakers::fillsByHook},
                                   {"fillCmdlet", SchanMakers::fillsByHook},
                                   {"fillSchanCmdlet_py", SchanMakers::fillsByHook},
                                   {"fillCachedSchanCmdlet_py", SchanMakers::fillsByHook}})},
      {"Hardware::Zodo::ZodoSchanCmdHelper",
       {byName("Hardware::Zodo::ZodoSchanCmdHelper"),
        {},
        {},
        {{"coreInfo", "stops on the sample core, which a status without chips does not have"}},
        "reads the chips' status"}},
      {"Hardware::Zodo::ZodoSchanCmdlet",
       SchanMakers::cmdlet<Maker>("Hardware::Zodo::ZodoSchanCmdlet", false,
                                  {{"fillSchanCmdlet", SchanMakers::agentsHook},
                                   {"fillCmdletsIntoBuf", SchanMakers::fillsByHook},
                                   {"fillCmdletsIntoBuf_py", SchanMakers::fillsByHook},
                                   {"fillCmdlet", SchanMakers::fillsByHook},
                                   {"fillSchanCmdlet_py", SchanMakers::fillsByHook}})},
      {"Hardware::Zodo::ZodoSharedHwTable",
       SchanMakers::table<Maker>("Hardware::Zodo::ZodoSharedHwTable", 14, {3, 0}, {},
                                 {{"createCmdlet", SchanMakers::agentsHook},
                                  {"createCmdletForVariant", SchanMakers::agentsHook},
                                  {"writeCmds", SchanMakers::unmanaged},
                                  {"enqueueCmdsToBatch", SchanMakers::cmdletsByHook}})},
      {"Lumbric::LumbricChunk",
       {byName("Lumbric::LumbricChunk"),
        {},
        {{"read", copies}, {"write", copies}, {"set", copies}},
        {}}},
      {"Nesk::NumAllocator",
       {byName("Nesk::NumAllocator"), {}, {{"getNumber", numbers}, {"releaseNumber", numbers}}, {}}},
      {"SchanAccel::CmdRingSm", SchanMakers::ringSm<Maker>("SchanAccel::CmdRingSm", true)},
      {"SchanAccel::HwTableBase",
       {byName("SchanAccel::HwTableBase"), SchanMakers::allOnScratch<Arrange>("SchanAccel::HwTableBase"),
        SchanMakers::tableBase({{"download", SchanMakers::emptyBatch}})}},
      {"SchanAccel::NullCmdRingSm", SchanMakers::ringSm<Maker>("SchanAccel::NullCmdRingSm", false)},
      {"SchanAccel::SchanCmd",
       {byName("SchanAccel::SchanCmd"), SchanMakers::allOnScratch<Arrange>("SchanAccel::SchanCmd"),
        SchanMakers::commandBase({{"fillCmdletsIntoBuf", SchanMakers::ownValues}})}},
      {"Trimo::Counters::DropCounterConfig",
       {byName("Trimo::Counters::DropCounterConfig"),
        {},
        {{"getChipName", names}, {"handleInitialized", emptyHook}},
        {}}},
      {"Trimo::FlexCounter::FeatureInfo",
       {byName("Trimo::FlexCounter::FeatureInfo"), {},
        {{"handleInitialized", emptyHook}, {"handleParent", emptyHook}}}},
      {"Zodo::Interrupts::DeferredInterruptSm",
       {[](Fresh& fresh) { return Rest::deferred(fresh.scene()); },
        {{"handleInterrupts", emptiedFirst("deferredInterruptQueueDelAll")},
         {"interruptDel", [](Fresh&, const Any&) { return Arguments{Kiro::Name("Fap1")}; }},
         {"handleInitialized",
          [](Fresh&, const Any& object) {
            // The flag is set back to false by name as part of arranging, before the line calls
            // the handler. The handler takes no arguments, so the object's state is the only thing
            // this step can give it.
            Kiro::call(object, "initializedIs", {Any(false)});
            return Arguments();
          }}},
        {{"newInterrupt", "replaces its reactor on the chip, which runs no handler"}},
        {{"handleInterrupt", Rest::agentsPart}}}},
      {"Zodo::Interrupts::InterruptSm", {byName("Zodo::Interrupts::InterruptSm"), {}, {}, {}}},
      {"Zodo::Interrupts::QuietPeriodSm",
       {[](Fresh& fresh) { return Rest::reporter(fresh.scene()); },
        {{"handleInterrupt", [](Fresh&, const Any&) { return Arguments{Rest::firstAsserted}; }}}}},
      {"Zodo::Interrupts::ZodoHandlerSm", {byName("Zodo::Interrupts::ZodoHandlerSm"), {}, {}, {}}},
      {"Zodo::Interrupts::ZodoInterrupt",
       {byName("Zodo::Interrupts::ZodoInterrupt"), {}, {{"handleParent", emptyHook}}, {}}},
      {"Zodo::Interrupts::ZodoInterruptDataCollection",
       {byName("Zodo::Interrupts::ZodoInterruptDataCollection"),
        {},
        {{"handleParent", emptyHook}},
        {}}},
      {"ZodoCounters::CounterDebugAccessor",
       {byName("ZodoCounters::CounterDebugAccessor"), {}, {}, {}}},
  };
  return rows;
}

// What the registry says of a type.
enum class Kind {
  enumeration,  // made from a number, and changed by nothing
  value,        // a value, which its setters change alone
  record,       // a counted object of attributes and collections alone
  live,         // a counted object with operations of its own or of a base
  unmade,       // a base or a class of constants, which has no constructor
};

// Tells operations that the class wrote from those generated for its attributes and collections:
// only the former are listed as function members. It looks at the type's own members and not at
// its bases', so callers must pass the type that declares the operation.
bool isFunction(const Type& type, const Operation& operation) {
  for (const Member& member : type.members())
    if (member.kind == Member::function && member.name() == operation.name) return true;
  return false;
}

// Whether it or a base declares an operation of its own.
bool hasFunctions(const Type& type) {
  // Goes up through the bases as well, so a class that adds only attributes to a base with
  // operations still counts as live and needs a row.
  for (const Type* owner = &type; owner; owner = owner->base()) {
    for (const Member& member : owner->members())
      if (member.kind == Member::function) return true;
  }
  return false;
}

Kind kindOf(const Type& type) {
  // The literals are looked at first because an enumeration may have constructors as well, and by
  // the later tests it would be taken for a value. Likewise the test for no constructors must come
  // before the front of that list is read.
  if (!type.literals().empty()) return Kind::enumeration;
  if (type.constructors().empty()) return Kind::unmade;
  const Operation& first = type.constructors().front();
  // The first constructor's result stands for the type: a result that can be null is a pointer to
  // a counted object, and one that cannot is a value. A constructor that records no result is
  // taken to give a value.
  if (!first.result || !takesNull(*first.result)) return Kind::value;
  return hasFunctions(type) ? Kind::live : Kind::record;
}

const Maker* makerOf(const Type& type) {
  // The makers for types without a row, added as they are first asked for. The nodes of a map do
  // not move when others are added, so the pointers returned earlier remain good while makers call
  // back into this function for further types.
  static std::map<const Type*, Maker> byKind;
  // A row is preferred whatever the kind, which is how a value such as an egress index gets its
  // warm run and its left out setters.
  if (const auto row = rows().find(type.name().c_str()); row != rows().end()) return &row->second;
  switch (kindOf(type)) {
    case Kind::enumeration:
    case Kind::value:
    case Kind::record: {
      // Adds a maker only on the first request for the type, and later requests get the same one.
      // The closure refers to the registry's own record of the type, and the name of the second
      // part of the result is there only because the binding needs one.
      auto [made, _] =
          byKind.try_emplace(&type, Maker{[&type](Fresh& fresh) { return byName(type, fresh); }});
      return &made->second;
    }
    case Kind::live:
    // No default is made up for these. found reports a live type that gets here as having no
    // maker, while Fresh::of passes null for a pointer to either kind.
    case Kind::unmade: break;
  }
  return nullptr;
}

// One operation of a type, and the type whose record declares it.
struct Reached {
  // All three point into the registry, so a Reached is cheap to copy and the lines keep copies of
  // it. The type is what the object is made as; the owner is that type or the base where the
  // operation was found.
  const Type* type;
  const Type* owner;
  const Operation* operation;

  std::string name() const { return std::string(type->name().c_str()) + "::" + operation->name.c_str(); }
  // An operation inherited by several types has a different name on each but one own name. If B
  // declares f and D derives from B, the line is called "D::f" and its own name is "B::f", by
  // which one type's line can stand in for another's.
  std::string ownName() const { return std::string(owner->name().c_str()) + "::" + operation->name.c_str(); }
};

// The operations of a type that a line must visit: what changes it, and what it does of its own, on it
// and on its bases. A static function is given only its arguments, which the call holds, so nothing
// that the test holds can be let go of under it; a generated read calls nothing out.
std::vector<Reached> reachedOf(const Type& type) {
  std::vector<Reached> reached;
  std::set<std::string_view> seen;
  // Going from the derived type to its bases is what makes the hiding below work: a name is
  // claimed by the first type that has it.
  for (const Type* owner = &type; owner; owner = owner->base()) {
    for (const Operation& operation : owner->operations()) {
      // This test and the next pass over an operation before its name is noted, so a static
      // function or a generated read in a derived type does not hide an operation of the same name
      // in a base.
      if (operation.receiver == Operation::none) continue;
      if (operation.receiver == Operation::readOnly && !isFunction(*owner, operation)) continue;
      // A derived type's operation hides a base's of the same name.
      if (!seen.insert(operation.name.c_str()).second) continue;
      // One name gives one line per type. Where a type has several operations of a name, the first
      // one in the registry's order is the one whose parameters are sampled.
      reached.push_back({&type, owner, &operation});
    }
  }
  return reached;
}

// The text of what an operation gave: a number, whether a pointer is null, or that it gave a value.
std::string textOf(const Any& result) {
  // The text is what a line's operation returns for its run, so it is kept to things that do not
  // change from one run to the next. For a pointer it says only whether there is an object, since
  // an address would differ each time.
  if (result.empty()) return "";
  const Kiro::CommonForm form = result.common();
  switch (form.kind) {
    // The sign and the digits come from separate parts of the form: negative with bits of 5 gives
    // "-5". Printing the bits alone would lose the sign.
    case Kiro::CommonForm::integer: return Kiro::concat(form.negative ? "-" : "", form.bits).c_str();
    case Kiro::CommonForm::real: return Kiro::concat(form.number).c_str();
    case Kiro::CommonForm::object: return form.pointer ? "an object" : "null";
    case Kiro::CommonForm::none: break;
  }
  return "a value";
}

// The arguments of a line's operation: what its maker arranges, or the samples.
Arguments argumentsOf(Fresh& fresh, const Maker& maker, const Reached& reached, const Any& object = {}) {
  // An arranging step may change the object or the world around it, so this must be called after
  // the object is made and before the operation. Where no step is given and some parameter has no
  // sample, the operation is called with an empty list, and what comes of that is the line's
  // result.
  const auto arranged = maker.arrange.find(reached.operation->name.c_str());
  return arranged != maker.arrange.end() ? arranged->second(fresh, object)
                                         : fresh.all(*reached.operation).value_or(Arguments());
}

// Makes the line's object, by its maker, and gives the operation that calls it by name. The scene holds
// the object, and the call reaches it through a slot that letting go empties.
void makeLine(Testing::Scene& scene, const Reached& reached) {
  // The time is put in place before anything else in the scene, so that the object, its arguments
  // and its arranging steps are all made with it there.
  scene.make<Kiro::ManualTime>();
  Fresh& fresh = scene.make<Fresh>(scene);
  // Dereferenced without a test: a line is made only from what found has collected, which leaves
  // out the types that have no maker.
  const Maker& maker = *makerOf(*reached.type);
  if (maker.warm) {
    // This object belongs to the block and not to the scene, so the warm run's changes do not
    // carry over to the object that the line goes on to use. A refusal here is ignored, because
    // the same call is made again below, where its text is kept as the result.
    const Any first = fresh.make(maker);
    try {
      Kiro::call(first, reached.operation->name.c_str(), argumentsOf(fresh, maker, reached, first));
    } catch (const std::exception&) {
    }
  }
  // The slot is made in the scene because the closures below refer to it after this function has
  // returned.
  Any& object = scene.make<Any>(fresh.make(maker));
  Arguments arguments = argumentsOf(fresh, maker, reached, object);
  // A value has no pointer here. Nothing is given to the scene to hold then, and the value simply
  // stays in the slot.
  if (const Kiro::PtrInterface* pointer = object.common().pointer) {
    // The scene's hold and the slot are the two references that the test keeps to the object. The
    // cast is needed only because the common form gives a pointer to const.
    scene.hold(Kiro::Ptr<Kiro::PtrInterface>(const_cast<Kiro::PtrInterface*>(pointer)));
    // Without this the slot would go on holding the object after the scene had let go. The object
    // could then never end in the middle of a call, and the sweep would pass an operation that
    // fails to hold what it uses.
    scene.alsoLetGo([&object] { object = Any(); });
  }
  // The closure refers to the slot and does not copy it, since a copy would be one more reference
  // that nobody lets go of. The arguments are moved in and so live as long as the operation does,
  // which an operation with plain pointer parameters needs.
  scene.operation = [&object, name = reached.operation->name, arguments = std::move(arguments)] {
    try {
      return textOf(Kiro::call(object, name.c_str(), arguments));
    } catch (const std::exception& refusal) {
      // A refusal may name addresses, which differ from run to run.
      static const std::regex address("0x[0-9a-f]+");
      // Lower case hexadecimal after "0x" is replaced, so a refusal that reads "no entry at
      // 0x7f3a" becomes "threw no entry at an address" in each run.
      return std::regex_replace(std::string("threw ") + refusal.what(), address, "an address");
    }
  };
}

// Counts what a run says to any sink.
class Counting : private Kiro::Sink<Kiro::TraceLine>,
                 private Kiro::Sink<Kiro::LogMessage>,
                 private Kiro::Sink<Skimlog::Message> {
 public:
  // Only whether this is above zero matters to found, so the three kinds of message are added
  // together and their text is dropped.
  size_t said = 0;

 private:
  void write(const Kiro::TraceLine&) override { ++said; }
  void write(const Kiro::LogMessage&) override { ++said; }
  void write(const Skimlog::Message&) override { ++said; }
};

// How a first run of a line went, in a child, before it is swept in this process.
enum class Trial { callsOut, quiet, stopped };

// Every line that the registry gives, with how its first run went.
struct Found {
  // This list and the two after it run in parallel: the outcome and the trial at an index belong
  // to the operation at that index. They must be filled in the same order and never filtered
  // separately.
  std::vector<Reached> reached;
  std::vector<Testing::Outcome> outcomes;
  std::vector<Trial> trials;
  std::vector<std::string> noMaker;  // types with no maker
  size_t unswept = 0;                // operations that their makers leave out, saying why
};

// How long a line's first run in a child may take, sweep and all, on a loaded machine under the sanitizers.
constexpr unsigned trialSeconds = 300;

bool ranOutOfTime(const Testing::Outcome& outcome) {
  // The signal number means something only if a signal ended the child, so that is tested first.
  // SIGALRM is what alarm sends when its time is up, and its default action ends the process.
  return WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGALRM;
}

const Found& found() {
  // All the work is done on the first call and kept, because both the first test and the list of
  // lines need it and it starts a child for each operation.
  static const Found found = [] {
    Found found;
    for (const Kiro::String& name : Type::names()) {
      const Type& type = Type::named(name);
      // Such a type cannot be made on its own. Its operations are reached through the types
      // derived from it, as reachedOf goes up through their bases.
      if (kindOf(type) == Kind::unmade) continue;
      // The type is noted and passed over instead of failing here, so that the rest of the
      // registry is still tried and the first test can name all such types together.
      if (!makerOf(type)) {
        found.noMaker.push_back(Kiro::concat(name, " has no maker").c_str());
        continue;
      }
      const Maker& maker = *makerOf(type);
      for (const Reached& reached : reachedOf(type)) {
        // Looked up in the maker of the type at hand, so leaving an operation out of one type's
        // row does not leave it out of another that inherits it.
        if (maker.unswept.contains(reached.operation->name.c_str())) {
          ++found.unswept;
        } else {
          found.reached.push_back(reached);
        }
      }
    }
    // Exit codes for the child to say how its trial went. They differ from the 0 and 1 that
    // programs commonly end with, so a child that ends early by an ordinary exit is not mistaken
    // for one that finished.
    constexpr int quiet = 20;
    constexpr int callsOut = 21;
    // Each trial has a process of its own, so an operation that crashes or hangs on what its maker
    // gives costs only its own line. The changes that a trial makes to process state, such as the
    // trace levels, also end with it.
    found.outcomes = Testing::inChildren(found.reached.size(), [&](size_t index) {
      // Set before anything is made, so the limit covers the making of the object, the first run
      // and the sweep together.
      alarm(trialSeconds);
      Kiro::traceLevelsIs("*", Kiro::allTraceLevels);
      const Reached& reached = found.reached[index];
      size_t said = 0;
      {
        Testing::Scene scene;
        makeLine(scene, reached);
        // Begins after the line is made, so that what the maker and the arranging steps say is not
        // put down to the operation.
        const Counting counting;
        scene.operation();
        // Copied out because the counter ends with this block. The scene ends here too, before the
        // sweep makes scenes of its own.
        said = counting.said;
      }
      // One message is proof enough that the operation calls out, so the child skips the longer
      // sweep. _exit ends it at once, without the exit handlers and static destructors that it
      // shares with the test program.
      if (said) _exit(callsOut);
      // A test double's calls out are points too, which only the sweep counts.
      const size_t points = Testing::sweep({"", [&](Testing::Scene& each) { makeLine(each, reached); }});
      // With nothing said, the sweep decides: 3 points give code 21 and none gives 20. A quiet
      // trial therefore means that the run neither said anything nor visited a point.
      _exit(points ? callsOut : quiet);
    });
    // Anything but the two known codes counts as stopped, whether the child crashed, ran out of
    // time or left with another code.
    for (const Testing::Outcome& outcome : found.outcomes)
      found.trials.push_back(outcome.exited(callsOut) ? Trial::callsOut
                             : outcome.exited(quiet)  ? Trial::quiet
                                                      : Trial::stopped);
    return found;
  }();
  return found;
}

// Why a line may visit no point: its operation is generated, or its maker says why.
const char* whyQuiet(const Reached& reached) {
  // The general reasons come before the maker's own, so a row needs no text for a value's
  // operations or for generated setters. Null at the end means that nobody has given a reason, and
  // the line then fails if it visits no point.
  if (kindOf(*reached.type) == Kind::value) return "a value's operation works on the value alone";
  // Asked of the owner and not of the line's type, since an inherited operation is not among the
  // derived type's own members.
  if (!isFunction(*reached.owner, *reached.operation))
    return "a generated mutator, which calls out only to watchers, and here has none";
  const Maker& maker = *makerOf(*reached.type);
  const auto quiet = maker.quiet.find(reached.operation->name.c_str());
  if (quiet != maker.quiet.end()) return quiet->second;
  // The blanket reason holds only for operations that do not change the object. One that does
  // change it must be named under quiet, even in a class that otherwise only computes.
  return reached.operation->receiver == Operation::readOnly ? maker.quietReads : nullptr;
}

const std::vector<Testing::Line>& lines() {
  static const std::vector<Testing::Line> lines = [] {
    // A line keeps a plain pointer to its name, so the strings must neither move nor end. A deque
    // keeps them in place as it grows, where a vector could move them and leave the earlier
    // pointers dangling; being static, it lasts as long as the lines do.
    static std::deque<std::string> names;
    std::vector<Testing::Line> lines;
    const Found& all = found();
    for (size_t index = 0; index < all.reached.size(); ++index) {
      // Sweeping such a line in this process would bring its crash or its hang here and take the
      // other tests down with it. The first test accounts for these lines instead.
      if (all.trials[index] == Trial::stopped) continue;
      const Reached& reached = all.reached[index];
      const char* name = names.emplace_back(reached.name()).c_str();
      // The operation is captured by value, since the line is run long after this loop. A reason
      // is attached only after a quiet trial, so the text that a row gives for an operation that
      // did call out is not used.
      lines.push_back({name, [reached](Testing::Scene& scene) { makeLine(scene, reached); },
                       all.trials[index] == Trial::quiet ? whyQuiet(reached) : nullptr});
    }
    return lines;
  }();
  return lines;
}

// Reads only what the trials found and sweeps nothing itself. It covers what the lines below
// cannot show: types that have no maker, and operations whose trial stopped and so got no line.
TEST(Registry, EachTypeHasAMakerAndEachOperationALine) {
  const Found& all = found();
  for (const std::string& noMaker : all.noMaker) ADD_FAILURE() << noMaker;
  testing::Test::RecordProperty("unswept", std::to_string(all.unswept));
  // Collected in a loop of its own, because the line that stands in for a stopped one may come
  // later in the list.
  std::set<std::string> visited;
  for (size_t index = 0; index < all.reached.size(); ++index) {
    if (all.trials[index] != Trial::stopped) visited.insert(all.reached[index].ownName());
  }
  for (size_t index = 0; index < all.reached.size(); ++index) {
    const Reached& reached = all.reached[index];
    // A line that another type's line stands in for is still one that did not finish.
    if (ranOutOfTime(all.outcomes[index])) {
      ADD_FAILURE() << reached.name() << " did not finish its first run in " << trialSeconds << " s";
      continue;
    }
    // A stopped trial is excused when the operation that it shares with another type ran to its
    // end there. If "B::f" stops on D but finishes on E, which inherits it too, nothing is
    // reported; if it finishes nowhere, each type that reached it is.
    if (all.trials[index] != Trial::stopped || visited.contains(reached.ownName())) continue;
    ADD_FAILURE() << reached.name()
                  << " is visited by no line: swept in a child on what its maker gives, it ended with "
                  << all.outcomes[index].text() << ":\n"
                  << all.outcomes[index].errors;
  }
}

// Needs no setup, since each line makes its own world in the scenes that the sweep gives it.
struct EachOperation : testing::TestWithParam<Testing::Line> {};

TEST_P(EachOperation, HoldsWhatItUsesAtEachCallOut) {
  const Testing::Line& line = GetParam();
  // The sweep itself fails the test when something goes wrong at a point; the number it returns is
  // used below only to tell a quiet line from one that calls out.
  const size_t points = Testing::sweep(line);
  testing::Test::RecordProperty("points", std::to_string(points));
  if (points == 0) {
    // No points could also mean that the samples never got the operation to its work, so a line
    // passes without any only if a reason is on record.
    EXPECT_TRUE(line.noCallOut) << line.name
                                << " visits no point, and no reason is given why it calls nothing out";
  } else {
    // The reason was attached because the trial in the child was quiet, so a failure here means
    // that the two processes disagree. Something found once in a process and traced then, which an
    // earlier line may or may not have met, is one way to get there, and the warm flag is for
    // that.
    EXPECT_FALSE(line.noCallOut) << line.name << " is said to call nothing out (" << line.noCallOut
                                 << "), but visits " << points << " points";
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, EachOperation, testing::ValuesIn(lines()),
                         [](const testing::TestParamInfo<Testing::Line>& info) {
                           std::string name = info.param.name;
                           // Test names may hold only letters, digits and underscores, so "A::b_c"
                           // at index 7 becomes "Abc_7". The index keeps apart names that become
                           // equal, such as "Ab::c", and it shifts when lines before it come or
                           // go. The cast is there because isalnum is undefined for a negative
                           // char.
                           std::erase_if(name, [](char c) { return !std::isalnum(U8(c)); });
                           return name + "_" + std::to_string(info.index);
                         });

}  // namespace
