/*
 * Gates the port map on coprocessor readiness. A change of the coprocessors enters through
 * handlePortMapUpdate, which first gathers their chip masks into readyFapmask and then runs the
 * base class's pass, with fapReady answering from that mask.
 */
#include "brontel/monitors/portmap/ZodoPortMapCopSm.h"

#include "brontel/monitors/portmap/PortMapTrace.h"

namespace Hardware::Zodo {
namespace {

// The last chip that needs a coprocessor: 95 is looked up in the mask, 96 is ready without it.
constexpr U32 lastGatedFap = 95;

}  // namespace

ZodoPortMapCopSm::ZodoPortMapCopSm(const Status::PtrConst& zodoStatus,
                                   const Kiro::Ptr<FapPortData>& fapPortData,
                                   const Kiro::Ptr<FapPortData>& changedFapPortData,
                                   const Kiro::Ptr<ZodoPortMapHelper>& helper,
                                   const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus)
    : ZodoPortMapSmBase(zodoStatus, fapPortData, changedFapPortData, helper), copStatus_(*this, copStatus) {
  copStatus_.on(&SchanAccel::CoprocessorStatus::coprocessorAttr, &ZodoPortMapCopSm::handlePortMapUpdate);
  // Called here and not in the base constructor, where virtual calls would not yet reach this
  // class's fapReady and handlePortMapUpdate.
  handleInitialized();
}

Kiro::Ptr<ZodoPortMapCopSm> ZodoPortMapCopSm::ZodoPortMapCopSmIs(
    const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
    const Kiro::Ptr<FapPortData>& changedFapPortData, const Kiro::Ptr<ZodoPortMapHelper>& helper,
    const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus) {
  return Kiro::make<ZodoPortMapCopSm>(zodoStatus, fapPortData, changedFapPortData, helper, copStatus);
}

Kiro::Ptr<ZodoPortMapCopSm> zodoPortMapCopSmFactory(
    const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
    const Kiro::Ptr<FapPortData>& changedFapPortData, const Kiro::Ptr<ZodoPortMapHelper>& helper,
    const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus) {
  return ZodoPortMapCopSm::ZodoPortMapCopSmIs(zodoStatus, fapPortData, changedFapPortData, helper, copStatus);
}

bool ZodoPortMapCopSm::fapReady(FapId fapId) const {
  // The test of the range comes first, so the mask is never asked about a chip above the limit.
  return fapId.value() > lastGatedFap || readyFapmask_.fapId(SchanAccel::FapId(fapId.value()));
}

void ZodoPortMapCopSm::handlePortMapUpdate() {
  const Hold self(*this);
  KIRO_TRACE(portMapTrace, 8, "ZodoPortMapCopSm::handlePortMapUpdate");
  // The mask has to be renewed before the base pass, or that pass would judge chips by the
  // previous one.
  calculateReadyFapmask();
  ZodoPortMapSmBase::handlePortMapUpdate();
}

void ZodoPortMapCopSm::calculateReadyFapmask() {
  const Hold self(*this);
  // Built afresh each time, so a chip that no coprocessor lists any more drops out. Masks of {3,
  // 4} and {4, 7} give {3, 4, 7}; without a coprocessor status nothing is added.
  SchanAccel::Fapmask ready;
  if (copStatus_) {
    for (const auto& [name, coprocessor] : copStatus_->coprocessorEntries()) ready |= coprocessor.fapmask();
  }
  KIRO_TRACE(portMapTrace, 3, "ZodoPortMapCopSm::calculateReadyFapmask readyFapmask: ", ready);
  readyFapmaskIs(ready);
}

}  // namespace Hardware::Zodo
