/*
 * Supplies the constructor and factories of the ungated port map state machine. All the work on
 * the map is left to the base class, which the constructor sets going once its own part is built.
 */
#include "brontel/monitors/portmap/ZodoPortMapSm.h"

namespace Hardware::Zodo {

ZodoPortMapSm::ZodoPortMapSm(const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
                             const Kiro::Ptr<FapPortData>& changedFapPortData,
                             const Kiro::Ptr<ZodoPortMapHelper>& helper)
    : ZodoPortMapSmBase(zodoStatus, fapPortData, changedFapPortData, helper) {
  // Each concrete state machine makes this call itself, as the last step of its constructor:
  // during the base constructor, virtual calls would still resolve to the base class's versions.
  handleInitialized();
}

Kiro::Ptr<ZodoPortMapSm> ZodoPortMapSm::ZodoPortMapSmIs(const Status::PtrConst& zodoStatus,
                                                        const Kiro::Ptr<FapPortData>& fapPortData,
                                                        const Kiro::Ptr<FapPortData>& changedFapPortData,
                                                        const Kiro::Ptr<ZodoPortMapHelper>& helper) {
  return Kiro::make<ZodoPortMapSm>(zodoStatus, fapPortData, changedFapPortData, helper);
}

Kiro::Ptr<ZodoPortMapSm> zodoPortMapSmFactory(const Status::PtrConst& zodoStatus,
                                              const Kiro::Ptr<FapPortData>& fapPortData,
                                              const Kiro::Ptr<FapPortData>& changedFapPortData,
                                              const Kiro::Ptr<ZodoPortMapHelper>& helper) {
  // Both ways of creating one end in the same Kiro::make.
  return ZodoPortMapSm::ZodoPortMapSmIs(zodoStatus, fapPortData, changedFapPortData, helper);
}

}  // namespace Hardware::Zodo
