/*
 * Decides which local fabric SERDES are operational: the link is up, the SERDES is not isolated,
 * and neither is its peer. Changes come in three ways: a local SERDES under its own number, a
 * peer's SERDES that is translated through the peer mapping, and a full pass when an isolation
 * object goes. Where the local SERDES is found, they end in publish(), which updates the chip's
 * sets and then checks its threshold. Both directions share peerSliceName, which tells a local
 * check in which slice to look for the peer; the full pass fills it, and so does finding an
 * isolated peer.
 */
#include "brontel/monitors/fabric/SerdesIsolation.h"

#include "brontel/monitors/fabric/FabricDiagnostics.h"
#include "brontel/monitors/fabric/FapFabricCapacitySm.h"
#include "brontel/monitors/fabric/OrEmpty.h"

namespace Brontel {

using namespace Fabric;
using namespace Hardware::Zodo;
using Kiro::Name;

namespace {

// A local SERDES, kept alive while the watchers of its chip's status run.
struct LocalSerdes {
  // Set whenever status is, so callers test status alone.
  Kiro::Ptr<Cell::FapStatus> fap;
  Kiro::Ptr<const Cell::SerdesStatus> status;
};

// Its status is null if the cell does not list it.
LocalSerdes findSerdes(const FapFabricCapacitySm& sm, const Name& fapName, SerdesId serdesId) {
  const auto fap = orEmpty(sm.cellStatus()).fapStatus(fapName);
  if (!fap) {
    KIRO_TRACE(fabricTrace, 9, "fapStatus does not have", fapName);
    return {};
  }
  const auto status = fap->fabricSerdesStatus(serdesId);
  if (!status) KIRO_TRACE(fabricTrace, 9, "fabricSerdesStatus does not have ", serdesId);
  return {fap, status};
}

// Serves both sides, as the system's collection holds objects of the same kind as the local slice.
bool isIsolatedIn(const SliceIsolatedSerdes& slice, const Name& chip, SerdesId serdesId) {
  return orEmpty(slice.chipIsolatedSerdes(chip)).isolatedSerdes(serdesId);
}

// A peer that is not known is not isolated.
bool isPeerOfIsolated(FapFabricCapacitySm& sm, const Name& fapName, SerdesId serdesId) {
  const auto wiring = sm.fabricSerdesConfig(fapName, serdesId);
  if (!wiring) return false;
  const Name& peer = wiring->peerChipName();
  // Copied, because isPeerSerdesIsolated() may replace or drop the entry that it comes from.
  const Name slice = sm.peerSliceName(peer);
  const bool isolated = sm.isPeerSerdesIsolated(slice, peer, wiring->peerSerdesId());
  KIRO_TRACE(fabricTrace, 1, " peerSlice ", slice, " peerChip ", peer, " peerId ", wiring->peerSerdesId(),
             " peerIsolated ", isolated);
  return isolated;
}

// Its callers hold the monitor.
void publish(FapFabricCapacitySm& sm, const LocalSerdes& serdes, bool operational) {
  const SerdesId serdesId = serdes.status->serdesId();
  KIRO_TRACE(fabricTrace, 1, operational ? " Adding " : " Deleting ", serdesId, " from operationalSerdes");
  if (operational) {
    serdes.fap->operationalSerdesIs(serdesId, true);
  } else {
    serdes.fap->operationalSerdesDel(serdesId);
  }
  // Kept apart from the operational set: a connected SERDES that is isolated leaves
  // operationalSerdes but stays in connectedSerdes.
  if (serdes.status->connected()) {
    serdes.fap->connectedSerdesIs(serdesId, true);
  } else {
    serdes.fap->connectedSerdesDel(serdesId);
  }
  sm.doCheckFabricCapacityThreshold(serdes.fap->name());
}

}  // namespace

Kiro::Ptr<const Cell::SerdesConfig> FapFabricCapacitySm::fabricSerdesConfig(const Name& fapName,
                                                                            SerdesId serdesId) const {
  return orEmpty(orEmpty(fruConfig()).fapConfig(fapName)).fabricSerdesConfig(serdesId);
}

bool FapFabricCapacitySm::isLocalSerdesIsolated(const Name& fapName, SerdesId serdesId) const {
  return isIsolatedIn(orEmpty(sliceIsolatedSerdes()), fapName, serdesId);
}

bool FapFabricCapacitySm::isPeerSerdesIsolated(const Name& slice, const Name& peerChip, SerdesId serdesId) {
  const auto& isolation = orEmpty(orEmpty(systemIsolatedSerdes()).sliceIsolatedSerdes(slice));
  if (isIsolatedIn(isolation, peerChip, serdesId)) {
    peerSliceNameIs(peerChip, slice);
    return true;
  }
  // Only a slice that lists no chip at all is forgotten, and only for this peer. While it still
  // lists others, the entry stays, so that a later local check knows where to look.
  if (isolation.chipIsolatedSerdesEntries().empty()) peerSliceNameDel(peerChip);
  return false;
}

void FapFabricCapacitySm::doCheckLocalSerdesOperational(const Name& fapName, SerdesId serdesId) {
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 1, "doCheckLocalSerdesOperational", " fapName ", fapName, " serdesId ", serdesId);
  const LocalSerdes serdes = findSerdes(*this, fapName, serdesId);
  if (!serdes.status) return;
  const bool up = serdes.status->linkUp();
  KIRO_TRACE(fabricTrace, 1, "doCheckLocalSerdesOperational", " serdes ", serdesId, " linkup ", up);
  // The peer is asked last, and only for a link that is up and not isolated here. That call can
  // change peerSliceName, which a link that is down therefore leaves alone.
  publish(*this, serdes,
          up && !isLocalSerdesIsolated(fapName, serdesId) && !isPeerOfIsolated(*this, fapName, serdesId));
}

void FapFabricCapacitySm::doCheckPeerSerdesOperational(const Name& slice, const Name& peerChip,
                                                       SerdesId serdesId) {
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 1, "doCheckPeerSerdesOperational", " feSliceName ", slice, " feName ", peerChip,
             " serdesId ", serdesId);
  // Held, since a trace's sink may take the peer out of the mapping.
  const Kiro::Ptr<const SerdesMapping> mapping = orEmpty(peerSerdesMapping()).serdesMapping(peerChip);
  const SerdesMapping& links = orEmpty(mapping);
  // A SERDES that the mapping lacks leads to no local one, and the peer's slice is not remembered
  // either.
  if (!links.serdesHas(serdesId)) return;
  // Evaluated before the local SERDES is looked for, since it also updates peerSliceName, which
  // later local checks rely on.
  const bool peerIsolated = isPeerSerdesIsolated(slice, peerChip, serdesId);
  KIRO_TRACE(fabricTrace, 5, "doCheckPeerSerdesOperational", " peerIsolated ", peerIsolated);

  // From here on the local numbers count. If the mapping leads from the peer's SERDES 7 to local
  // SERDES 20, the peer's isolation was asked for 7, while link, local isolation and the chip's
  // sets are those of 20.
  const ChipSerdes local = links.serdes(serdesId);
  const LocalSerdes serdes = findSerdes(*this, local.chipName(), local.serdesId());
  if (!serdes.status) return;
  KIRO_TRACE(fabricTrace, 5, "doCheckPeerSerdesOperational", " fapName ", local.chipName(), " fapSerdesId ",
             local.serdesId());
  const bool up = serdes.status->linkUp();
  if (!peerIsolated) KIRO_TRACE(fabricTrace, 0, "doCheckPeerSerdesOperational", " linkUp ", up);
  publish(*this, serdes, !peerIsolated && up && !isLocalSerdesIsolated(local.chipName(), local.serdesId()));
}

void FapFabricCapacitySm::handleLocalSerdess() {
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 1, "handleLocalSerdess");
  // A local check looks for its peer only in the remembered slice, so the slices are gathered
  // first; otherwise a peer isolated before the monitor began would pass as not isolated. A chip
  // listed in two slices keeps the one visited last.
  for (const auto& [sliceName, slice] : orEmpty(systemIsolatedSerdes()).sliceIsolatedSerdesEntries()) {
    for (const auto& chip : slice->chipIsolatedSerdesEntries()) peerSliceNameIs(chip.key, sliceName);
  }
  for (const auto& [fapName, fap] : orEmpty(cellStatus()).fapStatusEntries()) {
    for (const auto& serdes : fap->fabricSerdesStatusEntries()) {
      doCheckLocalSerdesOperational(fapName, serdes.key);
    }
  }
  // Set only after the loop. During the first pass, a chip with one of its ten working links
  // evaluated would seem to have a tenth of its capacity, and a check at that point could report a
  // shortage that is not there. Later passes find it set and check after each SERDES.
  initializedIs(true);
}

KiroLocalIsolatedSerdes::KiroLocalIsolatedSerdes(FapFabricCapacitySm& sm, const Kiro::Ptr<Notifier>& chip)
    : Reactor(sm, chip), sm_(sm) {
  on(&Notifier::isolatedSerdesAttr,
     [this](SerdesId serdesId) { handleLocalIsolatedSerdes(get()->name(), serdesId); });
  onRetire([this] { doCleanupLocalIsolatedSerdes(get()->name()); });
  handleInitialized();
}

void KiroLocalIsolatedSerdes::handleLocalIsolatedSerdes(const Name& fapName, SerdesId serdesId) {
  // A detached reactor may have outlived its monitor.
  if (!initialized() || !get()) return;
  // The trace's sink may let go of the monitor, or of this reactor.
  FapFabricCapacitySm& sm = sm_;
  const Hold monitor(sm);
  KIRO_TRACE(fabricTrace, 0, "handleLocalIsolatedSerdes", " fapName ", fapName, " serdesId ", serdesId);
  sm.doCheckLocalSerdesOperational(fapName, serdesId);
}

// No single SERDES is named here, so those of all chips are evaluated again, against the isolation
// that the inputs then list.
void KiroLocalIsolatedSerdes::doCleanupLocalIsolatedSerdes(const Name&) {
  if (initialized() && get()) sm_.handleLocalSerdess();
}

KiroPeerIsolatedSliceSerdes::KiroPeerIsolatedSliceSerdes(FapFabricCapacitySm& sm,
                                                         const Kiro::Ptr<Notifier>& slice)
    : Reactor(sm, slice), sm_(sm) {
  // The chips' reactors are made before initialized() is set, and their handler tests it through
  // slice_, so they stay silent until the last step.
  peerIsolatedChipSerdes_.follow(*this, &Notifier::chipIsolatedSerdesAttr,
                                 &Notifier::chipIsolatedSerdesEntries);
  onRetire([this] { doCleanupPeerIsolatedSliceSerdes(get()->name()); });
  handleInitialized();
}

// Its reactors go with it: they take the monitor for their owner, which may have ended by then.
void KiroPeerIsolatedSliceSerdes::disconnect() {
  for (const auto& [name, chip] : peerIsolatedChipSerdesEntries()) chip->disconnect();
  Reactor::disconnect();
}

void KiroPeerIsolatedSliceSerdes::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 1, "handleInitialized");
  initializedIs(true);
}

void KiroPeerIsolatedSliceSerdes::handlePeerSliceIsolatedSerdes(const Name& slice, const Name& peerChip,
                                                                SerdesId serdesId) {
  // A detached reactor may have outlived its monitor.
  if (initialized() && get()) sm_.doCheckPeerSerdesOperational(slice, peerChip, serdesId);
}

// The pass does not clear peerSliceName. An entry that still names this slice goes when
// isPeerSerdesIsolated() finds the slice empty or gone.
void KiroPeerIsolatedSliceSerdes::doCleanupPeerIsolatedSliceSerdes(const Name&) {
  if (initialized() && get()) sm_.handleLocalSerdess();
}

KiroPeerIsolatedSliceSerdes::KiroPeerIsolatedChipSerdes::KiroPeerIsolatedChipSerdes(
    KiroPeerIsolatedSliceSerdes& slice, const Kiro::Ptr<Notifier>& chip)
    : Reactor(slice.sm_, chip), slice_(slice) {
  on(&Notifier::isolatedSerdesAttr,
     [this](SerdesId serdesId) { handlePeerIsolatedSerdes(get()->name(), serdesId); });
}

void KiroPeerIsolatedSliceSerdes::KiroPeerIsolatedChipSerdes::handlePeerIsolatedSerdes(const Name& peerChip,
                                                                                       SerdesId serdesId) {
  // A detached reactor may have outlived its slice's reactor and the monitor.
  if (!get() || !slice_.initialized()) return;
  // The trace's sink may remove the chip, and this reactor with it, or the slice and its reactor, or let
  // go of the monitor, whose end would leave the slice's reactor detached and the SERDES unchecked.
  KiroPeerIsolatedSliceSerdes& parent = slice_;
  const Hold held(parent);
  const Hold monitor(parent.sm_);
  const Name slice = orEmpty(parent.notifier()).name();
  KIRO_TRACE(fabricTrace, 1, "handlePeerIsolatedSerdes", " peerSliceName ", slice, " feName ", peerChip,
             " serdesId ", serdesId);
  // Tests the parent again, as the trace may have detached it.
  parent.handlePeerSliceIsolatedSerdes(slice, peerChip, serdesId);
}

}  // namespace Brontel
