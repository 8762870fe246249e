/*
 * Copies coprocessors whose generation ids agree into the ready status, and files their chips by
 * id, revision and profile. An event on either input brings only a name: the machine compares both
 * ids for it afresh and runs one Update, which publishes or withdraws. Writing an output can
 * re-enter the machine through a reader's handler, so each write first checks in latestUpdate_
 * that its Update is still the latest one for that name.
 */
#include "brontel/schan/ZodoCoprocessorReadinessSm.h"

#include <optional>

#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using Kiro::Ptr;
using SchanAccel::Coprocessor;
using SchanAccel::CoprocessorStatus;
using SchanAccel::Fapmask;
using SchanAccel::FapmaskIter;

constinit Kiro::TraceHandle traceHandle("ZodoCoprocessorReadinessSm");

}  // namespace

// One change of a coprocessor's outputs. Each step runs the readers' handlers, which may start another
// update of the same coprocessor. That one finishes the job from wherever this one stood, so this one
// takes no further step. For that, a chip is published only while the ready copy names it.
class CoprocessorReadinessSm::Update {
 public:
  // Takes its own copy of the name, which must outlast whatever the caller's reference points at
  // while handlers run.
  Update(CoprocessorReadinessSm& sm, Kiro::String copName)
      : sm_(sm),
        ready_(*sm.readyCopStatus_),
        chips_(*sm.zodoCmdletRequiredStatus_),
        copName_(std::move(copName)) {
    sm_.latestUpdate_.set(copName_, this);
  }
  // Once a nested update has removed the entry, the outer one finds no entry that equals itself.
  // It therefore stays stopped after the nested one has ended, and removing the name again does no
  // harm.
  ~Update() { sm_.latestUpdate_.remove(copName_); }

  // Going from chips {1, 2} to {2, 3} withdraws chip 1, sets the ready copy to {2, 3}, and then
  // publishes 2 and 3. An update that takes over between these steps can tell from the ready copy
  // which chips may be out.
  void publish(const Coprocessor& coprocessor) {
    for (FapmaskIter chip(ready_.coprocessor(copName_).fapmask()); chip; ++chip) {
      // A chip that the new value drops stays published here if another ready coprocessor still
      // names it.
      if (!coprocessor.fapmask().fapId(chip.key()) && !servedByAnother(chip.key())) withdrawChip(chip.key());
    }
    if (current()) ready_.coprocessorIs(copName_, coprocessor);
    for (FapmaskIter chip(coprocessor.fapmask()); chip; ++chip) publishChip(chip.key());
  }

  void withdraw() {
    for (FapmaskIter chip(ready_.coprocessor(copName_).fapmask()); chip; ++chip) withdrawChip(chip.key());
    // Must come last: an update that takes over during the loop still finds in the ready copy the
    // chips that are left to withdraw.
    if (current()) ready_.coprocessorDel(copName_);
  }

 private:
  using Chips = ZodoCmdletRequiredStatus;

  bool current() const { return sm_.latestUpdate_.get(copName_) == this; }

  bool servedByAnother(SchanAccel::FapId chip) const {
    for (const auto& [name, other] : ready_.coprocessorEntries()) {
      if (name != copName_ && other.fapmask().fapId(chip)) return true;
    }
    return false;
  }

  void publishChip(SchanAccel::FapId chip) {
    // One copy serves both the chip's entry and its masks, so they agree even if a handler changes
    // the associated information in between.
    const FapInfo info = sm_.associatedInfo().fapInfo(FapId(chip.value()));
    if (current()) chips_.fapInfoIs(FapId(chip.value()), info);
    moveTo(chip, info.fapRevision(), info.mdbProfileId());
  }

  void withdrawChip(SchanAccel::FapId chip) {
    if (current()) chips_.fapInfoDel(FapId(chip.value()));
    // With no home, every mask key differs from it, so the chip leaves each mask that holds it.
    moveTo(chip, std::nullopt, std::nullopt);
  }

  void moveTo(SchanAccel::FapId chip, std::optional<FapRevision> revision,
              std::optional<MdbProfileId> profile) {
    moveTo(chip, revision, chips_.fapmaskForRevisionEntries(), &Chips::fapmaskForRevisionIs);
    moveTo(chip, profile, chips_.fapmaskForMdbProfileEntries(), &Chips::fapmaskForMdbProfileIs);
  }

  // Takes the chip out of whichever mask it was published under, and puts it into its home's, if any.
  template <class Key>
  void moveTo(SchanAccel::FapId chip, const std::optional<Key>& home,
              const Kiro::Collection<Key, Fapmask>& masks, void (Chips::*maskIs)(Key, Fapmask)) {
    // Reads the mask afresh for each write, because a handler run by an earlier write may have
    // changed other chips' bits in it. No handler runs between this read and the write, so those
    // bits are kept.
    const auto memberIs = [&](const Key& key, bool member) {
      Fapmask mask = masks.get(key);
      mask.fapIdIs(chip, member);
      if (current()) (chips_.*maskIs)(key, mask);
    };
    // Clearing comes before setting: a chip that moves from one revision to another is for a
    // moment in neither mask, rather than in both.
    for (const auto& [key, mask] : masks) {
      if (key != home && mask.fapId(chip)) memberIs(key, false);
    }
    if (home) memberIs(*home, true);
  }

  CoprocessorReadinessSm& sm_;
  CoprocessorStatus& ready_;
  Chips& chips_;
  const Kiro::String copName_;
};

CoprocessorReadinessSm::CoprocessorReadinessSm(const Ptr<const CoprocessorStatus>& copStatus,
                                               const Ptr<const CoprocessorAssociatedInfo>& copAssociatedInfo,
                                               const Ptr<CoprocessorStatus>& readyCopStatus,
                                               const Ptr<ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus)
    : copStatus_(*this, copStatus),
      copAssociatedInfo_(*this, copAssociatedInfo),
      readyCopStatus_(readyCopStatus),
      zodoCmdletRequiredStatus_(zodoCmdletRequiredStatus) {
  // Only the outputs are checked here; coprocessors() and associatedInfo() check the inputs at
  // each use.
  KIRO_ASSERT_AS(readyCopStatus, "readyCopStatus()");
  KIRO_ASSERT_AS(zodoCmdletRequiredStatus, "zodoCmdletRequiredStatus()");
  // Subscribed before the first pass, so that a change which a reader makes during that pass is
  // not missed.
  copStatus_.on(&CoprocessorStatus::coprocessorAttr,
                [this](const Kiro::String& copName) { handleCoprocessor(copName); });
  copAssociatedInfo_.on(&CoprocessorAssociatedInfo::coprocessorGenIdAttr,
                        [this](const Kiro::String& copName) { handleCoprocessorAssociatedInfo(copName); });
  handleInitialized();
}

const CoprocessorStatus& CoprocessorReadinessSm::coprocessors() const {
  KIRO_ASSERT_AS(copStatus_, "copStatus()");
  return *copStatus_.get();
}

const CoprocessorAssociatedInfo& CoprocessorReadinessSm::associatedInfo() const {
  KIRO_ASSERT_AS(copAssociatedInfo_, "copAssociatedInfo()");
  return *copAssociatedInfo_.get();
}

bool CoprocessorReadinessSm::genIdMatches(const Kiro::String& copName) const {
  const U64 actual = coprocessors().coprocessor(copName).genId();
  const U64 expected = associatedInfo().coprocessorGenId(copName);
  // An expected id of 0 matches nothing, not even an actual id of 0. With 7 expected, an actual 7
  // is a match and 8 is not.
  return expected != 0 && actual == expected;
}

void CoprocessorReadinessSm::handleInitialized() {
  // Keeps the machine alive, as a handler may drop the last other reference to it between the two
  // passes.
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 0, "CoprocessorReadinessSm::", __func__);
  // The two passes together reach each name that either input holds. A name in both is evaluated
  // twice, and the second time works from the inputs as they are then.
  handleCoprocessor();
  handleCoprocessorAssociatedInfo();
}

void CoprocessorReadinessSm::handleCoprocessor() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 0, "CoprocessorReadinessSm::", __func__);
  for (const auto& entry : coprocessors().coprocessorEntries()) handleCoprocessor(entry.key);
}

void CoprocessorReadinessSm::handleCoprocessor(const Kiro::String& copName) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "CoprocessorReadinessSm::", __func__, " copName:", copName);
  updateOutputStatus(copName, genIdMatches(copName));
}

void CoprocessorReadinessSm::handleCoprocessorAssociatedInfo() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 0, "CoprocessorReadinessSm::", __func__);
  for (const auto& entry : associatedInfo().coprocessorGenIdEntries()) {
    handleCoprocessorAssociatedInfo(entry.key);
  }
}

void CoprocessorReadinessSm::handleCoprocessorAssociatedInfo(const Kiro::String& copName) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "CoprocessorReadinessSm::", __func__, " copName:", copName);
  updateOutputStatus(copName, genIdMatches(copName));
}

void CoprocessorReadinessSm::updateOutputStatus(const Kiro::String& copName, bool genIdMatch) {
  // Must stand before the Update: locals are destroyed in reverse order, and the Update's
  // destructor still uses the machine's latestUpdate_.
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "CoprocessorReadinessSm::", __func__, " copName:", copName,
             " genIdMatch:", genIdMatch);
  Update update(*this, copName);
  genIdMatch ? update.publish(coprocessors().coprocessor(copName)) : update.withdraw();
}

Ptr<CoprocessorReadinessSm> CoprocessorReadinessSm::CoprocessorReadinessSmIs(
    const Ptr<const CoprocessorStatus>& copStatus,
    const Ptr<const CoprocessorAssociatedInfo>& copAssociatedInfo,
    const Ptr<CoprocessorStatus>& readyCopStatus,
    const Ptr<ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus) {
  return Kiro::make<CoprocessorReadinessSm>(copStatus, copAssociatedInfo, readyCopStatus,
                                            zodoCmdletRequiredStatus);
}

Ptr<CoprocessorReadinessSm> coprocessorReadinessSmFactory(
    const Ptr<const CoprocessorStatus>& copStatus,
    const Ptr<const CoprocessorAssociatedInfo>& copAssociatedInfo,
    const Ptr<CoprocessorStatus>& readyCopStatus,
    const Ptr<ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus) {
  return CoprocessorReadinessSm::CoprocessorReadinessSmIs(copStatus, copAssociatedInfo, readyCopStatus,
                                                          zodoCmdletRequiredStatus);
}

KIRO_TYPE(CoprocessorReadinessSm) {
  type.factory(coprocessorReadinessSmFactory);
  KIRO_REFLECT(copStatus, copAssociatedInfo, readyCopStatus, zodoCmdletRequiredStatus, handleInitialized);
  // Both handlers have an overload for all names and one for a single name, so a bare member
  // pointer would be ambiguous. These helpers pick one by its parameter list.
  const auto ofAll = Kiro::overload<>;
  const auto ofOne = Kiro::overload<const Kiro::String&>;
  type.operation("handleCoprocessor", ofAll(&Self::handleCoprocessor));
  type.operation("handleCoprocessor", ofOne(&Self::handleCoprocessor));
  type.operation("handleCoprocessorAssociatedInfo", ofAll(&Self::handleCoprocessorAssociatedInfo));
  type.operation("handleCoprocessorAssociatedInfo", ofOne(&Self::handleCoprocessorAssociatedInfo));
  KIRO_REFLECT(updateOutputStatus);
}

}  // namespace Hardware::Zodo
