// A simulated switch: chips on a command ring, and what the platform publishes about them.
//
//   Sim::RunningSystem system({{0, FapRevision::fapRevJericho2()}, {3, FapRevision::fapRevJericho2c()}});
//   system.run(batch);
//   system.chip(3).entries();
#pragma once

#include "brontel/schan/ZodoCoprocessorReadinessSm.h"
#include "platform/chip/SystemDescription.h"
#include "platform/schanaccel/CmdRingSm.h"
#include "sim/Chip.h"

namespace Sim {

// The hardware alone, for an agent that brings it up itself. Each chip has a coprocessor of its own,
// which bears the chip's name.
class System {
 public:
  using ChipDescription = Hardware::Zodo::ChipDescription;

  explicit System(const std::vector<ChipDescription>& chips);

  // A removed chip can still be looked at, and changed.
  Chip& chip(U32 fapId) const { return *slots_.at(fapId).chip; }
  bool present(U32 fapId) const { return cmdRing->chipHas(SchanAccel::FapId(fapId)); }

  // The chip leaves the ring and the status, and then its coprocessor goes.
  void removeChip(U32 fapId);
  // It comes back as it was, under a new generation; wipe() it if it is to have lost power.
  void returnChip(U32 fapId);

  const Kiro::Ptr<Hardware::Zodo::Status> status = Hardware::Zodo::statusFactory();
  const Kiro::Ptr<SchanAccel::SchanAccelCmdRing> cmdRing = SchanAccel::schanAccelCmdRingFactory();
  const Kiro::Ptr<SchanAccel::CoprocessorStatus> coprocessors = SchanAccel::coprocessorStatusFactory();
  const Kiro::Ptr<Hardware::Zodo::CoprocessorAssociatedInfo> associatedInfo =
      Hardware::Zodo::coprocessorAssociatedInfoFactory();

 private:
  struct Slot {
    ChipDescription description;
    Kiro::Ptr<Chip> chip;
  };

  std::map<U32, Slot> slots_;
  U64 lastGenId_ = 0;
};

// The same, with the ring running and the chips' readiness published.
class RunningSystem : public System {
 public:
  explicit RunningSystem(const std::vector<ChipDescription>& chips);

  // A new configuration and status pair on the ring.
  Kiro::Ptr<SchanAccel::CmdRingConfigStatusPair> addClient(const Kiro::String& name);

  // Sends it as a client of its own, and runs the activity loop until it is idle.
  void run(const Kiro::Ptr<SchanAccel::SchanCmds>& batch);
  void run(const Kiro::Ptr<SchanAccel::SchanCmd>& cmd);

  const Kiro::Ptr<SchanAccel::CmdRingConfigStatusPairs> clients =
      SchanAccel::cmdRingConfigStatusPairsFactory();
  const Kiro::Ptr<Hardware::Zodo::ZodoCmdletRequiredStatus> readiness =
      Hardware::Zodo::zodoCmdletRequiredStatusFactory();
  const Kiro::Ptr<SchanAccel::CmdRingSm> ringSm;

 private:
  const Kiro::Ptr<Hardware::Zodo::CoprocessorReadinessSm> readinessSm_;
  const Kiro::Ptr<SchanAccel::CmdRingConfigStatusPair> ownClient_ = addClient("simulator");
};

}  // namespace Sim
