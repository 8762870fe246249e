// Cmdlets: table writes that the accelerator expands into one message for each group of chips of one
// revision in the mask and, within a group, for each core or instance. A subclass supplies the message:
//
//   void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override;
//   U32 zodo_dwc_write(ChipType chipType) const override;
//
// A cmdlet has at most 16 messages. It reads its status each time it is measured or filled.
#pragma once

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "brontel/schan/ChipAddressing.h"
#include "brontel/schan/CmdletGroups.h"
#include "brontel/schan/ZodoCmdletRequiredTypes.h"
#include "brontel/schan/ZodoSchanTrace.h"
#include "platform/chip/ChipSelection.h"
#include "platform/chip/FapRevMajorList.h"
#include "platform/chip/Status.h"
#include "platform/kiro/Inline.h"
#include "platform/schanaccel/SchanCmd.h"

namespace Hardware::Zodo {

// All of a slot but its message, which both bases write alike. `hooks` answers the word counts of `chip`,
// whatever the cmdlet's hooks are keyed by.
template <class Hooks, class Chip>
KIRO_INLINE inline void writeCmdletTrailer(const Hooks& hooks, SchanAccel::SchanCmdletBuf& slot,
                                           const SchanAccel::Fapmask& group, ChipType chipType,
                                           const Chip& chip) {
  slot.fapmask.set(group);
  slot.hver.set(schanHeaderVersion(chipType));
  slot.dwcWrite.set(hooks.zodo_dwc_write(chip));
  slot.dwcRead.set(hooks.zodo_dwc_read(chip));
}

// Follows the chip status, and selects cores. A group has as many cores as its first chip.
class ZodoSchanCmdlet : public SchanAccel::SchanCmd {
 public:
  ZodoSchanCmdlet(const SchanAccel::Fapmask& fapmaskIn, const Status::PtrConst& zodoStatus);

  KIRO_READ_ONLY(SchanAccel::Fapmask, fapmaskIn);
  KIRO_READ_ONLY(Status::PtrConst, zodoStatus);
  KIRO_ATTRIBUTE(CoreInfo, coreInfo);

  SchanAccel::Fapmask fapmask() const override { return fapmaskIn_; }
  U32 fillCmdletsIntoBuf(const SchanAccel::SchanCmdBuf& buf) override;
  SchanAccel::SchanCmdMetadata metadata() const override;

  // The kinds of chip that take part; here, all.
  virtual Kiro::Ptr<const FapMaskTypeList> fapMaskTypesList() const;
  virtual void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const;
  virtual U32 zodo_dwc_write(ChipType) const { return dwc_write(); }
  virtual U32 zodo_dwc_read(ChipType) const { return dwc_read(); }
  // Returns how many slots it filled.
  virtual U32 fillCmdlet(SchanAccel::SchanCmdletBuf* slot, const SchanAccel::Fapmask& group,
                         const FapRevision& revision, U8 coreId) const;

  bool isFapRevInteresting(const FapRevision& revision) const;
  U32 schanCmdHver(ChipType chipType) const;
  U32 fillCmdletsIntoBuf_py(const U64& address);
  void fillSchanCmdlet_py(const U64& address, ChipType chipType, U8 coreId) const;

 protected:
  // Whether the object is of the class Exact itself, so that which hooks it has is known. A class that an
  // agent derives from Exact is not, nor is a copy of Exact's type information that another library holds.
  template <class Exact>
  bool isExactly() const {
    return &typeid(*this) == &typeid(Exact);
  }

  // The hooks that fillCmdletsWith() calls: this class's, dispatched, with fillCmdlet for each slot.
  struct Dispatched {
    const ZodoSchanCmdlet& cmdlet;

    Kiro::Ptr<const FapMaskTypeList> fapMaskTypesList() const { return cmdlet.fapMaskTypesList(); }
    KIRO_INLINE auto slotsOf(const FapRevision& revision, const SchanAccel::Fapmask& group) const {
      return [this, &revision, &group](SchanAccel::SchanCmdletBuf* slot, U8 coreId)
                 KIRO_INLINE { return cmdlet.fillCmdlet(slot, group, revision, coreId); };
    }
    template <class Slots>
    KIRO_INLINE static U32 fillOne(const Slots& slots, SchanAccel::SchanCmdletBuf* slot, U8 coreId) {
      return slots(slot, coreId);
    }
  };

  using OwnGroup = CmdletGroups::OwnGroup;
  using OwnGroups = CmdletGroups::OwnGroups;

  // Exact's own hooks, called without dispatch, for an object that isExactly<Exact>(), so that they fold into
  // the walk. Exact keeps this class's fillCmdlet, which is fillSlot() with its hooks, and its own word
  // counts depend on the chip type alone: each is asked once for a group. Where Exact keeps this class's
  // zodo_dwc_read, which asks dwc_read(), that is asked of Exact's dwc_read. The message is Exact's
  // fillMessage(): its fillSchanCmdlet after the hold, which the walk has taken already.
  template <class Exact>
  struct OwnHooks {
    const Exact& cmdlet;

    Kiro::Ptr<const FapMaskTypeList> fapMaskTypesList() const { return cmdlet.Exact::fapMaskTypesList(); }
    KIRO_INLINE OwnGroup slotsOf(const FapRevision& revision, const SchanAccel::Fapmask& group) const {
      static_assert(std::is_same_v<decltype(&Exact::fillCmdlet), decltype(&ZodoSchanCmdlet::fillCmdlet)>);
      const ChipType chipType = revision.chipType();
      U32 readWords;
      if constexpr (std::is_same_v<decltype(&Exact::zodo_dwc_read),
                                   decltype(&ZodoSchanCmdlet::zodo_dwc_read)>) {
        readWords = cmdlet.Exact::dwc_read();
      } else {
        readWords = cmdlet.Exact::zodo_dwc_read(chipType);
      }
      const U32 writeWords = cmdlet.Exact::zodo_dwc_write(chipType);
      const U64 ringWords =
          std::min<U64>(SchanAccel::ringWords(readWords, writeWords), SchanAccel::maxRingWords + 1);
      return {group, chipType, writeWords, readWords, U32(ringWords)};
    }
    KIRO_INLINE U32 fillOne(const OwnGroup& slots, SchanAccel::SchanCmdletBuf* slot, U8 coreId) const {
      return static_cast<const ZodoSchanCmdlet&>(cmdlet).fillSlot(*this, slots, slot, coreId);
    }
    // The words of each message of the group, for fillSlot().
    struct Words {
      const OwnGroup& slots;
      U32 zodo_dwc_write(ChipType) const { return slots.writeWords; }
      U32 zodo_dwc_read(ChipType) const { return slots.readWords; }
    };
    KIRO_INLINE void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const {
      cmdlet.fillMessage(msg, chipType, coreId);
    }
  };

  // The steps of fillCmdletsIntoBuf, written once, with the hooks of `hooks`: Dispatched, which remembers
  // nothing, or OwnHooks, with what the table's cmdlets remember of their groups.
  template <class Hooks, class Memory = CmdletGroups::Unremembered>
  KIRO_INLINE U32 fillCmdletsWith(const Hooks& hooks, const SchanAccel::SchanCmdBuf& buf,
                                  Memory&& memory = {}) const {
    const Hold self(*this);
    if (zodoSchanTraceHandle.enabled(9)) traceFill();
    return CmdletGroups::fillGroups(
        *zodoStatus_, fapmaskIn_, [&]() KIRO_INLINE { return hooks.fapMaskTypesList(); }, buf,
        [this](const FapRevision&, const SchanAccel::Fapmask& group)
            KIRO_INLINE { return coresToFill(group); },
        [&](const FapRevision& revision, const SchanAccel::Fapmask& group)
            KIRO_INLINE { return hooks.slotsOf(revision, group); },
        [&](const auto& slots, SchanAccel::SchanCmdletBuf* slot, U8 coreId)
            KIRO_INLINE { return hooks.fillOne(slots, slot, coreId); },
        memory, [this]() KIRO_INLINE { return U32(coreInfo_); });
  }

  // The steps of metadata(), with Exact's own hooks and what the table's cmdlets remember of their groups.
  // Held across its trace, as the base's is.
  template <class Exact>
  KIRO_INLINE SchanAccel::SchanCmdMetadata metadataWith(const OwnHooks<Exact>& hooks,
                                                        OwnGroups& memory) const {
    const Hold self(*this);
    if (zodoSchanTraceHandle.enabled(9)) traceMetadata();
    const Status& status = *zodoStatus_;
    const U32 key = U32(coreInfo_);
    auto walk = memory.start(status, fapmaskIn_, key);
    U64 messages = 0;
    U32 words = 0;
    const auto add = [&](CmdletGroups::Copies copies, const OwnGroup& group) KIRO_INLINE {
      messages += copies.end - copies.first;
      words += group.ringWords * (copies.end - copies.first);
    };
    if (walk.recalling) {
      // A fill keeps a group whose messages do not fit the ring too.
      for (const auto& known : memory.groups()) {
        if (known.slots.ringWords > SchanAccel::maxRingWords) refuseRingWords();
        add(known.copies, known.slots);
      }
    } else {
      const auto kindsOf = [&]() KIRO_INLINE { return hooks.fapMaskTypesList(); };
      Kiro::Ptr<const FapMaskTypeList> kinds;
      SchanAccel::Fapmask chips;
      U32 index = 0;
      for (const auto& [revision, chipsOfRevision] : status.fapmaskForRevisionEntries()) {
        if (!CmdletGroups::takesPart(revision, chipsOfRevision, fapmaskIn_, kinds, kindsOf, chips)) {
          memory.keepNone(walk, status, key, index++);
          continue;
        }
        const OwnGroup group = hooks.slotsOf(revision, chips);
        if (group.ringWords > SchanAccel::maxRingWords) refuseRingWords();
        const U32 cmdletsForType = coreInfo_ == coreInfoAllCores_ ? coresOfFirstChip(chips) : 1;
        if (cmdletsForType == 0) refuseCmdletsForType();
        // What a fill selects, which is kept only where the fill would select it without refusing.
        const CmdletGroups::Copies copies = coreInfo_ == coreInfoCore1_
                                                ? CmdletGroups::Copies{1, 2}
                                                : CmdletGroups::Copies{0, cmdletsForType};
        if (coreInfo_ == coreInfoCore0_ || coreInfo_ == coreInfoCore1_ ||
            (coreInfo_ == coreInfoAllCores_ && cmdletsForType < 256)) {
          memory.keep(walk, status, key, index, copies, group);
        } else {
          OwnGroups::forget(walk);
        }
        ++index;
        add(copies, group);
      }
      memory.finish(walk, status, key, fapmaskIn_, index);
    }
    if (messages > SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION) refuseTotalCmdlets();
    return {words * U32(sizeof(U32)), U32(messages)};
  }

  // The steps of fillCmdlet, written once. `hooks` gives the word counts and, with its fillSchanCmdlet, the
  // message: this cmdlet's hooks, dispatched, or those that a subclass's fillCmdlet names.
  template <class Hooks>
  KIRO_INLINE U32 fillSlot(const Hooks& hooks, SchanAccel::SchanCmdletBuf* slot,
                           const SchanAccel::Fapmask& group, ChipType chipType, U8 coreId) const {
    return fillSlot(hooks, hooks, slot, group, chipType, coreId);
  }
  // The same, with the word counts of OwnHooks' group.
  template <class Exact>
  KIRO_INLINE U32 fillSlot(const OwnHooks<Exact>& hooks, const OwnGroup& group,
                           SchanAccel::SchanCmdletBuf* slot, U8 coreId) const {
    return fillSlot(typename OwnHooks<Exact>::Words{group}, hooks, slot, group.group, group.chipType, coreId);
  }
  template <class Words, class Message>
  KIRO_INLINE U32 fillSlot(const Words& words, const Message& message, SchanAccel::SchanCmdletBuf* slot,
                           const SchanAccel::Fapmask& group, ChipType chipType, U8 coreId) const {
    writeCmdletTrailer(words, *slot, group, chipType, chipType);
    if (zodoSchanTraceHandle.enabled(9)) traceTrailer(*slot, chipType, coreId);
    message.fillSchanCmdlet(slot, chipType, coreId);
    return 1;
  }

 private:
  // The cores of a group that get a message, by coreInfo.
  KIRO_INLINE CmdletGroups::Copies coresToFill(const SchanAccel::Fapmask& group) const {
    if (coreInfo_ == coreInfoCore0_) return {0, 1};
    if (coreInfo_ == coreInfoCore1_) return {1, 2};
    KIRO_ASSERT_AS(coreInfo_ == coreInfoAllCores_, "false && \"Unsupported coreInfo value!\"");
    const U32 numCores = coresOfFirstChip(group);
    KIRO_ASSERT(numCores != 0 && numCores < 256);
    return {0, numCores};
  }
  // What the status gives for the group's first chip.
  U32 coresOfFirstChip(const SchanAccel::Fapmask& group) const {
    return zodoStatus_->fapNumCores(FapId(group.nextFapId(SchanAccel::FapId()).value()));
  }

  // The refusals of metadata(), out of the walk, so that each names one function whatever the walk's hooks.
  [[noreturn, gnu::cold]] static void refuseRingWords();
  [[noreturn, gnu::cold]] static void refuseCmdletsForType();
  [[noreturn, gnu::cold]] static void refuseTotalCmdlets();

  // The traces of metadata, of fillCmdletsIntoBuf and of the trailer (under the name fillTrailer), out of
  // their way.
  [[gnu::cold, gnu::noinline]] static void traceMetadata();
  [[gnu::cold, gnu::noinline]] static void traceFill();
  [[gnu::cold, gnu::noinline]] static void traceTrailer(const SchanAccel::SchanCmdletBuf& slot,
                                                        ChipType chipType, U8 coreId);
};

// Follows the published readiness, and selects instances.
class SchanCmdlet : public SchanAccel::SchanCmd {
 public:
  SchanCmdlet(const SchanAccel::Fapmask& fapmaskIn,
              const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus);

  KIRO_READ_ONLY(SchanAccel::Fapmask, fapmaskIn);
  KIRO_READ_ONLY(Kiro::Ptr<const ZodoCmdletRequiredStatus>, zodoCmdletRequiredStatus);

  U32 fillCmdletsIntoBuf(const SchanAccel::SchanCmdBuf& buf) override;
  SchanAccel::SchanCmdMetadata metadata() const override;

  // From the start up to, but without, the end.
  virtual U8 startInstance(const FapRevision&) const { return 0; }
  virtual U8 endInstance(const FapRevision&) const { return 1; }
  // The revisions that take part; here, Arad to Jericho2c.
  virtual Kiro::Ptr<const FapRevMajorList> fapRevMajorList() const;
  virtual void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, const FapRevision& revision,
                               U8 instanceId) const;
  virtual U32 zodo_dwc_write(const FapRevision&) const { return dwc_write(); }
  virtual U32 zodo_dwc_read(const FapRevision&) const { return dwc_read(); }
  virtual U32 fillCmdlet(SchanAccel::SchanCmdletBuf* slot, const SchanAccel::Fapmask& group,
                         const FapRevision& revision, U8 instanceId) const;

  bool isFapRevInteresting(const FapRevision& revision) const;
  U32 fillCmdletsIntoBuf_py(const U64& address);
  void fillSchanCmdlet_py(const U64& address, const FapRevision& revision, U8 instanceId) const;
};

Kiro::Ptr<ZodoSchanCmdlet> zodoSchanCmdletFactory(const SchanAccel::Fapmask& fapmaskIn,
                                                  const Status::PtrConst& zodoStatus);
Kiro::Ptr<SchanCmdlet> schanCmdletFactory(
    const SchanAccel::Fapmask& fapmaskIn,
    const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus);

}  // namespace Hardware::Zodo
