// Cmdlets: table writes that the accelerator expands into one message for each group of chips of one
// revision in the mask and, within a group, for each core or instance. A subclass supplies the message:
//
//   void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const override;
//   U32 zodo_dwc_write(ChipType chipType) const override;
//
// A cmdlet has at most 16 messages. It reads its status each time it is measured or filled.
#pragma once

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
  };

  // Exact's own hooks, called without dispatch, for an object that isExactly<Exact>(), so that they fold into
  // the walk. Exact keeps this class's fillCmdlet, which is fillSlot() with its hooks, and its own word
  // counts depend on the chip type alone: each is asked once for a group. Where Exact keeps this class's
  // zodo_dwc_read, which asks dwc_read(), that is asked of Exact's dwc_read. The message is Exact's
  // fillMessage(): its fillSchanCmdlet after the hold, which the walk has taken already.
  template <class Exact>
  struct OwnHooks {
    const Exact& cmdlet;

    Kiro::Ptr<const FapMaskTypeList> fapMaskTypesList() const { return cmdlet.Exact::fapMaskTypesList(); }
    KIRO_INLINE auto slotsOf(const FapRevision& revision, const SchanAccel::Fapmask& group) const {
      static_assert(std::is_same_v<decltype(&Exact::fillCmdlet), decltype(&ZodoSchanCmdlet::fillCmdlet)>);
      return OwnGroup<Exact>(cmdlet, group, revision.chipType());
    }
  };

  // A group's slots, with Exact's own hooks. A fill may remember it for the fills after it.
  template <class Exact>
  struct OwnGroup {
    OwnGroup() = default;
    KIRO_INLINE OwnGroup(const Exact& cmdlet, const SchanAccel::Fapmask& group, ChipType chipType)
        : cmdlet(&cmdlet),
          group(group),
          chipType(chipType),
          writeWords(cmdlet.Exact::zodo_dwc_write(chipType)) {
      if constexpr (std::is_same_v<decltype(&Exact::zodo_dwc_read),
                                   decltype(&ZodoSchanCmdlet::zodo_dwc_read)>) {
        readWords = cmdlet.Exact::dwc_read();
      } else {
        readWords = cmdlet.Exact::zodo_dwc_read(chipType);
      }
    }

    KIRO_INLINE U32 operator()(SchanAccel::SchanCmdletBuf* slot, U8 coreId) const {
      return static_cast<const ZodoSchanCmdlet&>(*cmdlet).fillSlot(*this, slot, group, chipType, coreId);
    }
    U32 zodo_dwc_write(ChipType) const { return writeWords; }
    U32 zodo_dwc_read(ChipType) const { return readWords; }
    KIRO_INLINE void fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const {
      cmdlet->fillMessage(msg, chipType, coreId);
    }

    const Exact* cmdlet = nullptr;
    SchanAccel::Fapmask group;
    ChipType chipType = ChipType(0);
    U32 writeWords = 0;
    U32 readWords = 0;
  };

  // What a fill with Exact's own hooks remembers of its groups, while the status and coreInfo stay the same.
  template <class Exact>
  using OwnGroups = CmdletGroups::Remembered<OwnGroup<Exact>>;

  // The steps of fillCmdletsIntoBuf, written once, with the hooks of `hooks`: Dispatched, which remembers
  // nothing, or OwnHooks, with what the cmdlet remembers of its groups.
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
        memory, [this]() KIRO_INLINE { return U32(coreInfo_); });
  }

  // The steps of fillCmdlet, written once. `hooks` gives the word counts and, with its fillSchanCmdlet, the
  // message: this cmdlet's hooks, dispatched, OwnGroup's, or those that a subclass's fillCmdlet names.
  template <class Hooks>
  KIRO_INLINE U32 fillSlot(const Hooks& hooks, SchanAccel::SchanCmdletBuf* slot,
                           const SchanAccel::Fapmask& group, ChipType chipType, U8 coreId) const {
    writeCmdletTrailer(hooks, *slot, group, chipType, chipType);
    if (zodoSchanTraceHandle.enabled(9)) traceTrailer(*slot, chipType, coreId);
    hooks.fillSchanCmdlet(slot, chipType, coreId);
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

  // The traces of fillCmdletsIntoBuf and of the trailer (under the name fillTrailer), out of their way.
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
