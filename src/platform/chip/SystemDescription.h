// The short way to fill a Status so that its collections agree.
//
//   auto status = describeSystem({{0, FapRevision::fapRevJericho()}, {1, FapRevision::fapRevJericho2()}});
#pragma once

#include <vector>

#include "platform/chip/Status.h"

namespace Hardware::Zodo {

struct ChipDescription {
  U32 fapId;
  FapRevision revision;
  U32 numCores = 0;        // 0: as many as that revision has
  Kiro::String name = {};  // empty: "Fap" and its number
};

Kiro::Ptr<Status> describeSystem(const std::vector<ChipDescription>& chips);

// Adds the chip, or replaces the one of that number. Its cores become the system cores from
// fapId * coreIdsPerFap on.
void addChip(Status& status, const ChipDescription& chip);
void removeChip(Status& status, FapId fapId);

}  // namespace Hardware::Zodo
