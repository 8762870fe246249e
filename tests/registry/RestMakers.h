// What the registry sweep's makers build in C++ for the counter stores and the ACL accessor, the PCI
// programmer, and the interrupt machines: objects in a state where their operations have work to do, with an
// agent's watchers on them, so that their changes are calls out too.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "brontel/counters/AradDropCounterInfo.h"
#include "brontel/counters/FifoDmaConstants.h"
#include "brontel/interrupts/DeferredInterruptSm.h"
#include "brontel/interrupts/QuietPeriodSm.h"
#include "brontel/schan/BrontelPciProgrammer.h"
#include "counters/access/CounterScenes.h"
#include "platform/corvane/EntityManager.h"
#include "platform/kiro/Any.h"
#include "platform/trimo/FeatureInfo.h"
#include "schan/FakeDescriptor.h"
#include "support/ScopedVariable.h"

namespace Rest {

using Kiro::Any;
using Kiro::Arguments;
using Testing::Scene;

// Why an operation calls nothing out, or is left to other lines.
constexpr const char* computes = "computes from its generation's numbers";
constexpr const char* constantSetter = "a setter of a constant, which takes only the value that it has";
constexpr const char* noTimeout =
    "the base generation has no timeout registers and a clock of 0 Hz, so asking stops the process";
constexpr const char* narrow = "no descriptor is this narrow, so it stops the process";
constexpr const char* agentsPart = "the base leaves handling to the agent's subclass, and stops the process";
constexpr const char* addresses =
    "the segments' addresses follow their owners and refuse a change, which stops the process";

// A timeout of 10 microseconds for each operation that converts one, where 0 stops the process. The argument
// is an Any in so many words: in a generic lambda Clang takes a lone number in braces for the vector's size.
template <class Arrange>
std::map<std::string, Arrange, std::less<>> timeouts() {
  const Arrange tenMicroseconds = [](auto&, const Any&) { return Arguments{Any(U32(10))}; };
  return {{"microsecondsToConfigRegTimeoutCount", tenMicroseconds},
          {"microsecondsToConfig1RegTimeoutCount", tenMicroseconds},
          {"microsecondsToTimeoutTickCount", tenMicroseconds}};
}

// A store of the pmf source on three chips, with chip 0's counts in its current segments, watched.
inline Any store(Scene& scene) {
  using Hardware::Zodo::ShmemAccessor;
  const Testing::CounterScene system(scene);
  Kiro::Ptr<ShmemAccessor> store = system.store();
  Testing::watchInSweep(scene, store, &ShmemAccessor::currentShmemAttr, &ShmemAccessor::currentShmemPtrAttr,
                        &ShmemAccessor::snapshotShmemAttr, &ShmemAccessor::snapshotShmemPtrAttr,
                        &ShmemAccessor::sourceMaxNumEntriesAttr, &ShmemAccessor::countersMemSizePerCoreAttr,
                        &ShmemAccessor::initializedAttr);
  return store;
}

// Entry 5 of chip 0's core 0, by the revision of chip 0, which the store lays out.
inline Arguments validated() {
  using namespace Hardware::Zodo;
  const Kiro::Ptr<const CrpsCounters> model = CrpsCounters::crpsCountersFactory(majorJericho_);
  return {Testing::chip0, FapRevMajor(majorJericho_), Testing::core0, Testing::entry, model};
}

// The manager that the ACL accessor mounts its tables through, kept by the run.
inline Kiro::Ptr<Corvane::EntityManager> manager(Scene& scene) {
  return scene.make<Kiro::Ptr<Corvane::EntityManager>>(Corvane::entityManagerFactory());
}

inline const FlexCounters::FeatureId acl = FlexCounters::AclIngress_;

// The ACL accessor with AclIngress mounted on its tables, watched. It alone holds its engine and chips, which
// the stores given to it as arguments share, and outlive it with.
inline Any aclAccessor(Scene& scene) {
  using Hardware::Zodo::AclCounterAccessor;
  Testing::CounterWorld& world = scene.make<Testing::CounterWorld>();
  scene.make<Testing::ScopedVariable>("SIMULATION_VMID", "1");  // so that the current tables are sized
  Kiro::Ptr<AclCounterAccessor> accessor = Hardware::Zodo::aclCounterAccessorFactory(
      "", std::exchange(world.engine, nullptr), std::exchange(world.status, nullptr));
  accessor->doMountFeatureMem(manager(scene), {Testing::pmf, Hardware::Zodo::fapTypeJericho_}, acl, 3, true);
  Testing::watchInSweep(scene, accessor, &AclCounterAccessor::featureIdListPtrAttr,
                        &AclCounterAccessor::currentMemAttr, &AclCounterAccessor::snapshotMemAttr,
                        &AclCounterAccessor::counterMemInitializedAttr, &AclCounterAccessor::crpsSourceAttr,
                        &AclCounterAccessor::shmemAccessorAttr, &AclCounterAccessor::countersPerEntryAttr,
                        &AclCounterAccessor::countersPerCoreAttr, &AclCounterAccessor::initializedAttr);
  return accessor;
}

// Mounting AclIngress again, which the maker mounted, once it is unmounted.
inline Arguments remount(Scene& scene, const Any& accessor) {
  const auto made = accessor.as<Kiro::Ptr<Hardware::Zodo::AclCounterAccessor>>();
  made->doUnmountFeatureMem(acl);
  return {manager(scene), Hardware::Zodo::SourceAndFapType{Testing::pmf, Hardware::Zodo::fapTypeJericho_},
          acl, U32(3), true};
}

// A store of the pmf source on the accessor's own engine and chips, which a store that another maker made,
// with a system of its own, would outlive.
inline Arguments storeOfSource(const Any& accessor) {
  const auto made = accessor.as<Kiro::Ptr<Hardware::Zodo::AclCounterAccessor>>();
  return {Testing::pmf, Hardware::Zodo::shmemAccessorFactory(made->counterEngineStatus(), made->zodoStatus(),
                                                             Testing::pmf, 3, true)};
}

// A 32-bit register for the programmer to read or write, kept by the run.
inline Arguments reg32(Scene& scene) {
  auto& reg = scene.make<Testing::FakeDescriptor>(false, std::vector<U32>{0x12345678});
  return {Kiro::String("version"), static_cast<AsicUtils::BcmAsicBase*>(&reg)};
}

// A destination for a register's four bytes, kept by the run.
inline Arguments read32(Scene& scene) { return {U32(0x40), scene.make<std::array<U8, 4>>().data()}; }

// An agent registered for interrupts 1 and 2, and a collection in which they are asserted on chip Fap1, both
// watched.
struct Asserted {
  explicit Asserted(Scene& scene) {
    using namespace Zodo::Interrupts;
    for (const U32 id : {1, 2}) {
      agent->interruptIs(ZodoInterruptId(id), true);
      collection->zodoInterruptDataIs({"Fap1", ZodoInterruptId(id)}, true);
    }
    Testing::watchInSweep(scene, agent, &AgentInterruptData::interruptLastReportedTimeAttr);
    Testing::watchInSweep(scene, collection, &ZodoInterruptDataCollection::zodoInterruptDataAttr);
  }

  Kiro::Ptr<Zodo::Interrupts::AgentInterruptData> agent = Kiro::make<Zodo::Interrupts::AgentInterruptData>();
  Kiro::Ptr<Zodo::Interrupts::ZodoInterruptDataCollection> collection =
      Kiro::make<Zodo::Interrupts::ZodoInterruptDataCollection>("interrupts");
};

inline const Zodo::Interrupts::ZodoInterruptData firstAsserted{"Fap1", Zodo::Interrupts::ZodoInterruptId(1)};

// The reporter of those interrupts, in its quiet period, with its turn at interrupt 2, and watched.
inline Any reporter(Scene& scene) {
  using Zodo::Interrupts::QuietPeriodSm;
  const Asserted asserted(scene);
  const Kiro::Ptr<QuietPeriodSm> reporter = QuietPeriodSm::QuietPeriodSmIs(
      asserted.agent, asserted.collection, 10, Kiro::activityManager()->clock());
  reporter->interruptBookmarkIs({"Fap1", Zodo::Interrupts::ZodoInterruptId(2)});
  Testing::watchInSweep(scene, reporter, &QuietPeriodSm::interruptBookmarkAttr,
                        &QuietPeriodSm::quietPeriodAttr);
  return reporter;
}

// The base of an agent's deferred handler on a slice of chip Fap1 that asks for a clear, on which interrupt 1
// has fired since and is queued, and watched.
inline Any deferred(Scene& scene) {
  using namespace Zodo::Interrupts;
  const Asserted asserted(scene);
  const auto fap = Kiro::make<ZodoInterrupt>("Fap1");
  const auto slice = Kiro::make<SliceInterrupt>();
  slice->chipInterruptIs(fap);
  // A handler that is not yet initialized ignores the request, which a clear by name then finds.
  slice->clearInterruptsIs(true);
  const Kiro::Ptr<DeferredInterruptSm> handler =
      deferredInterruptSmFactory(slice, asserted.agent, Kiro::activityManager()->clock());
  fap->interruptCountInc(ZodoInterruptId(1));
  Testing::watchInSweep(scene, handler, &DeferredInterruptSm::isQueuedAttr,
                        &DeferredInterruptSm::deferredInterruptQueueAttr,
                        &DeferredInterruptSm::initializedAttr, &DeferredInterruptSm::quietPeriodAttr,
                        &DeferredInterruptSm::deferredPeriodAttr);
  return handler;
}

}  // namespace Rest
