// The fabric capacity monitor. For each chip of a card it compares what the operational fabric links can
// carry with what the front-panel interfaces can bring in, writes both into the chip's FapStatus, and
// raises a syslog message when the first falls below the configured percentage of the second, or recovers.
//
//   const auto monitor = Brontel::fapFabricCapacitySmFactory(interfaces, fruConfig, cellStatus,
//       localIsolation, systemIsolation, peerMapping, config, status, fuse);
//
// From then on it only reacts, to its inputs and to its retry timer. An input that is null or detached
// reads as empty. Interfaces, chips and SERDES that appear later are watched at once, but counted only
// from their first change or the next full pass. Its end takes the interfaces out of the figures, and can
// raise messages.
#pragma once

#include "brontel/monitors/fabric/IntfAccounting.h"
#include "brontel/monitors/fabric/SerdesIsolation.h"
#include "brontel/monitors/fabric/SerdesLinks.h"
#include "platform/cell/FruConfig.h"
#include "platform/chip/Status.h"
#include "platform/cliconfig/CliConfig.h"
#include "platform/nesk/TimerWheel.h"
#include "platform/power/SoftwareFuse.h"
#include "platform/serdes/PeerSerdesMapping.h"

namespace Brontel {

class FapFabricCapacitySm : public Kiro::PtrInterface {
  using FapStatus = Hardware::Zodo::Cell::FapStatus;
  using SerdesId = Hardware::Zodo::SerdesId;

 public:
  using KiroEthPhyIntfStatusDir = Kiro::Reactor<const Interface::EthPhyIntfStatusDir>;
  using KiroCellStatus = Kiro::Reactor<Hardware::Zodo::Cell::CellStatus>;
  using KiroSliceIsolatedSerdes = Kiro::Reactor<const Hardware::Zodo::SliceIsolatedSerdes>;
  using KiroSystemIsolatedSerdes = Kiro::Reactor<const Hardware::Zodo::SystemIsolatedSerdes>;
  using KiroSystemZodoConfig = Kiro::Reactor<const Hardware::Zodo::CliConfig>;
  using KiroSystemZodoStatus = Kiro::Reactor<const Hardware::Zodo::Status>;
  using KiroPowerFuseAll = Kiro::Reactor<const Power::SoftwareFuse>;
  using KiroIntfClock = Nesk::TimerWheel::NotifieeConst;
  using KiroEthPhyIntfStatus = Fabric::KiroEthPhyIntfStatus;
  using KiroChipStatus = Fabric::KiroChipStatus;
  using KiroLocalIsolatedSerdes = Fabric::KiroLocalIsolatedSerdes;
  using KiroPeerIsolatedSliceSerdes = Fabric::KiroPeerIsolatedSliceSerdes;

  using Factory = Kiro::Ptr<FapFabricCapacitySm>(
      const Kiro::Ptr<const Interface::EthPhyIntfStatusDir>& ethPhyIntfStatusDir,
      const Kiro::Ptr<const Hardware::Zodo::Cell::FruConfig>& fruConfig,
      const Kiro::Ptr<Hardware::Zodo::Cell::CellStatus>& cellStatus,
      const Kiro::Ptr<const Hardware::Zodo::SliceIsolatedSerdes>& sliceIsolatedSerdes,
      const Kiro::Ptr<const Hardware::Zodo::SystemIsolatedSerdes>& systemIsolatedSerdes,
      const Kiro::Ptr<const Hardware::Zodo::PeerSerdesMapping>& peerSerdesMapping,
      const Kiro::Ptr<const Hardware::Zodo::CliConfig>& systemZodoConfig,
      const Kiro::Ptr<const Hardware::Zodo::Status>& systemZodoStatus,
      const Kiro::Ptr<const Power::SoftwareFuse>& powerFuseAll);
  static Factory FapFabricCapacitySmIs;

  FapFabricCapacitySm(const Kiro::Ptr<const Interface::EthPhyIntfStatusDir>& interfaces,
                      const Kiro::Ptr<const Hardware::Zodo::Cell::FruConfig>& fru,
                      const Kiro::Ptr<Hardware::Zodo::Cell::CellStatus>& cell,
                      const Kiro::Ptr<const Hardware::Zodo::SliceIsolatedSerdes>& localIsolation,
                      const Kiro::Ptr<const Hardware::Zodo::SystemIsolatedSerdes>& systemIsolation,
                      const Kiro::Ptr<const Hardware::Zodo::PeerSerdesMapping>& peerMapping,
                      const Kiro::Ptr<const Hardware::Zodo::CliConfig>& config,
                      const Kiro::Ptr<const Hardware::Zodo::Status>& status,
                      const Kiro::Ptr<const Power::SoftwareFuse>& fuse);
  ~FapFabricCapacitySm() override;
  // Any change of the mark runs the clean-up hooks of all element reactors.
  void kiroDoZombieReactors(bool marked) override;

  // Detaching an input leaves the reactors of its elements in place.
  KIRO_INPUT_AS(KiroEthPhyIntfStatusDir, ethPhyIntfStatusDir);
  KIRO_READ_ONLY(Kiro::Ptr<const Hardware::Zodo::Cell::FruConfig>, fruConfig);
  KIRO_INPUT_AS(KiroCellStatus, cellStatus);
  KIRO_INPUT_AS(KiroSliceIsolatedSerdes, sliceIsolatedSerdes);
  KIRO_INPUT_AS(KiroSystemIsolatedSerdes, systemIsolatedSerdes);
  KIRO_READ_ONLY(Kiro::Ptr<const Hardware::Zodo::PeerSerdesMapping>, peerSerdesMapping);
  KIRO_INPUT_AS(KiroSystemZodoConfig, systemZodoConfig);
  KIRO_INPUT_AS(KiroSystemZodoStatus, systemZodoStatus);
  KIRO_INPUT_AS(KiroPowerFuseAll, powerFuseAll);

  // The front panel, in Mbps. Interfaces whose chip is not known yet wait for the timer.
  KIRO_COLLECTION(Bruvik::IntfId, U32, intfSpeed);
  KIRO_COLLECTION(Bruvik::IntfId, bool, operIntf);
  KIRO_COLLECTION(Bruvik::IntfId, bool, intfNotProcessed);
  KIRO_INPUT_AS(KiroIntfClock, intfClock);
  KIRO_COUNTERS(Kiro::String, float, operIntfsCapacity);
  KIRO_COUNTERS(Kiro::String, float, allIntfsCapacity);

  // What one fabric SERDES can carry. A change takes effect at each chip's next check.
  KIRO_ATTRIBUTE(float, aradSerdesBitRateMbps, 10035);
  KIRO_ATTRIBUTE(float, jerichoAradSerdesBitRateMbps, 19287);
  KIRO_ATTRIBUTE(float, allJerichoSerdesBitRateMbps, 21600);
  KIRO_ATTRIBUTE(float, jericho2SerdesBitRateMbps, 44316);

  // True from the end of the first pass over the SERDES. No threshold is checked before.
  KIRO_ATTRIBUTE(bool, initialized);
  // The slice in which each peer chip's isolation is looked up.
  KIRO_COLLECTION(Kiro::String, Kiro::Name, peerSliceName);
  // By chip, for the agent's own use: the monitor never changes them.
  KIRO_COUNTERS(Kiro::String, U16, linkUpSerdeses);
  KIRO_COUNTERS(Kiro::String, U16, isolatedSerdeses);

  KIRO_KEYED_INPUT(Bruvik::IntfId, KiroEthPhyIntfStatus, ethPhyIntfStatus, intfId);
  KIRO_KEYED_INPUT(Kiro::Name, KiroChipStatus, chipStatus, name);
  KIRO_KEYED_INPUT(Kiro::Name, KiroLocalIsolatedSerdes, localIsolatedSerdes, name);
  KIRO_KEYED_INPUT(Kiro::Name, KiroPeerIsolatedSliceSerdes, peerIsolatedSliceSerdes, name);

  void handleInitialized();
  // In Mbps; 0 for an unknown family.
  float serdesBitRate(Hardware::Zodo::FapType fapType) const;
  void doHandleOldestFapInSystem();
  void handleOldestFapInSystem();
  void handleFabricCapacityMonitorConfig();

  // Empty if the chip is not known. Also puts the interface on the retry list, or takes it off.
  Kiro::Name intfIdToFapName(const Bruvik::IntfId& intfId);
  // Accounts the interfaces that are not accounted yet, without a threshold check.
  void handleEthPhyIntfs();
  void handleClock();
  // 0 for an unknown speed.
  static U32 ethSpeedToMbps(Interface::EthSpeed speed);

  void doCheckFabricCapacityThreshold(const Kiro::Name& fapName);

  // Null if the peer of that SERDES is not known.
  Kiro::Ptr<const Hardware::Zodo::Cell::SerdesConfig> fabricSerdesConfig(const Kiro::Name& fapName,
                                                                         SerdesId serdesId) const;
  bool isLocalSerdesIsolated(const Kiro::Name& fapName, SerdesId serdesId) const;
  // Also remembers the slice of an isolated peer, and forgets a slice that is empty or gone.
  bool isPeerSerdesIsolated(const Kiro::Name& slice, const Kiro::Name& peerChip, SerdesId serdesId);
  void doCheckLocalSerdesOperational(const Kiro::Name& fapName, SerdesId serdesId);
  void doCheckPeerSerdesOperational(const Kiro::Name& slice, const Kiro::Name& peerChip, SerdesId serdesId);
  // The full pass: evaluates every local SERDES.
  void handleLocalSerdess();

 private:
  // Hides the base's, so that the collections above do not notify and nobody meets the books half written.
  template <class Attribute, class Key>
  static void notify(Attribute, const Key&) {}

  void accountIntf(const Interface::EthPhyIntfStatus& status, FapStatus& fap);
};

FapFabricCapacitySm::Factory fapFabricCapacitySmFactory;

}  // namespace Brontel
