// The revision groups of a cmdlet: the chips of one revision in its mask, of a revision that its class lets
// take part. Measuring and filling walk them alike, each group in the order of the status's collection:
//
//   forEachGroup(status, mask, kindsOf, [&](const FapRevision& revision, const Fapmask& group) { ... });
//
// The walks are inline, so that a cmdlet whose hooks are known folds them into the walk.
#pragma once

#include "platform/chip/ChipSelection.h"
#include "platform/chip/FapRevMajorList.h"
#include "platform/chip/Status.h"
#include "platform/kiro/Inline.h"
#include "platform/schanaccel/SchanMessage.h"

namespace Hardware::Zodo::CmdletGroups {

// The cores or instances of a group, each of which gets a message.
struct Copies {
  U32 first;
  U32 end;
};

// Whether a mask type stands for the major revision.
inline bool covers(FapMaskType type, FapRevMajor major) {
  if (type == maskTypeAnyArad_) return major == majorArad_ || major == majorAradPlus_;
  KIRO_ASSERT_AS(type >= maskTypeArad_ && type <= maskTypeQumran2a_, "0");
  return U32(type) == U32(major);
}

// What isFapRevInteresting answers.
KIRO_INLINE inline bool takesPart(const FapMaskTypeList& kinds, const FapRevision& revision) {
  return kinds.maskTypeEntries().anyKey([&](FapMaskType type)
                                            KIRO_INLINE { return covers(type, revision.fapRevMajor()); });
}
KIRO_INLINE inline bool takesPart(const FapRevMajorList& kinds, const FapRevision& revision) {
  return kinds.fapRevMajorHas(revision.fapRevMajor());
}

// `kindsOf()` gives what the class lets take part. It is asked once, at the first group with chips of the
// mask, since that holds for the whole walk.
template <class Chips, class KindsOf, class Visit>
KIRO_INLINE inline void forEachGroup(const Chips& chips, const SchanAccel::Fapmask& mask, KindsOf kindsOf,
                                     Visit visit) {
  decltype(kindsOf()) kinds;
  for (const auto& [revision, chipsOfRevision] : chips.fapmaskForRevisionEntries()) {
    const SchanAccel::Fapmask group = chipsOfRevision & mask;
    if (group.empty()) continue;
    if (!kinds) kinds = kindsOf();
    if (takesPart(*kinds, revision)) visit(revision, group);
  }
}

// Stops the process: more slots filled than a buffer has. Out of the walk, so that the assertion names one
// function whatever the walk's hooks.
[[noreturn, gnu::cold]] void refuseSlotsFilled();

// Fills the slots from the first, for each of the `select(revision, group)` copies of each group, with the
// `slotsOf(revision, group)` of the group: `fill(slot, id)`. Returns how many it filled.
template <class Chips, class KindsOf, class Select, class SlotsOf>
KIRO_INLINE inline U32 fillGroups(const Chips& chips, const SchanAccel::Fapmask& mask, KindsOf kindsOf,
                                  const SchanAccel::SchanCmdBuf& buf, Select select, SlotsOf slotsOf) {
  U32 cmdletsFilled = 0;
  forEachGroup(chips, mask, kindsOf,
               [&](const FapRevision& revision, const SchanAccel::Fapmask& group) KIRO_INLINE {
                 const Copies copies = select(revision, group);
                 if (copies.first >= copies.end) return;
                 const auto fill = slotsOf(revision, group);
                 for (U32 id = copies.first; id < copies.end; ++id) {
                   if (cmdletsFilled >= SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) refuseSlotsFilled();
                   cmdletsFilled += fill(&buf[cmdletsFilled], U8(id));
                 }
               });
  if (cmdletsFilled > SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) refuseSlotsFilled();
  return cmdletsFilled;
}

}  // namespace Hardware::Zodo::CmdletGroups
