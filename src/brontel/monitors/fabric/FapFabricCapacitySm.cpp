/*
 * Connects the monitor to its inputs, runs its first evaluation and takes it down in a fixed
 * order. The constructor registers the system-wide handlers, lets four sets of element reactors
 * follow their directories, and then calls handleInitialized(), which stores the SERDES rates,
 * books the interfaces and evaluates the SERDES. The end of that SERDES pass sets initialized(),
 * and the two system-wide handlers return at once until then. Later a changed setting repeats the
 * SERDES pass, while a changed system family only stores new rates. The end goes through
 * kiroDoZombieReactors(), which runs the element reactors' clean-up hooks.
 */
#include "brontel/monitors/fabric/FapFabricCapacitySm.h"

#include "brontel/monitors/fabric/FabricDiagnostics.h"
#include "brontel/monitors/fabric/OrEmpty.h"
#include "platform/kiro/Reflect.h"

namespace Brontel {

using namespace Fabric;
using namespace Hardware::Zodo;
using Cell::CellStatus;
using Cell::FruConfig;
using Interface::EthPhyIntfStatusDir;
using Kiro::Ptr;

namespace {

// The dimensions of the interfaces' timer wheel, which it records and a reader may ask for.
constexpr U32 intfClockTicksPerSecond = 5, intfClockSlots = 30000, intfClockTimersPerTick = 1024;
constexpr bool intfClockGrowable = true;

}  // namespace

FapFabricCapacitySm::FapFabricCapacitySm(const Ptr<const EthPhyIntfStatusDir>& interfaces,
                                         const Ptr<const FruConfig>& fru, const Ptr<CellStatus>& cell,
                                         const Ptr<const SliceIsolatedSerdes>& localIsolation,
                                         const Ptr<const SystemIsolatedSerdes>& systemIsolation,
                                         const Ptr<const PeerSerdesMapping>& peerMapping,
                                         const Ptr<const CliConfig>& config, const Ptr<const Status>& status,
                                         const Ptr<const Power::SoftwareFuse>& fuse)
    : ethPhyIntfStatusDir_(*this, interfaces),
      fruConfig_(fru),
      cellStatus_(*this, cell),
      sliceIsolatedSerdes_(*this, localIsolation),
      systemIsolatedSerdes_(*this, systemIsolation),
      peerSerdesMapping_(peerMapping),
      systemZodoConfig_(*this, config),
      systemZodoStatus_(*this, status),
      powerFuseAll_(*this, fuse) {
  using Sm = FapFabricCapacitySm;
  // Either setting leads to a full SERDES pass, because publishing a SERDES ends with a threshold
  // check of its chip.
  systemZodoConfig_.on(&CliConfig::fabricCapacityLogEnabledAttr, &Sm::handleFabricCapacityMonitorConfig)
      .on(&CliConfig::fabricCapacityThresholdAttr, &Sm::handleFabricCapacityMonitorConfig)
      .onAttach(&Sm::handleFabricCapacityMonitorConfig);
  // The system's family matters to the rate of Jericho chips alone; see serdesBitRate().
  systemZodoStatus_.on(&Status::systemFapTypeAttr, &Sm::handleOldestFapInSystem)
      .onAttach(&Sm::handleOldestFapInSystem);
  intfClock_.onTime(&Sm::handleClock);

  constexpr Kiro::Orphans keep = Kiro::Orphans::keep;
  ethPhyIntfStatus_.follow(ethPhyIntfStatusDir_, &EthPhyIntfStatusDir::intfStatusAttr,
                           &EthPhyIntfStatusDir::intfStatusEntries, keep);
  chipStatus_.follow(cellStatus_, &CellStatus::fapStatusAttr, &CellStatus::fapStatusEntries, keep);
  localIsolatedSerdes_.follow(sliceIsolatedSerdes_, &SliceIsolatedSerdes::chipIsolatedSerdesAttr,
                              &SliceIsolatedSerdes::chipIsolatedSerdesEntries, keep);
  peerIsolatedSliceSerdes_.follow(systemIsolatedSerdes_, &SystemIsolatedSerdes::sliceIsolatedSerdesAttr,
                                  &SystemIsolatedSerdes::sliceIsolatedSerdesEntries, keep);
  // Comes last, since it uses the inputs above and may arm the timer that handleClock() answers.
  handleInitialized();
}

// The members that the clean-up hooks use are still alive in this body. If the monitor was marked
// before, its hooks have run and the call returns at once.
FapFabricCapacitySm::~FapFabricCapacitySm() { FapFabricCapacitySm::kiroDoZombieReactors(true); }

// The order shows in the chips' status: the isolation hooks put back the SERDES that the chips' hooks
// withdrew.
void FapFabricCapacitySm::kiroDoZombieReactors(bool marked) {
  // An unchanged mark is ignored, so a mark followed by the destructor does not take an
  // interface's speed out of the sums twice.
  if (marked == zombie()) return;
  const Hold self(*this);
  PtrInterface::kiroDoZombieReactors(marked);
  for (const auto& [intfId, intf] : ethPhyIntfStatusEntries()) intf->doCleanupIntfOperState(intfId);
  for (const auto& [name, chip] : chipStatusEntries()) chip->doCleanupSerdesLinkUp(name);
  for (const auto& [name, chip] : localIsolatedSerdesEntries()) chip->doCleanupLocalIsolatedSerdes(name);
  for (const auto& [name, slice] : peerIsolatedSliceSerdesEntries()) {
    slice->doCleanupPeerIsolatedSliceSerdes(name);
  }
}

void FapFabricCapacitySm::handleInitialized() {
  if (initialized()) return;
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 0, "void Brontel::FapFabricCapacitySm::handleInitialized()");
  // The wheel must be there before handleEthPhyIntfs() below, which arms the retry timer for an
  // interface whose chip is unknown. At 5 ticks a second its 30000 slots span 6000 seconds, and a
  // retry after 10 seconds lies 50 ticks ahead.
  intfClockIs(Nesk::TimerWheel::TimerWheelIs(Kiro::activityManager()->clock(), intfClockTicksPerSecond,
                                             intfClockSlots, intfClockGrowable, intfClockTimersPerTick));
  doHandleOldestFapInSystem();
  handleEthPhyIntfs();
  handleLocalSerdess();
  // The checks that publish() asked for during the pass came to nothing, as initialized() was
  // still false. This loop makes up for them, once for each chip, and also reaches chips that list
  // no SERDES.
  for (const auto& fap : orEmpty(cellStatus()).fapStatusEntries()) doCheckFabricCapacityThreshold(fap.key);
}

// A Jericho chip's rate depends on the rest of the system: with the default attributes it is 19287
// Mbps when the system's family is Arad, and 21600 otherwise. The other families are rated without
// a look at the system.
float FapFabricCapacitySm::serdesBitRate(FapType fapType) const {
  switch (fapType) {
    case fapTypeArad_: return aradSerdesBitRateMbps();
    case fapTypeJericho_:
      return orEmpty(systemZodoStatus()).systemFapType() == fapTypeArad_ ? jerichoAradSerdesBitRateMbps()
                                                                         : allJerichoSerdesBitRateMbps();
    case fapTypeJericho2_: return jericho2SerdesBitRateMbps();
    default: return 0;
  }
}

// Only stores the rates and checks no threshold itself. The rate depends on the chip's own family
// too, so it is worked out chip by chip.
void FapFabricCapacitySm::doHandleOldestFapInSystem() {
  const Hold self(*this);
  for (const auto& [name, fap] : orEmpty(cellStatus()).fapStatusEntries()) {
    fap->serdesBitRateIs(serdesBitRate(fap->fapType()));
  }
}

void FapFabricCapacitySm::handleOldestFapInSystem() {
  // Nothing is lost before the first pass, as handleInitialized() stores the rates itself.
  if (!initialized()) return;
  const Hold self(*this);
  KIRO_TRACE(fabricTrace, 0, "void Brontel::FapFabricCapacitySm::handleOldestFapInSystem()");
  doHandleOldestFapInSystem();
}

void FapFabricCapacitySm::handleFabricCapacityMonitorConfig() {
  // handleInitialized() makes the same pass, so a setting that arrives earlier needs no reaction.
  if (initialized()) handleLocalSerdess();
}

Ptr<FapFabricCapacitySm> FapFabricCapacitySm::FapFabricCapacitySmIs(
    const Ptr<const EthPhyIntfStatusDir>& interfaces, const Ptr<const FruConfig>& fru,
    const Ptr<CellStatus>& cell, const Ptr<const SliceIsolatedSerdes>& localIsolation,
    const Ptr<const SystemIsolatedSerdes>& systemIsolation, const Ptr<const PeerSerdesMapping>& peerMapping,
    const Ptr<const CliConfig>& config, const Ptr<const Status>& status,
    const Ptr<const Power::SoftwareFuse>& fuse) {
  return Kiro::make<FapFabricCapacitySm>(interfaces, fru, cell, localIsolation, systemIsolation, peerMapping,
                                         config, status, fuse);
}

Ptr<FapFabricCapacitySm> fapFabricCapacitySmFactory(
    const Ptr<const EthPhyIntfStatusDir>& interfaces, const Ptr<const FruConfig>& fru,
    const Ptr<CellStatus>& cell, const Ptr<const SliceIsolatedSerdes>& localIsolation,
    const Ptr<const SystemIsolatedSerdes>& systemIsolation, const Ptr<const PeerSerdesMapping>& peerMapping,
    const Ptr<const CliConfig>& config, const Ptr<const Status>& status,
    const Ptr<const Power::SoftwareFuse>& fuse) {
  return FapFabricCapacitySm::FapFabricCapacitySmIs(interfaces, fru, cell, localIsolation, systemIsolation,
                                                    peerMapping, config, status, fuse);
}

KIRO_TYPE(FapFabricCapacitySm) {
  type.factory(fapFabricCapacitySmFactory);
  // The nine inputs, in the order of the factory's parameters.
  KIRO_REFLECT(ethPhyIntfStatusDir, fruConfig, cellStatus, sliceIsolatedSerdes, systemIsolatedSerdes,
               peerSerdesMapping, systemZodoConfig, systemZodoStatus, powerFuseAll);
  KIRO_REFLECT(intfSpeed, operIntf, intfNotProcessed, intfClock, operIntfsCapacity, allIntfsCapacity,
               aradSerdesBitRateMbps, jerichoAradSerdesBitRateMbps, allJerichoSerdesBitRateMbps,
               jericho2SerdesBitRateMbps, initialized, peerSliceName, linkUpSerdeses, isolatedSerdeses,
               ethPhyIntfStatus, chipStatus, localIsolatedSerdes, peerIsolatedSliceSerdes);
  KIRO_REFLECT(handleInitialized, serdesBitRate, doHandleOldestFapInSystem, handleOldestFapInSystem,
               handleFabricCapacityMonitorConfig, intfIdToFapName, handleEthPhyIntfs, handleClock,
               ethSpeedToMbps, doCheckFabricCapacityThreshold, isLocalSerdesIsolated, isPeerSerdesIsolated,
               doCheckLocalSerdesOperational, doCheckPeerSerdesOperational, handleLocalSerdess);
}

}  // namespace Brontel
