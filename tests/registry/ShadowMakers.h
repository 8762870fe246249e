// The world that the registry's sweep makes the shadow's live objects in: what each needs around it to do its
// work, watched by an agent where what it changes would otherwise reach no one.
#pragma once

#include "brontel/shadow/SchanAccelBatchManager.h"
#include "platform/chip/SystemDescription.h"
#include "platform/kiro/Type.h"
#include "registry/Makers.h"
#include "shadow/Rig.h"
#include "support/Sweep.h"
#include "support/SweepWatcher.h"

namespace ShadowMakers {

using Kiro::Any;
using Kiro::Arguments;
using Makers::as;
using Makers::onScene;
using Testing::Scene;

namespace Shadow = Hardware::Zodo::SchanAccelShadow;

// A descriptor whose width is the agent's code, a call out.
struct AgentsDescriptor : ShadowTesting::Descriptor {
  using ShadowTesting::Descriptor::Descriptor;
  U16 width() const override {
    Testing::callOut();
    return ShadowTesting::Descriptor::width();
  }
};

inline Shadow::AsicUtilsObj_shared_ptr_const word(U32 value) {
  return std::make_shared<AgentsDescriptor>(Sim::Words{value});
}

// The chips, their ring and the shadow on them, with register 1 of chip 0 written and confirmed, and register
// 2 written in a batch that waits for the ring, and register 3 in one that the machine has not heard of; the
// agent has asked once for a download of register 1's block. The run keeps the world and its batches; the
// shadow's entries may be replaced at a point.
struct ShadowWorld : ShadowTesting::Rig {
  explicit ShadowWorld(Scene& scene) {
    last = this;
    commit({{confirmed, {1}}});
    runRing();
    waiting = open({{pending, {2}}});
    outcome = waiting->commit();
    sm->hasNotificationActiveIs(false);
    unheard = open({{ShadowTesting::reg(0, 3), {3}}});
    unheardOutcome = unheard->commit();
    sm->hasNotificationActiveIs(true);
    request->regBlockIdIs(blockOf(confirmed));
    scene.replacing([this] { static_cast<ShadowTesting::ReplaceableShadow&>(*status).entriesReplaced(); });
    Testing::watchInSweep(scene, status, &Shadow::ShadowStatus::shadowMemAttr,
                          &Shadow::ShadowStatus::fullDownloadCompletedVersionAttr);
    Testing::watchInSweep(scene, ring->config(), &SchanAccel::CmdRingConfig::cmdBatchAttr,
                          &SchanAccel::CmdRingConfig::enqueueVersionAttr);
    for (const auto& [id, entry] : status->shadowMemEntries())
      Testing::watchInSweep(scene, entry, &Shadow::ShadowEntry::regVersionStatusAttr);
  }

  // The machine, which the run then holds only through what it makes of it.
  Kiro::Ptr<Shadow::SchanAccelShadowSm> machine(Scene& scene) {
    Testing::watchInSweep(scene, sm, &Shadow::SchanAccelShadowSm::regBatchCacheAttr,
                          &Shadow::SchanAccelShadowSm::batchStatusAttr,
                          &Shadow::SchanAccelShadowSm::fullDownloadRequestedAttr);
    return std::move(sm);
  }

  static Shadow::RegId blockOf(Shadow::RegId id) {
    id.addrIs(Shadow::RegId::nullAddr());
    return id;
  }

  static inline const Shadow::RegId confirmed = ShadowTesting::reg(0, 1);
  static inline const Shadow::RegId pending = ShadowTesting::reg(0, 2);
  // The world that the run made last, which an arranging step may change.
  static inline ShadowWorld* last = nullptr;

  Kiro::Ptr<Shadow::ShadowBatchConfig> waiting, unheard;
  ShadowTesting::Outcome outcome, unheardOutcome;
};

inline Any shadowMachine(Scene& scene) { return Any(scene.make<ShadowWorld>(scene).machine(scene)); }

// The record of the batch that waits for the ring, and its machine, which the agent lets go of too.
inline Any waitingBatchStatus(Scene& scene) {
  ShadowWorld& world = scene.make<ShadowWorld>(scene);
  const Kiro::Ptr<Shadow::BatchStatus> record = world.sm->batchStatus(world.waiting->batchId());
  scene.hold(world.machine(scene));
  Testing::watchInSweep(scene, record, &Shadow::BatchStatus::failuresInBatchAttr);
  return Any(record);
}

// A batch that the agent opens on the shadow of the world's chips, and watches.
inline Any openBatch(Scene& scene) {
  ShadowWorld& world = scene.make<ShadowWorld>(scene);
  const Kiro::Ptr<Shadow::ShadowBatchConfig> batch = world.open();
  Testing::watchInSweep(
      scene, batch, &Shadow::ShadowBatchConfig::writeAttr, &Shadow::ShadowBatchConfig::notifieeAttr,
      &Shadow::ShadowBatchConfig::regStatusVersionToWaitForAttr,
      &Shadow::ShadowBatchConfig::regConfigInfoAttr, &Shadow::ShadowBatchConfig::uncommittedCacheAttr);
  return Any(batch);
}

// The notifiee of a batch that waits for the ring, which the agent watches.
inline Any waitingOutcome(Scene& scene) {
  ShadowWorld& world = scene.make<ShadowWorld>(scene);
  // The agent is given it const, but a call by name reaches its setters all the same.
  const Kiro::Ptr<Shadow::BatchNotifiee> outcome(const_cast<Shadow::BatchNotifiee*>(world.outcome.get()));
  world.outcome = nullptr;
  Testing::watchInSweep(scene, outcome, &Shadow::BatchNotifiee::statusAttr, &Shadow::BatchNotifiee::doneAttr);
  return Any(outcome);
}

// Arguments of the machine's operations.
inline Arguments confirmedRegister(Scene&, const Any&) { return {ShadowWorld::confirmed}; }
inline Arguments confirmedBlock(Scene&, const Any&) { return {ShadowWorld::blockOf(ShadowWorld::confirmed)}; }
inline Arguments pendingRegister(Scene&, const Any&) { return {ShadowWorld::pending}; }
inline Arguments waitingBatchId(Scene&, const Any&) { return {ShadowWorld::last->waiting->batchId()}; }
inline Arguments unheardBatchId(Scene&, const Any&) { return {ShadowWorld::last->unheard->batchId()}; }
inline Arguments pendingWrite(Scene&, const Any&) {
  const Shadow::RegId id = ShadowWorld::pending;
  return {id, Shadow::ShadowWriteConfig(id.fapId(), id.dstBlk(), id.addr(), id.accType(), word(3))};
}
inline Arguments pendingDone(Scene&, const Any& object) {
  const auto machine = as<Shadow::SchanAccelShadowSm>(object);
  return {ShadowWorld::pending, machine->regBatchCache(ShadowWorld::pending),
          machine->batchStatus(ShadowWorld::last->waiting->batchId()), false};
}
inline Arguments parityErrorForced(Scene&, const Any&) {
  return {Kiro::Ptr<const SchanAccel::SchanCmds>(Shadow::forceParityErrorSchanCmdsFactory())};
}
// Another agent's request, which names register 1's block.
inline Arguments otherRequest(Scene&, const Any&) {
  const Kiro::Ptr<Shadow::DownloadRequest> request = Shadow::downloadRequestFactory();
  request->regBlockIdIs(ShadowWorld::blockOf(ShadowWorld::confirmed));
  return {Kiro::Ptr<const Shadow::DownloadRequest>(request)};
}
// The shadow as it is when the machine first starts: empty, with no batch.
inline Arguments emptied(Scene&, const Any&) {
  ShadowWorld& world = *ShadowWorld::last;
  world.outcome = world.unheardOutcome = nullptr;
  world.waiting = world.unheard = nullptr;
  world.runRing();
  world.status->shadowMemDelAll();
  return {};
}

// Arguments of the batch's operations: a write of register 2 through the agent's descriptor.
inline Arguments writeOfPending(Scene&, const Any&) {
  const Shadow::RegId id = ShadowWorld::pending;
  return {word(4), id.fapId(), U32(id.dstBlk()), id.addr(), U32(id.accType())};
}
inline Arguments wrappedWriteOfPending(Scene& scene, const Any& object) {
  Arguments arguments = writeOfPending(scene, object);
  arguments.front() = Kiro::Ptr<const Brontel::AsicUtilsObjWrapper>(
      Brontel::asicUtilsObjWrapperFactory(std::make_shared<AgentsDescriptor>(Sim::Words{5})));
  return arguments;
}

}  // namespace ShadowMakers
