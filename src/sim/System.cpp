/*
 * Puts simulated chips into the system and takes them out, and runs command batches through the
 * ring. The constructor gives each chip a slot and lets returnChip() register it. removeChip()
 * takes it out of the ring, the status and the coprocessors but leaves the slot, so the same Chip
 * comes back with its entries and its log.
 */
#include "sim/System.h"

namespace Sim {

using Hardware::Zodo::FapId;
using Kiro::Ptr;

System::System(const std::vector<ChipDescription>& chips) {
  for (const ChipDescription& description : chips) {
    slots_[description.fapId] = {description, Kiro::make<Chip>()};
    returnChip(description.fapId);
  }
}

void System::removeChip(U32 fapId) {
  // Fetched while the status still has the chip, since coprocessorDel() needs the name afterwards.
  const Kiro::String name = status->fapName(FapId(fapId));
  cmdRing->chipDel(SchanAccel::FapId(fapId));
  Hardware::Zodo::removeChip(*status, FapId(fapId));
  coprocessors->coprocessorDel(name);
}

void System::returnChip(U32 fapId) {
  // A chip that is already present keeps its generation.
  if (present(fapId)) return;
  const Slot& slot = slots_.at(fapId);
  cmdRing->chipIs(SchanAccel::FapId(fapId), slot.chip);
  // Comes before the name is looked up, which the status can answer only for a chip it has.
  addChip(*status, slot.description);

  const Kiro::String name = status->fapName(FapId(fapId));
  // A new number for each return, given to associatedInfo and coprocessors alike, so that the two
  // agree and the chip differs from its earlier self.
  const U64 genId = ++lastGenId_;
  associatedInfo->fapInfoIs(FapId(fapId), {name, slot.description.revision, {}});
  associatedInfo->coprocessorGenIdIs(name, genId);
  coprocessors->coprocessorIs(name, {SchanAccel::Fapmask::of({fapId}), genId});
}

// The base class has added the chips before the ring is made. The ring must exist before
// readinessSm_, which takes its attachedCoprocessor().
RunningSystem::RunningSystem(const std::vector<ChipDescription>& chips)
    : System(chips),
      ringSm(SchanAccel::CmdRingSm::CmdRingSmIs(
          "simulator", clients, coprocessors, SchanAccel::coprocessorStatusFactory(), cmdRing,
          Kiro::activityManager()->clock(), Kiro::activityManager()->clock(), 0)),
      readinessSm_(coprocessorReadinessSmFactory(ringSm->attachedCoprocessor(), associatedInfo,
                                                 SchanAccel::coprocessorStatusFactory(), readiness)) {}

Ptr<SchanAccel::CmdRingConfigStatusPair> RunningSystem::addClient(const Kiro::String& name) {
  return clients->pairIs(name, SchanAccel::cmdRingConfigFactory(), SchanAccel::cmdRingStatusFactory());
}

void RunningSystem::run(const Ptr<SchanAccel::SchanCmds>& batch) {
  ownClient_->config()->cmdBatchEnq(batch);
  // Raised after the batch is queued, so that whoever reacts to the version finds the batch there.
  ownClient_->config()->enqueueVersionInc(1);
  Kiro::activityLoop().runUntilIdle();
  // Dropped once the loop is idle, so that completions do not pile up from one run to the next.
  ownClient_->status()->cmdsCompletedDelAll();
}

void RunningSystem::run(const Ptr<SchanAccel::SchanCmd>& cmd) {
  const Ptr<SchanAccel::SchanCmds> batch = SchanAccel::schanCmdsFactory();
  batch->cmdEnq(cmd);
  run(batch);
}

}  // namespace Sim
