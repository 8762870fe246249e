/*
 * Measures and fills the messages of two kinds of S-channel cmdlet, one working from the chip
 * status and chip types, the other from the published ready chips and major revisions. In both,
 * metadata() walks the groups of chips that take part and adds up messages and ring space, while
 * fillCmdletsIntoBuf() writes the messages into a buffer. The size hooks and the fill hook belong
 * to the cmdlet's class, and counting and filling must agree on groups and copies. The forms for
 * scripts take a buffer's address as a number and end in the same hooks.
 */
#include "brontel/schan/ZodoSchanAccel.h"

#include "brontel/schan/ChipAddressing.h"
#include "brontel/schan/ZodoSchanTrace.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION;
using SchanAccel::SchanCmdBuf;
using SchanAccel::SchanCmdletBuf;
using SchanAccel::SchanCmdMetadata;

constexpr const char* hookMissing = "false && \"function must be implemented in derived class\"";

struct GroupSize {
  U32 ringWordsEach;
  U32 messages;
};

// What a cmdlet's class makes of one group, taken without its type: Clang 14 names a lambda's type by its
// file's path as the build gave it, which no prefix map shortens, and the texts of the assertions below
// would hold that name.
template <class Result>
class GroupRule {
 public:
  // Keeps only a pointer to the rule, and a function that knows its type. A lambda written in the
  // call lives until that call ends, so a GroupRule may be passed down but not stored.
  template <class Rule>
  GroupRule(const Rule& rule)
      : rule_(&rule), apply_([](const void* rule, const FapRevision& revision, const Fapmask& group) {
          return (*static_cast<const Rule*>(rule))(revision, group);
        }) {}

  Result operator()(const FapRevision& revision, const Fapmask& group) const {
    return apply_(rule_, revision, group);
  }

 private:
  const void* rule_;
  Result (*apply_)(const void*, const FapRevision&, const Fapmask&);
};

// The kinds of chip that a cmdlet's class lets take part.
Kiro::Ptr<const FapMaskTypeList> kindsOf(const ZodoSchanCmdlet& cmdlet) { return cmdlet.fapMaskTypesList(); }
Kiro::Ptr<const FapRevMajorList> kindsOf(const SchanCmdlet& cmdlet) { return cmdlet.fapRevMajorList(); }

// Serves both cmdlet classes: the overloads of kindsOf() choose the list that fits the class, and
// the measure rule supplies the numbers for each group.
template <class Cmdlet, class Chips>
SchanCmdMetadata measureGroups(const Cmdlet& cmdlet, const Chips& chips, GroupRule<GroupSize> measure) {
  // Counted in 64 bits, so that a sum of 32-bit counts does not wrap back below the limit that is
  // checked after the walk.
  U64 totalCmdlets = 0;
  U32 words = 0;
  const auto kinds = [&] { return kindsOf(cmdlet); };
  CmdletGroups::forEachGroup(chips, cmdlet.fapmaskIn(), kinds,
                             [&](const FapRevision& revision, const Fapmask& group) {
                               const GroupSize size = measure(revision, group);
                               totalCmdlets += size.messages;
                               words += size.ringWordsEach * size.messages;
                             });
  KIRO_ASSERT(totalCmdlets <= MAX_CMD_BUFS_FOR_REPLICATION);
  // The first number is in bytes. One group with 2 messages of 10 words and another with 1 message
  // of 12 words give 32 words, so the result is {128, 3}.
  return {words * U32(sizeof(U32)), U32(totalCmdlets)};
}

// Fills a buffer of its own and copies it out only after the count has passed the check, so the
// caller's buffer is untouched if the check fails.
U32 fillForScript(SchanAccel::SchanCmd& cmdlet, U64 address) {
  const SchanCmdBuf buf{};
  const U32 cmdletsFilled = cmdlet.fillCmdletsIntoBuf(buf);
  KIRO_ASSERT_AS(
      cmdletsFilled <= MAX_CMD_BUFS_FOR_REPLICATION,
      "( cmdletsFilled <= MAX_CMD_BUFS_FOR_REPLICATION ) && \"Filled more cmdlets than necessary.\"");
  // Address 0 asks for the count alone; any other must be that of a writable SchanCmdBuf.
  if (address) *SchanAccel::bufferAt<SchanCmdBuf>(address) = buf;
  return cmdletsFilled;
}

Kiro::String asNumber(const Fapmask& mask) {
  // Two halves of 64 bits, so chip numbers must be below 128. Chip 65 sets bit 1 of the upper
  // half.
  U64 halves[2] = {};
  for (SchanAccel::FapmaskIter chip(mask); chip; ++chip) {
    halves[chip.key().value() / 64] |= U64(1) << chip.key().value() % 64;
  }
  // The lower half is padded to 16 digits when an upper one precedes it. Chips 1 and 65 give 0x2
  // followed by 0000000000000002; without the padding they would read as 0x22.
  return halves[1] ? Kiro::format("0x%x%016x", halves[1], halves[0]) : Kiro::hex(halves[0]);
}

// Reads the values back from the slot, so the trailer must have been written before.
Kiro::String describeTrailer(const SchanCmdletBuf& slot) {
  return Kiro::concat("Fill cmdlet using ", " fapmask=", asNumber(slot.fapmask.get()),
                      " hver=", slot.hver.get(), " dwc_write=", slot.dwcWrite.get(),
                      " dwc_read=", slot.dwcRead.get());
}

}  // namespace

ZodoSchanCmdlet::ZodoSchanCmdlet(const Fapmask& fapmaskIn, const Status::PtrConst& zodoStatus)
    : fapmaskIn_(fapmaskIn), zodoStatus_(zodoStatus) {
  // Checked once here, since metadata() dereferences the status without asking.
  KIRO_ASSERT_AS(zodoStatus, "zodoStatus()");
}

Kiro::Ptr<const FapMaskTypeList> ZodoSchanCmdlet::fapMaskTypesList() const {
  // Built at the first call and then shared by all cmdlets that use this list.
  static const auto list = FapMaskTypeList::of(
      {maskTypeArad_, maskTypeAradPlus_, maskTypeJericho_, maskTypeJerichoPlus_, maskTypeQumranAx_,
       maskTypeJericho2_, maskTypeJericho2c_, maskTypeJericho2cPlus_, maskTypeQumran2a_});
  return list;
}

bool ZodoSchanCmdlet::isFapRevInteresting(const FapRevision& revision) const {
  return CmdletGroups::takesPart(*fapMaskTypesList(), revision);
}

U32 ZodoSchanCmdlet::schanCmdHver(ChipType chipType) const { return schanHeaderVersion(chipType); }

SchanCmdMetadata ZodoSchanCmdlet::metadata() const {
  // Held because the size hooks called during the walk may run a subclass's code.
  const Hold self(*this);
  if (zodoSchanTraceHandle.enabled(9)) traceMetadata();
  return measureGroups(*this, *zodoStatus_, [this](const FapRevision& revision, const Fapmask& group) {
    const ChipType chipType = revision.chipType();
    // Asked in a statement of its own, which fixes the order of the two hooks; as arguments of one
    // call they could run in either order.
    const U32 dwcRead = zodo_dwc_read(chipType);
    const U64 dwcCmdlet = SchanAccel::ringWords(dwcRead, zodo_dwc_write(chipType));
    // Tested while still in 64 bits, before the cast below could bring a huge sum back under the
    // limit.
    if (dwcCmdlet > SchanAccel::maxRingWords) refuseRingWords();
    // A cmdlet for all cores needs one message per core, any other just one. One count stands for
    // the whole group, so the chips in a group must have equally many cores.
    const U32 cmdletsForType = coreInfo_ == coreInfoAllCores_ ? coresOfFirstChip(group) : 1;
    if (cmdletsForType == 0) refuseCmdletsForType();
    return GroupSize{U32(dwcCmdlet), cmdletsForType};
  });
}

// The texts of these failures are literals apart from the tests that lead to them, so a changed
// limit has to be changed here too.
void ZodoSchanCmdlet::refuseRingWords() { KIRO_FAIL("dwcCmdlet <= (7 + 32 + 1)"); }
void ZodoSchanCmdlet::refuseCmdletsForType() { KIRO_FAIL("cmdletsForType > 0"); }
void ZodoSchanCmdlet::refuseTotalCmdlets() { KIRO_FAIL("totalCmdlets <= MAX_CMD_BUFS_FOR_REPLICATION"); }

void ZodoSchanCmdlet::traceMetadata() {
  zodoSchanTraceHandle.trace(9, {"ZodoSchanCmdlet::", "metadata"}, "metadata", KIRO_HERE);
}

U32 ZodoSchanCmdlet::fillCmdletsIntoBuf(const SchanCmdBuf& buf) {
  return fillCmdletsWith(Dispatched{*this}, buf);
}

void ZodoSchanCmdlet::traceFill() {
  zodoSchanTraceHandle.trace(9, {"ZodoSchanCmdlet::", "fillCmdletsIntoBuf"}, "fillCmdletsIntoBuf", KIRO_HERE);
}

// Out of the way: a small trailer is what Clang keeps inline in fillCmdlet, and a small fillCmdlet what GCC
// keeps inline in the walk over the slots.
void ZodoSchanCmdlet::traceTrailer(const SchanCmdletBuf& slot, ChipType chipType, U8 coreId) {
  zodoSchanTraceHandle.trace(9, {describeTrailer(slot), " chipType=", chipType, " coreId=", coreId},
                             "fillTrailer", KIRO_HERE);
}

// Held, for a caller outside a fill; a fill of the class's own hooks takes fillSlot() without it.
U32 ZodoSchanCmdlet::fillCmdlet(SchanCmdletBuf* slot, const Fapmask& group, const FapRevision& revision,
                                U8 coreId) const {
  const Hold self(*this);
  return fillSlot(*this, slot, group, revision.chipType(), coreId);
}

// Has a body because zodoSchanCmdletFactory() makes objects of this very class. Such an object can
// be measured, but a fill that reaches this hook stops the process.
void ZodoSchanCmdlet::fillSchanCmdlet(SchanCmdletBuf*, ChipType, U8) const { KIRO_FAIL(hookMissing); }

U32 ZodoSchanCmdlet::fillCmdletsIntoBuf_py(const U64& address) {
  const Hold self(*this);
  KIRO_TRACE(zodoSchanTraceHandle, 9, "ZodoSchanCmdlet::", __func__);
  return fillForScript(*this, address);
}

// Held outside a fill, across the hook's code and the traces of the descriptors that it sets.
void ZodoSchanCmdlet::fillSchanCmdlet_py(const U64& address, ChipType chipType, U8 coreId) const {
  const Hold self(*this);
  fillSchanCmdlet(SchanAccel::bufferAt<SchanCmdletBuf>(address), chipType, coreId);
}

SchanCmdlet::SchanCmdlet(const Fapmask& fapmaskIn,
                         const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus)
    : fapmaskIn_(fapmaskIn), zodoCmdletRequiredStatus_(zodoCmdletRequiredStatus) {
  KIRO_ASSERT_AS(zodoCmdletRequiredStatus, "zodoCmdletRequiredStatus()");
}

Kiro::Ptr<const FapRevMajorList> SchanCmdlet::fapRevMajorList() const {
  static const Kiro::Ptr<const FapRevMajorList> list = [] {
    const Kiro::Ptr<FapRevMajorList> majors = fapRevMajorListFactory();
    // Takes in each value from majorArad_ to majorJericho2c_, both included. A major added between
    // them joins the list by itself; one added after them does not. Its chip type comes from a
    // revision made from the major alone.
    for (U32 major = majorArad_; major <= majorJericho2c_; ++major) {
      majors->fapRevMajorIs(FapRevMajor(major), FapRevision(FapRevMajor(major)).fapType());
    }
    return majors;
  }();
  return list;
}

bool SchanCmdlet::isFapRevInteresting(const FapRevision& revision) const {
  return CmdletGroups::takesPart(*fapRevMajorList(), revision);
}

SchanCmdMetadata SchanCmdlet::metadata() const {
  const Hold self(*this);
  KIRO_TRACE(zodoSchanTraceHandle, 9, "SchanCmdlet::", __func__);
  return measureGroups(*this, *zodoCmdletRequiredStatus_,
                       [this](const FapRevision& revision, const Fapmask&) {
                         const U32 dwcRead = zodo_dwc_read(revision);
                         const U32 words = SchanAccel::dwc_total(dwcRead, zodo_dwc_write(revision));
                         // The end is exclusive: instances 2 to 5 make three messages. The
                         // difference is signed, so an end before the start comes out negative and
                         // fails the assertion instead of becoming a huge count.
                         const int cmdletsForFapRevType = endInstance(revision) - startInstance(revision);
                         KIRO_ASSERT(cmdletsForFapRevType > 0);
                         return GroupSize{words, U32(cmdletsForFapRevType)};
                       });
}

U32 SchanCmdlet::fillCmdletsIntoBuf(const SchanCmdBuf& buf) {
  const Hold self(*this);
  KIRO_TRACE(zodoSchanTraceHandle, 9, "SchanCmdlet::", __func__);
  // Uses the same chips, input mask, list of majors and instance range as metadata(), so that the
  // slots filled match the messages counted there. A hook that answers differently in the two
  // calls breaks that match.
  return CmdletGroups::fillGroups(
      *zodoCmdletRequiredStatus_, fapmaskIn_, [this] { return fapRevMajorList(); }, buf,
      [this](const FapRevision& revision, const Fapmask&) {
        return CmdletGroups::Copies{startInstance(revision), endInstance(revision)};
      },
      [this](const FapRevision& revision, const Fapmask& group) {
        // Refers to the revision and group of the current visit, so it must not be kept beyond it.
        return [this, &revision, &group](SchanCmdletBuf* slot, U8 instanceId) {
          return fillCmdlet(slot, group, revision, instanceId);
        };
      },
      [](const auto& slots, SchanCmdletBuf* slot, U8 instanceId) { return slots(slot, instanceId); },
      CmdletGroups::Unremembered{}, [] { return U32(0); });
}

U32 SchanCmdlet::fillCmdlet(SchanCmdletBuf* slot, const Fapmask& group, const FapRevision& revision,
                            U8 instanceId) const {
  const Hold self(*this);
  // Comes first, because the trace below reads the trailer back from the slot and the hook
  // receives a slot that already has one.
  writeCmdletTrailer(*this, *slot, group, revision.chipType(), revision);
  KIRO_TRACE(zodoSchanTraceHandle, 9, describeTrailer(*slot), " fapRevision =", revision,
             " instanceId=", instanceId);
  fillSchanCmdlet(slot, revision, instanceId);
  return 1;
}

void SchanCmdlet::fillSchanCmdlet(SchanCmdletBuf*, const FapRevision&, U8) const { KIRO_FAIL(hookMissing); }

U32 SchanCmdlet::fillCmdletsIntoBuf_py(const U64& address) {
  const Hold self(*this);
  KIRO_TRACE(zodoSchanTraceHandle, 9, "SchanCmdlet::", __func__);
  return fillForScript(*this, address);
}

// Runs the hook alone: unlike fillCmdlet(), it writes no trailer into the slot.
void SchanCmdlet::fillSchanCmdlet_py(const U64& address, const FapRevision& revision, U8 instanceId) const {
  const Hold self(*this);
  fillSchanCmdlet(SchanAccel::bufferAt<SchanCmdletBuf>(address), revision, instanceId);
}

Kiro::Ptr<ZodoSchanCmdlet> zodoSchanCmdletFactory(const Fapmask& fapmaskIn,
                                                  const Status::PtrConst& zodoStatus) {
  return Kiro::make<ZodoSchanCmdlet>(fapmaskIn, zodoStatus);
}

Kiro::Ptr<SchanCmdlet> schanCmdletFactory(
    const Fapmask& fapmaskIn, const Kiro::Ptr<const ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus) {
  return Kiro::make<SchanCmdlet>(fapmaskIn, zodoCmdletRequiredStatus);
}

KIRO_TYPE(ZodoSchanCmdlet) {
  type.factory(zodoSchanCmdletFactory);
  KIRO_REFLECT(fapmaskIn, zodoStatus, coreInfo, fapMaskTypesList, fillSchanCmdlet, zodo_dwc_write,
               zodo_dwc_read, fillCmdlet, isFapRevInteresting, schanCmdHver, fillCmdletsIntoBuf_py,
               fillSchanCmdlet_py);
}
// As with the class above, fillCmdletsIntoBuf() is listed only in its _py form, whose plain number
// stands in for the buffer reference.
KIRO_TYPE(SchanCmdlet) {
  type.factory(schanCmdletFactory);
  KIRO_REFLECT(fapmaskIn, zodoCmdletRequiredStatus, startInstance, endInstance, fapRevMajorList,
               fillSchanCmdlet, zodo_dwc_write, zodo_dwc_read, fillCmdlet, isFapRevInteresting,
               fillCmdletsIntoBuf_py, fillSchanCmdlet_py);
}

}  // namespace Hardware::Zodo
