// An agent writes through the register shadow, loses a chip in mid-flight, and repairs a corrupted entry.
#include <iostream>

#include "brontel/regmodel/EgqDcm.h"
#include "brontel/shadow/SchanAccelShadowSm.h"
#include "sim/System.h"

using namespace Hardware::Zodo;
using namespace Hardware::Zodo::SchanAccelShadow;

// Queues batches, a chip removal, a corruption and a download request, and lets runAndLook() run
// the activity loop until it is idle before reading chip 0's entry directly. The state machine
// shares the status and request objects with main(), so results are read only after the loop has
// run. Chip 0 stays present throughout.
int main() {
  Sim::RunningSystem system({{0, FapRevision::fapRevJericho()}, {1, FapRevision::fapRevJericho()}});
  const auto ring = system.addClient("shadow");
  const auto config = shadowConfigFactory();
  const auto status = shadowStatusFactory();
  const auto request = downloadRequestFactory();
  const U64 usableRingBytes = 4096;
  const auto sm = schanAccelShadowSmFactory(config, status, usableRingBytes, ring->config(), ring->status(),
                                            system.readiness, request, bypassHardwareFactory());

  const U32 core = 0, entry = 7;
  const auto dcm = std::make_shared<Hardware::EgqDcm0::WithStorage>(Hardware::chipTypeJericho);
  const auto writeBothChips = [&](U16 value) {
    dcm->dcmIs(value);
    const auto batch = ShadowConfig::batchConfigFactory(config, status);
    for (const U32 chip : {0, 1}) batch->newWriteCmd(dcm, FapId(chip), core, entry, 0);
    return batch->commit();
  };
  // This names the entry on chip 0 only. It must use the same core, entry and descriptor as the
  // writes, or runAndLook() would read another place.
  const RegId regId = regIdFromAsicUtils(dcm, FapId(0), core, entry, 0);
  const auto runAndLook = [&](const char* what) {
    Kiro::activityLoop().runUntilIdle();
    const U32 word =
        system.chip(0).entry({regId.isTable(), regId.accType(), regId.dstBlk(), regId.addr()}).at(0);
    std::cout << what << ": chip 0 holds " << Kiro::hex(word) << '\n';
    return word;
  };

  const auto first = writeBothChips(0x111);
  runAndLook("a batch to both chips");
  std::cout << "  it ended with " << first->status() << '\n';

  const auto second = writeBothChips(0x2a5);
  // The batch is committed but the loop has not run since, so chip 1 is gone before the batch can
  // finish.
  system.removeChip(1);
  runAndLook("another, and chip 1 leaves before the ring has run");
  std::cout << "  it ended with " << second->status() << '\n';

  sm->corruptReg(regId);
  const U32 corrupted = runAndLook("a forced parity error");
  request->fullDownloadVersionInc();
  const U32 repaired = runAndLook("a full download");

  // One absent chip makes the whole batch report failure, yet chip 0 has the new value. The forced
  // error shows as an inverted low byte, 0x2a5 turned into 0x25a, and the download must bring
  // 0x2a5 back.
  const bool reported = first->succeeded() && second->status() == BatchNotifiee::statusFailure_ &&
                        status->fullDownloadCompletedVersion() == 1;
  return reported && corrupted == 0x25a && repaired == 0x2a5 ? 0 : 1;
}
