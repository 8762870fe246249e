#include "brontel/monitors/fabric/SerdesLinks.h"

#include "brontel/monitors/fabric/FabricDiagnostics.h"
#include "brontel/monitors/fabric/FapFabricCapacitySm.h"
#include "brontel/monitors/fabric/OrEmpty.h"

namespace Brontel::Fabric {

using namespace Hardware::Zodo;

namespace {

constexpr U32 toleratedLinkFailures = 2;

bool linkFailureMatters(const Cell::FapStatus& fap, const Cell::SerdesStatus& serdes) {
  const U32 fullFabric = fap.lastFullFabricCapacity();
  const U32 fullFap = fap.lastFullFapCapacity();
  if (fullFap <= fullFabric) {
    KIRO_TRACE(fabricTrace, 2, "Full fabric capacity: ", fullFabric, " Full fap capacity: ", fullFap,
               ". Do not log serdes link down event in this system.");
    return false;
  }
  KIRO_TRACE(fabricTrace, 1, "This card has insufficent fabric capacity.");
  if (serdes.linkUp()) return false;

  KIRO_TRACE(fabricTrace, 1, "link ", serdes.serdesId(), " is down");
  // With fewer connected SERDES than that this wraps, and every failure matters.
  const U32 needed = fap.connectedSerdesEntries().size() - toleratedLinkFailures;
  const U32 operational = fap.operationalSerdesEntries().size();
  KIRO_TRACE(fabricTrace, 1, "fullFabricCapacity is: ", fullFabric, " fullFapCapacity is: ", fullFap,
             " operational serdes: ", operational, " syslog link down event if less than ", needed,
             " are up");
  return operational < needed;
}

// Why the fabric element is meant to be out of reach; empty if it is not.
Kiro::String excuseFor(const FapFabricCapacitySm& sm, FeId feId, bool present) {
  for (const auto& [slotName, slot] : orEmpty(sm.systemZodoStatus()).slotInfoEntries()) {
    KIRO_TRACE(fabricTrace, 1, slotName, " ", slot.firstFeId());
    const U32 first = slot.firstFeId().value();
    if (feId.value() < first || feId.value() > first + slot.feIdSpan()) continue;
    KIRO_TRACE(fabricTrace, 9, feId, " is in ", slotName);
    if (!present) return Kiro::concat(" due to remove of ", slotName);
    if (orEmpty(sm.powerFuseAll()).powerOffRequestedHas(slotName)) {
      return Kiro::concat(" due to power off ", slotName);
    }
  }
  return {};
}

void reportLinkFailure(const FapFabricCapacitySm& sm, const Kiro::Name& fapName, SerdesId serdesId) {
  KIRO_TRACE(fabricTrace, 0, fapName, ":", serdesId, " is down");
  const Kiro::String local = Kiro::format("%s:%d", fapName, serdesId);
  const auto wiring = sm.fabricSerdesConfig(fapName, serdesId);
  const Kiro::Name peer = wiring ? wiring->peerChipName() : Kiro::Name();
  const SerdesId peerSerdes = wiring ? wiring->peerSerdesId() : SerdesId();
  KIRO_TRACE(fabricTrace, 1, "peerChip:", peer, " slice: ", sm.peerSliceName(peer), " peerName:", peer,
             " id:", peerSerdes);

  const FeId feId = wiring ? orEmpty(sm.systemZodoStatus()).feNameToId(peer) : FeId();
  KIRO_TRACE(fabricTrace, 1, "FeId: ", feId);
  const Kiro::String excuse = feId.isNull() ? Kiro::String() : excuseFor(sm, feId, wiring->peerPresent());
  if (excuse.empty()) {
    Kiro::log(serdesLinkFailed, local, peer, peerSerdes);
  } else {
    KIRO_TRACE(fabricTrace, 0, "SERDES ", local, " failed to link up with ", "SERDES ", peer, ":", peerSerdes,
               excuse, ". Please ignore.");
  }
}

}  // namespace

KiroChipStatus::KiroChipStatus(FapFabricCapacitySm& sm, const Kiro::Ptr<Notifier>& status)
    : Reactor(sm, status), sm_(sm) {
  serdesStatus_.follow(*this, &Notifier::fabricSerdesStatusAttr, &Notifier::fabricSerdesStatusEntries);
  onRetire([this] { doCleanupSerdesLinkUp(name()); });
  handleInitialized();
}

void KiroChipStatus::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 0, "void Brontel::FapFabricCapacitySm::KiroChipStatus::handleInitialized()");
  initializedIs(true);
}

// Its reactors go with it: they take the monitor for their owner, which may have ended by then.
void KiroChipStatus::disconnect() {
  for (const auto& [serdesId, serdes] : serdesStatusEntries()) serdes->disconnect();
  Reactor::disconnect();
}

void KiroChipStatus::doCleanupSerdesLinkUp(const Kiro::Name& name) {
  // A detached reactor may have outlived its monitor.
  if (!get()) return;
  // Each SERDES withdrawn notifies the chip's watchers, who may let go of the monitor, whose end would run
  // the clean-up hooks in the middle of this one.
  const Hold monitor(sm_);
  const auto fap = orEmpty(sm_.cellStatus()).fapStatus(name);
  if (initialized() && fap) fap->operationalSerdesDelAll();
}

KiroChipStatus::KiroSerdesStatus::KiroSerdesStatus(KiroChipStatus& chip, const Kiro::Ptr<Notifier>& status)
    : Reactor(chip.sm_, status), chip_(chip) {
  const auto linkChanged = [this] { handleSerdesLinkUp(get()->serdesId()); };
  on(&Notifier::linkUpAttr, linkChanged).onAttach(linkChanged);
}

void KiroChipStatus::KiroSerdesStatus::handleSerdesLinkUp(SerdesId serdesId) {
  // A detached reactor may have outlived its chip's reactor and the monitor.
  if (!get()) return;
  // A trace's sink, or a watcher of the chip's status, may remove the chip, and its reactors with it: what
  // this needs of them is taken first.
  FapFabricCapacitySm& sm = chip_.sm_;
  const Hold monitor(sm);
  const bool initialized = chip_.initialized();
  const Kiro::Name fapName = chip_.name();
  KIRO_TRACE(fabricTrace, 1, "handleSerdesLinkUp");
  if (!initialized) return;
  KIRO_TRACE(fabricTrace, 1, "handleSerdesLinkUp", " starts handling link: ", serdesId);

  const auto fap = orEmpty(sm.cellStatus()).fapStatus(fapName);
  const auto serdes = fap ? fap->fabricSerdesStatus(serdesId) : nullptr;
  if (!serdes) return;

  KIRO_TRACE(fabricTrace, 1, " fap ", fapName, " serdes ", serdesId,
             serdes->linkUp() ? " linkUp true " : " linkUp false ");
  if (serdes->linkUp()) {
    sm.doCheckLocalSerdesOperational(fapName, serdesId);
  } else {
    fap->operationalSerdesDel(serdesId);
  }
  sm.doCheckFabricCapacityThreshold(fapName);
  if (linkFailureMatters(*fap, *serdes)) reportLinkFailure(sm, fapName, serdesId);
}

}  // namespace Brontel::Fabric
