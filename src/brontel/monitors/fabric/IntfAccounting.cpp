/*
 * Books the speeds of interfaces in the two sums of their chip and keeps them right as state and
 * speed change. Two paths write the same books: the pass of handleEthPhyIntfs() takes the
 * interfaces that are not booked yet, and the reactor's handlers follow single changes and
 * removals. Both find the chip through intfIdToFapName(), which lists an interface of unknown chip
 * for retry, and handleClock() repeats the pass while that list has entries. A handler of the
 * reactor that gets as far as the books finishes with a threshold check.
 */
#include "brontel/monitors/fabric/IntfAccounting.h"

#include "brontel/monitors/fabric/FabricDiagnostics.h"
#include "brontel/monitors/fabric/FapFabricCapacitySm.h"
#include "brontel/monitors/fabric/OrEmpty.h"
#include "brontel/monitors/fabric/Rates.h"

namespace Brontel {

using namespace Fabric;
using namespace Interface;
using Bruvik::IntfId;

namespace {

// Counted anew from each failed lookup, so the timer fires about 10 seconds after the last one.
constexpr Kiro::Seconds retryInterval = 10;

void increaseAllCapacity(FapFabricCapacitySm& sm, const Kiro::Name& fapName, U32 mbps) {
  const float sum = sm.allIntfsCapacityInc(fapName, float(mbps));
  KIRO_TRACE(fabricTrace, 6, " increasing allIntfsCapacity ", fapName, " to ", sum);
}

void decreaseOperCapacity(FapFabricCapacitySm& sm, const Kiro::Name& fapName, U32 mbps) {
  const float sum = sm.operIntfsCapacityDec(fapName, float(mbps));
  KIRO_TRACE(fabricTrace, 6, " decreasing operIntfsCapacity ", fapName, " to ", sum);
}

}  // namespace

U32 FapFabricCapacitySm::ethSpeedToMbps(EthSpeed speed) {
  switch (speed) {
    case ethSpeed10M_: return 10;
    case ethSpeed100M_: return 100;
    case ethSpeed1G_: return 1'000;
    case ethSpeed10G_: return 10'000;
    case ethSpeed25G_: return 25'000;
    case ethSpeed40G_: return 40'000;
    case ethSpeed50G_: return 50'000;
    case ethSpeed100G_: return 100'000;
    case ethSpeed200G_: return 200'000;
    case ethSpeed400G_: return 400'000;
    default: return 0;
  }
}

Kiro::Name FapFabricCapacitySm::intfIdToFapName(const IntfId& intfId) {
  // Only its traces call out, and their sink may let go of the monitor. A quiet call, which each change of
  // an interface makes, takes no hold.
  const Hold self(*this, fabricTrace.mayBeEnabled(9));
  const auto& system = orEmpty(systemZodoStatus());
  const auto port = system.intfToSpid(intfId);
  const auto fapId = system.portMap(port).fapId();
  Kiro::Name fapName = system.fapName(fapId);
  KIRO_TRACE(fabricTrace, 9, "intfIdToFapName: intfId: ", intfId, " sppid: ", port, " fapId: ", fapId,
             " fapName:", fapName);
  // The id decides, not the name. An interface whose id is known leaves the retry list even if the
  // cell does not list its chip yet, so the callers must look the chip up themselves.
  if (fapId.isNull()) {
    KIRO_TRACE(fabricTrace, 9, "Missing ", intfId);
    intfNotProcessedIs(intfId, true);
    intfClock_.timeMinIs(Kiro::System::currentTime() + retryInterval);
  } else if (intfNotProcessedHas(intfId)) {
    KIRO_TRACE(fabricTrace, 9, "Delete ", intfId);
    intfNotProcessedDel(intfId);
  }
  return fapName;
}

void FapFabricCapacitySm::handleEthPhyIntfs() {
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 1, "handleEthPhyIntfs");
  for (const auto& [intfId, status] : orEmpty(ethPhyIntfStatusDir()).intfStatusEntries()) {
    // Asked for booked interfaces too, because the call also takes an interface off the retry list
    // once its chip is known.
    const Kiro::Name fapName = intfIdToFapName(intfId);
    const auto fap = orEmpty(cellStatus()).fapStatus(fapName);
    if (!fap) {
      KIRO_TRACE(fabricTrace, 9, "fapStatus does not have", fapName);
    } else if (operIntfHas(intfId) || intfSpeedHas(intfId)) {
      // Booking it again would count it twice: a 10G interface would stand for 20'000 Mbps.
      KIRO_TRACE(fabricTrace, 9, "We already handled ", intfId);
    } else {
      accountIntf(*status, *fap);
    }
  }
}

void FapFabricCapacitySm::accountIntf(const EthPhyIntfStatus& status, FapStatus& fap) {
  const IntfId intfId = status.intfId();
  const Kiro::Name& fapName = fap.name();
  const U32 speed = ethSpeedToMbps(status.speed());
  KIRO_TRACE(fabricTrace, 5, "handleEthPhyIntfs", " ", intfId, " ", fapName, " speed ", speed);
  // The books are complete before anything is published, since a watcher may change this interface.
  allIntfsCapacityInc(fapName, float(speed));
  intfSpeedIs(intfId, speed);
  if (status.operStatus() == operStatusUp_) {
    KIRO_TRACE(fabricTrace, 6, " intfId ", intfId, " is up");
    operIntfIs(intfId, true);
    // The increment is worked out before the setter runs, so the sum already holds this interface
    // when a watcher is told. Fractions are cut off: interfaces of 1G and 100M make 1'100 Mbps,
    // published as 1.
    fap.lastOperationalFapCapacityIs(wholeGbps(operIntfsCapacityInc(fapName, float(speed))));
    KIRO_TRACE(fabricTrace, 6, " updated for intfId: ", intfId,
               " capacity: ", fap.lastOperationalFapCapacity());
  }
  KIRO_TRACE(fabricTrace, 6, " increasing operIntfsCapacity ", fapName, " to ", operIntfsCapacity(fapName),
             " increasing allIntfsCapacity ", fapName, " to ", allIntfsCapacity(fapName));
  // The sum is read again here, since a watcher of the figure published above may have changed it.
  // Interfaces that are down count in it too.
  fap.lastFullFapCapacityIs(wholeGbps(allIntfsCapacity(fapName)));
}

void FapFabricCapacitySm::handleClock() {
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 9, "FapFabricCapacitySm::handleClock");
  if (!initialized()) {
    KIRO_TRACE(fabricTrace, 9, "Skip handleClock, init is false.");
  } else if (intfNotProcessed_.empty()) {
    KIRO_TRACE(fabricTrace, 9, "All interfaces are processed. ");
    // The list can be empty when a change of an interface settled the last lookup before the timer
    // fired. Otherwise the pass below sets the timer again for each interface still without a
    // chip.
    intfClock_.timeMinIs(Kiro::endOfTime);
  } else {
    KIRO_TRACE(fabricTrace, 9, "handleClock -> handleEthPhyIntfs");
    handleEthPhyIntfs();
    KIRO_TRACE(fabricTrace, 9, "handleClock -> handleEthPhyIntfs done");
  }
}

KiroEthPhyIntfStatus::KiroEthPhyIntfStatus(FapFabricCapacitySm& sm, const Kiro::Ptr<Notifier>& status)
    : Reactor(sm, status), sm_(sm) {
  // Each handler serves both a change and a new attachment. During construction neither does
  // anything, because initialized() becomes true only in the last step.
  const auto operStatusChanged = [this] { handleIntfOperState(get()->intfId()); };
  const auto speedChanged = [this] { handleIntfSpeed(get()->intfId()); };
  on(&EthPhyIntfStatus::operStatusAttr, operStatusChanged).on(&EthPhyIntfStatus::speedAttr, speedChanged);
  onAttach(operStatusChanged).onAttach(speedChanged);
  onRetire([this] { doCleanupIntfOperState(get()->intfId()); });
  handleInitialized();
}

void KiroEthPhyIntfStatus::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 1, "void Brontel::FapFabricCapacitySm::KiroEthPhyIntfStatus::handleInitialized()");
  initializedIs(true);
}

// A trace's sink may let go of the monitor, or remove the interface and this reactor with it: the monitor
// is held, and nothing of the reactor is used after the first call out.
void KiroEthPhyIntfStatus::handleIntfOperState(const IntfId& intfId) {
  // A detached reactor may have outlived its monitor.
  if (!initialized() || !get()) return;
  FapFabricCapacitySm& sm = sm_;
  // Only traces call out before the last step, so a quiet call, which each change of an interface's state
  // makes, takes no hold.
  const Hold monitor(
      sm, fabricTrace.mayBeEnabled(1) || fabricTrace.mayBeEnabled(6) || fabricTrace.mayBeEnabled(9));
  KIRO_TRACE(fabricTrace, 1, "handleIntfOperState", " intf ", intfId);
  const Kiro::Name fapName = sm.intfIdToFapName(intfId);
  if (!orEmpty(sm.cellStatus()).fapStatusHas(fapName)) {
    KIRO_TRACE(fabricTrace, 9, "handleIntfOperState: ", fapName, " is not in fapStatus");
    return;
  }
  // Looked up in the directory rather than taken from this reactor, which a trace may have ended.
  // Null means that the directory no longer lists the interface.
  const auto status = orEmpty(sm.ethPhyIntfStatusDir()).intfStatus(intfId);
  if (!status) return;
  const U32 speed = sm.ethSpeedToMbps(status->speed());
  KIRO_TRACE(fabricTrace, 6, " intfId ", intfId, " operStatus ", status->operStatus(), " speed ", speed);

  // A speed other than the recorded one is for handleIntfSpeed to apply, to both sums.
  const bool accounted = sm.intfSpeedHas(intfId);
  if (status->operStatus() == operStatusUp_ && !sm.operIntfHas(intfId)) {
    sm.operIntfIs(intfId, true);
    // The recorded speed is added, so that the sum matches intfSpeed. If an interface booked at
    // 10G comes up at 25G, this adds 10'000, and handleIntfSpeed() adds the other 15'000 to both
    // sums.
    const float sum = sm.operIntfsCapacityInc(fapName, float(accounted ? sm.intfSpeed(intfId) : speed));
    KIRO_TRACE(fabricTrace, 6, " increasing operIntfsCapacity ", fapName, " to ", sum);
  } else if (status->operStatus() == operStatusDown_ && sm.operIntfHas(intfId)) {
    decreaseOperCapacity(sm, fapName, sm.intfSpeed(intfId));
    sm.operIntfDel(intfId);
  }
  // A first event can find the interface down: a 100G one then adds 100'000 to allIntfsCapacity
  // and nothing to operIntfsCapacity.
  if (!accounted) {
    increaseAllCapacity(sm, fapName, speed);
    sm.intfSpeedIs(intfId, speed);
  }
  sm.doCheckFabricCapacityThreshold(fapName);
}

// Holds the monitor for the reason that handleIntfOperState() gives.
void KiroEthPhyIntfStatus::handleIntfSpeed(const IntfId& intfId) {
  if (!initialized() || !get()) return;
  FapFabricCapacitySm& sm = sm_;
  const Hold monitor(sm);
  const Kiro::Name fapName = sm.intfIdToFapName(intfId);
  const auto status = orEmpty(sm.ethPhyIntfStatusDir()).intfStatus(intfId);
  if (!orEmpty(sm.cellStatus()).fapStatusHas(fapName) || !status) return;
  const U32 previous = sm.intfSpeed(intfId);
  const U32 speed = sm.ethSpeedToMbps(status->speed());
  KIRO_TRACE(fabricTrace, 1, "handleIntfSpeed", " ", intfId, " ", fapName, " speed ", speed, " prevSpeed ",
             previous);
  sm.intfSpeedIs(intfId, speed);

  // Must be read before operIntfIs() below. An interface booked as down at 10G that is now up at
  // 25G joins with its full 25'000; were counted true by then, the difference of 15'000 would be
  // added on top.
  const bool counted = sm.operIntfHas(intfId);
  if (!counted && status->operStatus() == operStatusUp_) {
    sm.operIntfIs(intfId, true);
    sm.operIntfsCapacityInc(fapName, float(speed));
  }
  // The branches keep the unsigned differences from wrapping. From 40G to 100G, 60'000 is added to
  // allIntfsCapacity, and to operIntfsCapacity if the interface was counted before; the way back
  // takes the same out.
  if (previous == 0 || speed > previous) {
    if (counted) sm.operIntfsCapacityInc(fapName, float(speed - previous));
    increaseAllCapacity(sm, fapName, speed - previous);
  } else if (speed < previous) {
    if (counted) decreaseOperCapacity(sm, fapName, previous - speed);
    const float sum = sm.allIntfsCapacityDec(fapName, float(previous - speed));
    KIRO_TRACE(fabricTrace, 6, "handleIntfSpeed", " allIntfsCapacity ", fapName, " ", sum);
  }
  sm.doCheckFabricCapacityThreshold(fapName);
}

// Holds the monitor for the reason that handleIntfOperState() gives.
void KiroEthPhyIntfStatus::doCleanupIntfOperState(const IntfId& intfId) {
  if (!initialized() || !get()) return;
  FapFabricCapacitySm& sm = sm_;
  const Hold monitor(sm);
  KIRO_TRACE(fabricTrace, 1, "doCleanupIntfOperState", " intf ", intfId);
  // Only the port map says whose sums hold the interface: one that has lost its entry there stays in them.
  const Kiro::Name fapName = sm.intfIdToFapName(intfId);
  if (!orEmpty(sm.cellStatus()).fapStatusHas(fapName)) return;
  // Deleting the entry yields the booked speed, so what went in is what comes out. With both marks
  // gone, handleEthPhyIntfs() can book the interface afresh if it returns.
  const float speed = float(sm.intfSpeedDel(intfId));
  if (sm.operIntfHas(intfId)) {
    sm.operIntfsCapacityDec(fapName, speed);
    sm.operIntfDel(intfId);
  }
  sm.allIntfsCapacityDec(fapName, speed);
  sm.doCheckFabricCapacityThreshold(fapName);
}

}  // namespace Brontel
