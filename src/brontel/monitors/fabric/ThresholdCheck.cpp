// Turns a chip's sums into its four published capacities, and reports when its fabric crosses the threshold.
#include "brontel/monitors/fabric/FabricDiagnostics.h"
#include "brontel/monitors/fabric/FapFabricCapacitySm.h"
#include "brontel/monitors/fabric/OrEmpty.h"
#include "brontel/monitors/fabric/Rates.h"

namespace Brontel {

using namespace Fabric;
using namespace Hardware::Zodo::Cell;

namespace {

// A chip's capacities in Mbps. Each is worked out when it is asked for: a watcher of one published figure
// may change a link, and the check that this interrupts must not go on with what was true before.
struct Capacities {
  const FapFabricCapacitySm& sm;
  const FapStatus& fap;

  U32 rate() const { return truncated(sm.serdesBitRate(fap.fapType())); }
  U32 operationalSerdes() const { return fap.operationalSerdesEntries().size(); }
  U32 operationalFabric() const { return operationalSerdes() * rate(); }
  U32 fullFabric() const { return fap.connectedSerdesEntries().size() * rate(); }
  float operationalFap() const { return sm.operIntfsCapacity(fap.name()); }
  float fullFap() const { return sm.allIntfsCapacity(fap.name()); }

  // With no interface up it is infinite, which is above any threshold; with no link up either it is NaN,
  // which is on neither side.
  float percent() const { return float(operationalFabric() * 100) / operationalFap(); }
};

// The last event makes the messages alternate, also from one monitor to the next.
void reportCrossing(FapStatus& fap, float percent, int threshold) {
  const FabricCapacityMonitorEvent lastEvent = fap.lastFabricCapacityMonitorEvent();
  if (percent < float(threshold) && lastEvent < capacityBelowThreshold_) {
    fap.lastFabricCapacityMonitorEventIs(capacityBelowThreshold_);
    fap.lastFabricCapacityMonitorEventTimeIs(Kiro::System::currentTime());
    Kiro::log(capacityBelowThreshold, fap.name(), percent, threshold);
  } else if (percent > float(threshold) && lastEvent == capacityBelowThreshold_) {
    fap.lastFabricCapacityMonitorEventTimeIs(Kiro::System::currentTime());
    fap.lastFabricCapacityMonitorEventIs(capacityAboveThreshold_);
    Kiro::log(capacityAboveThreshold, fap.name(), percent, threshold);
  }
}

}  // namespace

void FapFabricCapacitySm::doCheckFabricCapacityThreshold(const Kiro::Name& fapName) {
  if (!initialized()) return;
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 1, "doCheckFabricCapacityThreshold", " ", fapName);
  const auto fap = orEmpty(cellStatus()).fapStatus(fapName);
  if (!fap) return;

  const Capacities mbps{*this, *fap};
  fap->lastOperationalFabricCapacityIs(mbps.operationalFabric() / mbpsPerGbps);
  fap->lastOperationalFapCapacityIs(wholeGbps(mbps.operationalFap()));
  fap->lastFullFapCapacityIs(wholeGbps(mbps.fullFap()));
  fap->lastFullFabricCapacityIs(mbps.fullFabric() / mbpsPerGbps);

  KIRO_TRACE(fabricTrace, 1, " operationalSerdes ", mbps.operationalSerdes(), " bitRate ", mbps.rate(),
             " fabricCapacity ", mbps.operationalFabric());
  KIRO_TRACE(fabricTrace, 1, " fapCapacity ", mbps.operationalFap());
  KIRO_TRACE(fabricTrace, 1, " curCapacityPercent ", mbps.percent());
  KIRO_TRACE(fabricTrace, 1, " lastOpeFapCapacity ", fap->lastOperationalFapCapacity());
  KIRO_TRACE(fabricTrace, 1, " fabricFullCapacity:", fap->lastFullFabricCapacity(),
             " fapFullCapacity: ", fap->lastFullFapCapacity());

  if (fap->lastFullFapCapacity() > fap->lastFullFabricCapacity()) {
    KIRO_TRACE(fabricTrace, 1, "logEnable is False. ", "The card has insufficent fabric capacity by design.");
    return;
  }
  const auto& config = orEmpty(systemZodoConfig());
  if (config.fabricCapacityLogEnabled() && orEmpty(systemZodoStatus()).fabricCapacityEventsEnabled()) {
    reportCrossing(*fap, mbps.percent(), config.fabricCapacityThreshold());
  }
}

}  // namespace Brontel
