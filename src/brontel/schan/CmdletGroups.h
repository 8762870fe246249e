// The revision groups of a cmdlet: the chips of one revision in its mask, of a revision that its class lets
// take part. Measuring and filling walk them alike, each group in the order of the status's collection:
//
//   forEachGroup(status, mask, kindsOf, [&](const FapRevision& revision, const Fapmask& group) { ... });
//
// The walks are inline, so that a cmdlet whose hooks are known folds them into the walk.
#pragma once

#include <span>
#include <type_traits>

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

// The group of one entry of the status, which takes part if this is true. `kindsOf()` gives what the class
// lets take part, and is asked into `kinds` at the first entry with chips of the mask, since that holds for
// the whole walk.
template <class Kinds, class KindsOf>
KIRO_INLINE inline bool takesPart(const FapRevision& revision, const SchanAccel::Fapmask& chipsOfRevision,
                                  const SchanAccel::Fapmask& mask, Kinds& kinds, KindsOf& kindsOf,
                                  SchanAccel::Fapmask& group) {
  group = chipsOfRevision & mask;
  if (group.empty()) return false;
  if (!kinds) kinds = kindsOf();
  return takesPart(*kinds, revision);
}

template <class Chips, class KindsOf, class Visit>
KIRO_INLINE inline void forEachGroup(const Chips& chips, const SchanAccel::Fapmask& mask, KindsOf kindsOf,
                                     Visit visit) {
  decltype(kindsOf()) kinds;
  SchanAccel::Fapmask group;
  for (const auto& [revision, chipsOfRevision] : chips.fapmaskForRevisionEntries()) {
    if (takesPart(revision, chipsOfRevision, mask, kinds, kindsOf, group)) visit(revision, group);
  }
}

// What a fill remembers of its groups: nothing.
struct Unremembered {
  static constexpr bool remembers = false;
  struct Fill {};
  template <class Chips>
  Fill start(const Chips&, const SchanAccel::Fapmask&, U32) {
    return {};
  }
  template <class Chips, class Slots>
  void keep(Fill&, const Chips&, U32, U32, Copies, const Slots&) {}
  template <class Chips>
  void keepNone(Fill&, const Chips&, U32, U32) {}
  template <class Chips>
  void finish(Fill&, const Chips&, U32, const SchanAccel::Fapmask&, U32) {}
};

// What the cmdlets of one table remember of each entry of the status that one of them walked, for those
// that walk it after: the copies and the slots of its group, none for a group that takes no part. It holds
// for a cmdlet of the same chips while the status's changes() and the cmdlet's `key` are what they were when
// it was kept, and while no other walk has started to keep its own since, and is asked entry by entry, since
// a hook may change any of them during a fill: from that change on, the fill works its groups out afresh,
// as it walks on. A walk keeps what it works out only while none of them changes under it. Up to `capacity`
// entries.
template <class Slots, U32 capacity = 4>
class Remembered {
 public:
  static constexpr bool remembers = true;
  struct Group {
    Copies copies{0, 0};
    Slots slots{};
  };
  // What one walk is doing: recalling the groups, keeping them, or neither.
  struct Fill {
    U32 startedAt;
    U32 key;
    U32 generation;
    bool recalling;
    bool keeping;
  };

  KIRO_INLINE Fill start(const Status& status, const SchanAccel::Fapmask& chips, U32 key) {
    const U32 now = status.changes();
    const bool recalling = held_ && heldAt_ == now && heldKey_ == key && heldChips_ == chips;
    if (!recalling) {
      held_ = false;
      ++generation_;
    }
    return {now, key, generation_, recalling, !recalling};
  }
  KIRO_INLINE const Group* recall(Fill& fill, const Status& status, U32 key, U32 index) const {
    if (!fill.recalling) return nullptr;
    if (!unchanged(fill, status, key) || index >= entries_) [[unlikely]] {
      fill.recalling = false;
      return nullptr;
    }
    return &groups_[index];
  }
  // The groups of a walk that recalls, and that cannot change while it reads them.
  std::span<const Group> groups() const { return {groups_, entries_}; }
  KIRO_INLINE void keep(Fill& fill, const Status& status, U32 key, U32 index, Copies copies,
                        const Slots& slots) {
    if (!fill.keeping) return;
    if (index >= capacity || !unchanged(fill, status, key)) return forget(fill);
    groups_[index] = {copies, slots};
  }
  KIRO_INLINE void keepNone(Fill& fill, const Status& status, U32 key, U32 index) {
    keep(fill, status, key, index, {0, 0}, Slots{});
  }
  // For a group that another walk could not take as it is.
  static void forget(Fill& fill) { fill.keeping = false; }
  KIRO_INLINE void finish(Fill& fill, const Status& status, U32 key, const SchanAccel::Fapmask& chips,
                          U32 entries) {
    if (!fill.keeping || entries > capacity || !unchanged(fill, status, key)) return;
    held_ = true;
    heldAt_ = fill.startedAt;
    heldKey_ = fill.key;
    heldChips_ = chips;
    entries_ = entries;
  }

 private:
  bool unchanged(const Fill& fill, const Status& status, U32 key) const {
    return status.changes() == fill.startedAt && key == fill.key && generation_ == fill.generation;
  }

  Group groups_[capacity];
  U32 entries_ = 0;
  U32 heldAt_ = 0;
  U32 heldKey_ = 0;
  U32 generation_ = 0;
  SchanAccel::Fapmask heldChips_;
  bool held_ = false;
};

// What a walk with a class's own hooks works out of a group: its chips and chip type, and the words of each
// of its messages. It holds nothing of the cmdlet, so that the cmdlets of one table may remember it for
// each other.
struct OwnGroup {
  SchanAccel::Fapmask group;
  ChipType chipType = ChipType(0);
  U32 writeWords = 0;
  U32 readWords = 0;
  // In the ring; beyond what a message may take, only one more than that.
  U32 ringWords = 0;
};

// What the cmdlets of one table remember of their groups.
using OwnGroups = Remembered<OwnGroup>;

// Stops the process: more slots filled than a buffer has. Out of the walk, so that the assertion names one
// function whatever the walk's hooks.
[[noreturn, gnu::cold]] void refuseSlotsFilled();

// Fills the slots from the first, for each of the `select(revision, group)` copies of each group, with the
// `slotsOf(revision, group)` of the group: `fillOne(slots, slot, id)`. Returns how many it filled. `memory`
// is Unremembered or Remembered, and `key()` what else `select` and `slotsOf` depend on now.
template <class Chips, class KindsOf, class Select, class SlotsOf, class FillOne, class Memory, class Key>
KIRO_INLINE inline U32 fillGroups(const Chips& chips, const SchanAccel::Fapmask& mask, KindsOf kindsOf,
                                  const SchanAccel::SchanCmdBuf& buf, Select select, SlotsOf slotsOf,
                                  FillOne fillOne, Memory&& memory, Key key) {
  U32 cmdletsFilled = 0;
  const auto fillCopies = [&](const Copies copies, const auto& slots) KIRO_INLINE {
    for (U32 id = copies.first; id < copies.end; ++id) {
      if (cmdletsFilled >= SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) refuseSlotsFilled();
      const U32 filled = fillOne(slots, &buf[cmdletsFilled], U8(id));
      // A subclass's count so large that the sum would wrap is refused before it can.
      if (filled > SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) [[unlikely]]
        refuseSlotsFilled();
      cmdletsFilled += filled;
    }
  };
  auto state = memory.start(chips, mask, key());
  decltype(kindsOf()) kinds;
  SchanAccel::Fapmask group;
  U32 entry = 0;
  for (const auto& [revision, chipsOfRevision] : chips.fapmaskForRevisionEntries()) {
    const U32 index = entry++;
    if constexpr (std::remove_reference_t<Memory>::remembers) {
      if (const auto* known = memory.recall(state, chips, key(), index)) {
        const auto recalled = *known;
        fillCopies(recalled.copies, recalled.slots);
        continue;
      }
    }
    if (!takesPart(revision, chipsOfRevision, mask, kinds, kindsOf, group)) {
      memory.keepNone(state, chips, key(), index);
      continue;
    }
    const Copies copies = select(revision, group);
    if (copies.first >= copies.end) {
      memory.keepNone(state, chips, key(), index);
      continue;
    }
    const auto slots = slotsOf(revision, group);
    memory.keep(state, chips, key(), index, copies, slots);
    fillCopies(copies, slots);
  }
  memory.finish(state, chips, key(), mask, entry);
  if (cmdletsFilled > SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) refuseSlotsFilled();
  return cmdletsFilled;
}

}  // namespace Hardware::Zodo::CmdletGroups
