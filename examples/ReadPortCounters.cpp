// Reads every MAC counter of one port on two kinds of chip, knowing only what the description says.
#include <iostream>
#include <map>

#include "brontel/intfcounters/ZodoIntfCounterRegs.h"
#include "brontel/regmodel/StringObj.h"
#include "brontel/schan/SchanFapCmds.h"
#include "platform/asicutils/BitBuffer.h"
#include "sim/System.h"

using namespace Hardware;
using namespace Hardware::Zodo;

using Counts = std::map<Kiro::String, U64>;

// The identifier is the port where each counter is a register, and the CDU where they are rows of a memory.
Counts readCounters(Sim::RunningSystem& system, FapId fapId, U32 identifier) {
  const FapRevision revision = system.status->fapRevision(fapId);
  const auto info = fapIntfCounterRegInfoFactory(revision);
  const bool inRows = info->cdmibDescInfos() != 0;

  Counts counts;
  for (const auto& [key, entry] : inRows ? info->cdmibDescInfoEntries() : info->descInfoEntries()) {
    const AsicUtils::BcmAsicBase* layout = entry->desc();
    if (!layout) continue;

    // The description's descriptors have no buffer, so the value goes into another of the same class.
    const auto value = std::static_pointer_cast<AsicUtils::BcmAsicBase>(
        stringObj(inRows ? "CdmibMem" : "Mib" + entry->name(), revision.chipType()));
    system.run(Kiro::make<SchanFapReadCmd>(fapId, revision, SchanInfo{identifier, entry->row(), 0}, value));

    for (const auto& [number, counter] : entry->regInfoEntries()) {
      U64 count = 0;
      getBuf(value->buf(), value->len(), reinterpret_cast<U8*>(&count), sizeof count,
             layout->fieldWidth(counter->fieldEnum()), layout->fieldOffset(counter->fieldEnum()));
      if (count != 0) counts[counter->name()] = count;
    }
  }

  std::cout << revision.revString() << ", in " << system.chip(fapId.value()).messages().size() << " reads:";
  for (const auto& [name, count] : counts) std::cout << ' ' << name << '=' << count;
  std::cout << '\n';
  return counts;
}

int main() {
  Sim::RunningSystem system({{0, FapRevision::fapRevJericho()}, {1, FapRevision::fapRevJericho2()}});

  // Each port has received 2^26 frames of 64 bytes.
  constexpr U32 frames = 1 << 26;
  system.chip(0).entryIs({.dstBlk = 69, .address = 0x0001}, {frames, 0});
  system.chip(0).entryIs({.dstBlk = 69, .address = 0x3d01}, {0, 1});
  system.chip(1).entryIs({.isTable = true, .dstBlk = 67, .address = 0}, {frames});
  system.chip(1).entryIs({.isTable = true, .dstBlk = 67, .address = 12}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1});

  const Counts expected = {{"R64", frames}, {"RBYT", U64(frames) * 64}};
  const Counts fromRegisters = readCounters(system, FapId(0), 6);
  const Counts fromRows = readCounters(system, FapId(1), 0);
  return fromRegisters == expected && fromRows == expected ? 0 : 1;
}
