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

constexpr Kiro::Seconds retryInterval = 10;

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
  const auto& system = orEmpty(systemZodoStatus());
  const auto port = system.intfToSpid(intfId);
  const auto fapId = system.portMap(port).fapId();
  Kiro::Name fapName = system.fapName(fapId);
  KIRO_TRACE(fabricTrace, 9, "intfIdToFapName: intfId: ", intfId, " sppid: ", port, " fapId: ", fapId,
             " fapName:", fapName);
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
    const Kiro::Name fapName = intfIdToFapName(intfId);
    const auto fap = orEmpty(cellStatus()).fapStatus(fapName);
    if (!fap) {
      KIRO_TRACE(fabricTrace, 9, "fapStatus does not have", fapName);
    } else if (operIntfHas(intfId) || intfSpeedHas(intfId)) {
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
    fap.lastOperationalFapCapacityIs(wholeGbps(operIntfsCapacityInc(fapName, float(speed))));
    KIRO_TRACE(fabricTrace, 6, " updated for intfId: ", intfId,
               " capacity: ", fap.lastOperationalFapCapacity());
  }
  KIRO_TRACE(fabricTrace, 6, " increasing operIntfsCapacity ", fapName, " to ", operIntfsCapacity(fapName),
             " increasing allIntfsCapacity ", fapName, " to ", allIntfsCapacity(fapName));
  fap.lastFullFapCapacityIs(wholeGbps(allIntfsCapacity(fapName)));
}

void FapFabricCapacitySm::handleClock() {
  KIRO_TRACE(fabricTrace, 9, "FapFabricCapacitySm::handleClock");
  if (!initialized()) {
    KIRO_TRACE(fabricTrace, 9, "Skip handleClock, init is false.");
  } else if (intfNotProcessed_.empty()) {
    KIRO_TRACE(fabricTrace, 9, "All interfaces are processed. ");
    intfClock_.timeMinIs(Kiro::endOfTime);
  } else {
    KIRO_TRACE(fabricTrace, 9, "handleClock -> handleEthPhyIntfs");
    handleEthPhyIntfs();
    KIRO_TRACE(fabricTrace, 9, "handleClock -> handleEthPhyIntfs done");
  }
}

KiroEthPhyIntfStatus::KiroEthPhyIntfStatus(FapFabricCapacitySm& sm, const Kiro::Ptr<Notifier>& status)
    : Reactor(sm, status), sm_(sm) {
  const auto operStatusChanged = [this] { handleIntfOperState(get()->intfId()); };
  const auto speedChanged = [this] { handleIntfSpeed(get()->intfId()); };
  on(&EthPhyIntfStatus::operStatusAttr, operStatusChanged).on(&EthPhyIntfStatus::speedAttr, speedChanged);
  onAttach(operStatusChanged).onAttach(speedChanged);
  onRetire([this] { doCleanupIntfOperState(get()->intfId()); });
  handleInitialized();
}

void KiroEthPhyIntfStatus::handleInitialized() {
  KIRO_TRACE(fabricTrace, 1, "void Brontel::FapFabricCapacitySm::KiroEthPhyIntfStatus::handleInitialized()");
  initializedIs(true);
}

void KiroEthPhyIntfStatus::handleIntfOperState(const IntfId& intfId) {
  if (!initialized()) return;
  KIRO_TRACE(fabricTrace, 1, "handleIntfOperState", " intf ", intfId);
  const Kiro::Name fapName = sm_.intfIdToFapName(intfId);
  if (!orEmpty(sm_.cellStatus()).fapStatusHas(fapName)) {
    KIRO_TRACE(fabricTrace, 9, "handleIntfOperState: ", fapName, " is not in fapStatus");
    return;
  }
  const auto status = orEmpty(sm_.ethPhyIntfStatusDir()).intfStatus(intfId);
  if (!status) return;
  const U32 speed = sm_.ethSpeedToMbps(status->speed());
  KIRO_TRACE(fabricTrace, 6, " intfId ", intfId, " operStatus ", status->operStatus(), " speed ", speed);

  // A speed other than the recorded one is for handleIntfSpeed to apply, to both sums.
  const bool accounted = sm_.intfSpeedHas(intfId);
  if (status->operStatus() == operStatusUp_ && !sm_.operIntfHas(intfId)) {
    sm_.operIntfIs(intfId, true);
    const float sum = sm_.operIntfsCapacityInc(fapName, float(accounted ? sm_.intfSpeed(intfId) : speed));
    KIRO_TRACE(fabricTrace, 6, " increasing operIntfsCapacity ", fapName, " to ", sum);
  } else if (status->operStatus() == operStatusDown_ && sm_.operIntfHas(intfId)) {
    decreaseOperCapacity(fapName, sm_.intfSpeed(intfId));
    sm_.operIntfDel(intfId);
  }
  if (!accounted) {
    increaseAllCapacity(fapName, speed);
    sm_.intfSpeedIs(intfId, speed);
  }
  sm_.doCheckFabricCapacityThreshold(fapName);
}

void KiroEthPhyIntfStatus::handleIntfSpeed(const IntfId& intfId) {
  if (!initialized()) return;
  const Kiro::Name fapName = sm_.intfIdToFapName(intfId);
  const auto status = orEmpty(sm_.ethPhyIntfStatusDir()).intfStatus(intfId);
  if (!orEmpty(sm_.cellStatus()).fapStatusHas(fapName) || !status) return;
  const U32 previous = sm_.intfSpeed(intfId);
  const U32 speed = sm_.ethSpeedToMbps(status->speed());
  KIRO_TRACE(fabricTrace, 1, "handleIntfSpeed", " ", intfId, " ", fapName, " speed ", speed, " prevSpeed ",
             previous);
  sm_.intfSpeedIs(intfId, speed);

  const bool counted = sm_.operIntfHas(intfId);
  if (!counted && status->operStatus() == operStatusUp_) {
    sm_.operIntfIs(intfId, true);
    sm_.operIntfsCapacityInc(fapName, float(speed));
  }
  if (previous == 0 || speed > previous) {
    if (counted) sm_.operIntfsCapacityInc(fapName, float(speed - previous));
    increaseAllCapacity(fapName, speed - previous);
  } else if (speed < previous) {
    if (counted) decreaseOperCapacity(fapName, previous - speed);
    const float sum = sm_.allIntfsCapacityDec(fapName, float(previous - speed));
    KIRO_TRACE(fabricTrace, 6, "handleIntfSpeed", " allIntfsCapacity ", fapName, " ", sum);
  }
  sm_.doCheckFabricCapacityThreshold(fapName);
}

void KiroEthPhyIntfStatus::doCleanupIntfOperState(const IntfId& intfId) {
  if (!initialized()) return;
  KIRO_TRACE(fabricTrace, 1, "doCleanupIntfOperState", " intf ", intfId);
  // Only the port map says whose sums hold the interface: one that has lost its entry there stays in them.
  const Kiro::Name fapName = sm_.intfIdToFapName(intfId);
  if (!orEmpty(sm_.cellStatus()).fapStatusHas(fapName)) return;
  const float speed = float(sm_.intfSpeedDel(intfId));
  if (sm_.operIntfHas(intfId)) {
    sm_.operIntfsCapacityDec(fapName, speed);
    sm_.operIntfDel(intfId);
  }
  sm_.allIntfsCapacityDec(fapName, speed);
  sm_.doCheckFabricCapacityThreshold(fapName);
}

void KiroEthPhyIntfStatus::increaseAllCapacity(const Kiro::Name& fapName, U32 mbps) {
  const float sum = sm_.allIntfsCapacityInc(fapName, float(mbps));
  KIRO_TRACE(fabricTrace, 6, " increasing allIntfsCapacity ", fapName, " to ", sum);
}

void KiroEthPhyIntfStatus::decreaseOperCapacity(const Kiro::Name& fapName, U32 mbps) {
  const float sum = sm_.operIntfsCapacityDec(fapName, float(mbps));
  KIRO_TRACE(fabricTrace, 6, " decreasing operIntfsCapacity ", fapName, " to ", sum);
}

}  // namespace Brontel
