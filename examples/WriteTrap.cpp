// An agent that owns a trap. It brings a mixed system up, points the trap at a queue on every core of every
// chip that has the table, and reads the entry back.
#include <iostream>

#include "brontel/regmodel/FwdActProfileTable.h"
#include "brontel/schan/SchanCmdRingSmWrapper.h"
#include "brontel/schan/SchanFapCmds.h"
#include "brontel/schan/tables/ZodoTrapIdHwTable.h"
#include "sim/System.h"

using namespace Hardware;
using namespace Hardware::Zodo;
using SchanAccel::coprocessorStatusFactory;
using SchanAccel::Fapmask;

// Sends one batch of writes and then single reads through a command ring to three simulated chips.
// The ring and the readiness state machine are joined by the attached object, and ready lists the
// chips that main() then walks. OurTraps supplies only the field values, while its base class puts
// the commands into the batch. Hardware access is turned on before the first batch is queued.
constexpr AppId ourApp = AppId(2);
constexpr U32 ourTrap = 259;
constexpr U32 ourQueue = 0x1234;

class OurTraps : public TrapIdHwTable {
 public:
  explicit OurTraps(const Status::PtrConst& status) : TrapIdHwTable("traps", ourApp, status) {}

  // The table object is laid over the caller's buffer, so its setters are what fills the entry;
  // nothing is returned.
  void setTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length, const TableIndex&,
                     const Fapmask&) const override {
    FwdActProfileTable trap(chipType, entry, U16(length), false, 0);
    trap.destinationValueIs(ourQueue);
    trap.destinationOverwriteIs(1);
  }
};

int main() {
  const Sim::System system({{0, FapRevision::fapRevJericho()},
                            {1, FapRevision::fapRevJericho2()},
                            {2, FapRevision::fapRevJericho2c()}});

  const auto clients = SchanAccel::cmdRingConfigStatusPairsFactory();
  const auto config = SchanAccel::cmdRingConfigFactory();
  clients->pairIs("agent", config, SchanAccel::cmdRingStatusFactory());
  const auto run = [&](const Kiro::Ptr<SchanAccel::SchanCmds>& batch) {
    // The batch is queued first and the version raised after it, so that whoever reacts to the
    // version finds the batch there. Running the loop until idle lets callers read the results at
    // once.
    config->cmdBatchEnq(batch);
    config->enqueueVersionInc(1);
    Kiro::activityLoop().runUntilIdle();
  };

  const auto attached = coprocessorStatusFactory();
  const auto ready = zodoCmdletRequiredStatusFactory();
  const auto ring = cmdRingSmWrapperFactory("ring", clients, system.coprocessors, attached,
                                            coprocessorStatusFactory(), system.cmdRing, 0, false);
  const auto readiness =
      coprocessorReadinessSmFactory(attached, system.associatedInfo, coprocessorStatusFactory(), ready);
  std::cout << ready->fapInfos() << " chips are ready before hardware access, ";
  ring->accessHardwareIs(true);
  std::cout << ready->fapInfos() << " after\n";

  const auto batch = SchanAccel::schanCmdsFactory();
  Kiro::make<OurTraps>(system.status)->writeCmds(batch, {ourTrap, 0}, Fapmask::allFaps());
  run(batch);

  U32 coresWritten = 0;
  for (const auto& [fapId, info] : ready->fapInfoEntries()) {
    const FapRevision revision = info.fapRevision();
    // The count is taken before the reads below, which would add to the chip's messages.
    const auto writes = system.chip(fapId.value()).messages().size();
    std::cout << info.name() << " (" << revision.revString() << ") got " << writes
              << (writes == 1 ? " write\n" : " writes\n");
    // Jericho2 and Jericho2c both belong to this family. The Jericho chip is passed over here, and
    // must have received no message at all, although the write was addressed to all chips.
    if (revision.fapType() != fapTypeJericho2_) continue;

    for (U32 core = 0; core < system.status->fapNumCores(fapId); ++core) {
      const auto trap = std::make_shared<FwdActProfileTable::WithStorage>(revision.chipType());
      const auto read = Kiro::make<SchanFapReadCmd>(fapId, revision, SchanInfo{core, ourTrap, 0}, trap);
      const auto reads = SchanAccel::schanCmdsFactory();
      reads->cmdEnq(read);
      run(reads);
      std::cout << "  core " << core << " sends trap " << ourTrap << " to queue "
                << Kiro::hex(trap->destinationValue()) << '\n';
      // This adds 1 only if the read succeeded and returned our queue, since the value means
      // nothing after a failed read.
      coresWritten += read->success() && trap->destinationValue() == ourQueue;
    }
  }
  // Three is the number of cores on the two Jericho2 family chips together.
  return coresWritten == 3 && system.chip(0).messages().empty() ? 0 : 1;
}
