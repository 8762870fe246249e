/*
 * Looks up a debug counter by name in a chip's descriptor directory and reads its value at the
 * descriptor's index in shared memory. counterByName() refuses a request step by step, and
 * currentManager() supplies the mapping, replacing it when the card or the descriptor version has
 * changed. The last handled time and version of each chip carry that decision from one call to the
 * next.
 */
#include "brontel/counters/CounterDebugAccessor.h"

#include "platform/kiro/ActivityLoop.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace ZodoCounters {

using Hardware::Zodo::FapId;
using Hardware::Zodo::FapRevision;
using Hardware::Zodo::Status;
using Trimo::Counters::CounterDescriptorDir;
using Trimo::Counters::ShmemManager;

namespace {

constinit Kiro::TraceHandle traceHandle("CounterDebugAccessor");

// Traces the cause and returns the default result, so that each refusal above a read is a single
// return statement.
CounterDebugAccessorResult invalid(const auto&... cause) {
  KIRO_TRACE(traceHandle, 1, "counterByName", cause...);
  return {};
}

}  // namespace

CounterDebugAccessor::CounterDebugAccessor(Kiro::Ptr<const FapDescriptorDir> debugDescriptorDir,
                                           Status::PtrConst zodoStatus)
    : debugDescriptorDir_(std::move(debugDescriptorDir)), zodoStatus_(std::move(zodoStatus)) {
  handleInitialized();
}

void CounterDebugAccessor::handleInitialized() {
  const Hold self(*this);  // an agent or a script may run it again
  KIRO_TRACE(traceHandle, 0, "CounterDebugAccessor::", "handleInitialized");
  KIRO_ASSERT(debugDescriptorDir());
  KIRO_ASSERT(zodoStatus());
  shmemManagerDir_ = Trimo::Counters::shmemManagerDirFactory();
  initializedIs(true);
}

CounterDebugAccessorResult CounterDebugAccessor::counterByName(const Kiro::Name& counterName, FapId fapId) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 0, "counterByName", " counterName: ", counterName, " fapId: ", fapId);
  KIRO_ASSERT(initialized());
  if (!zodoStatus_->portMapValid()) return invalid(" portMap invalid");
  if (zodoStatus_->fapRevision(fapId) == FapRevision())
    return invalid(" Incorrect fapRevision for fapId: ", fapId);
  const auto descDir = descDirForFapRevision(debugDescriptorDir_, zodoStatus_, fapId);
  // Refusing version 0 here is what lets currentManager() take 0 to mean a chip not handled
  // before.
  if (!descDir || !descDir->valid() || descDir->versionNumber() == 0) return invalid(" descDir invalid");

  // This comes before the name check, so even a call with an unknown name brings the chip's
  // mapping up to date.
  const Kiro::Ptr<ShmemManager> manager = currentManager(fapId, *descDir);
  if (!descDir->counterDescriptorHas(counterName)) return invalid(" Unknown counterName: ", counterName);
  const U32 index = descDir->counterDescriptor(counterName).index();
  if (!manager->counterHas("", index)) return invalid(" No shared memory for counterName: ", counterName);
  return {true, manager->counter("", index)};
}

Kiro::Ptr<ShmemManager> CounterDebugAccessor::currentManager(FapId fapId,
                                                             const CounterDescriptorDir& descDir) {
  const U32 version = descDir.versionNumber();
  const Kiro::String linecard = Hardware::Zodo::fapNameToLinecardName(zodoStatus_->fapName(fapId));
  // Without card information the time is endOfTime, so a card that appears later differs from the
  // recorded time and causes a new mapping.
  const Kiro::Seconds genTime =
      zodoStatus_->cardInfoHas(linecard) ? zodoStatus_->cardInfo(linecard).genTime() : Kiro::endOfTime;

  // No directory in use has version 0, which is what a chip without an entry reads as.
  if (lastHandledCardGenIdTime(fapId) != genTime || lastHandledDescDirVersionNumber(fapId) != version) {
    KIRO_TRACE(traceHandle, 0, "counterByName", " NEW CARD cardGenIdTime: ", genTime,
               " linecardName: ", linecard);
    // The old manager has to go before managerIs() below, so that the chip is attached anew with
    // the current number of counters.
    shmemManagerDir_->managerDel(fapId);
  }
  Kiro::Ptr<ShmemManager> manager = shmemManagerDir_->managerIs(
      "ZodoDebugCounters", fapId, descDir.numCounters(), Trimo::Counters::FileMode::readOnly_);
  // Recorded only after managerIs() has returned: if that throws, the next call still sees a
  // difference and tries again. Once version 4 is recorded, calls with 4 and the same card time
  // keep the manager, and version 5 replaces it.
  lastHandledCardGenIdTimeIs(fapId, genTime);
  lastHandledDescDirVersionNumberIs(fapId, version);
  return manager;
}

Kiro::Ptr<CounterDebugAccessor> counterDebugAccessorFactory(
    const Kiro::Ptr<const FapDescriptorDir>& debugDescriptorDir, const Status::PtrConst& zodoStatus) {
  return Kiro::make<CounterDebugAccessor>(debugDescriptorDir, zodoStatus);
}

KIRO_TYPE(CounterDebugAccessor) {
  type.factory(counterDebugAccessorFactory);
  KIRO_REFLECT(debugDescriptorDir, zodoStatus, shmemManagerDir, lastHandledCardGenIdTime,
               lastHandledDescDirVersionNumber, initialized, counterByName, handleInitialized);
}
KIRO_TYPE(CounterDebugAccessorResult) {}

}  // namespace ZodoCounters
