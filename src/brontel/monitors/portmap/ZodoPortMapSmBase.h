// Works each new valid version of the status's port map into the port data, and tells the helper, if
// there is one, what changed. Agents create a ZodoPortMapSm or a ZodoPortMapCopSm.
//
// A pass reads only the interfaces whose spid has changed, so its cost does not grow with the system.
// Those on a chip that is not ready are held back, and the version counts as handled once none is left.
#pragma once

#include "brontel/monitors/portmap/ZodoPortMapHelper.h"
#include "platform/kiro/Reactor.h"

namespace Hardware::Zodo {

class ZodoPortMapSmBase : public Kiro::PtrInterface {
 public:
  // Nothing is worked in before handleInitialized(), with which a derived constructor ends.
  ZodoPortMapSmBase(const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
                    const Kiro::Ptr<FapPortData>& changedFapPortData,
                    const Kiro::Ptr<ZodoPortMapHelper>& helper);
  static Kiro::Ptr<ZodoPortMapSmBase> ZodoPortMapSmBaseIs(const Status::PtrConst& zodoStatus,
                                                          const Kiro::Ptr<FapPortData>& fapPortData,
                                                          const Kiro::Ptr<FapPortData>& changedFapPortData,
                                                          const Kiro::Ptr<ZodoPortMapHelper>& helper);

  KIRO_INPUT(const Status, zodoStatus);
  KIRO_READ_ONLY(Kiro::Ptr<FapPortData>, fapPortData);
  KIRO_READ_ONLY(Kiro::Ptr<FapPortData>, changedFapPortData);
  KIRO_READ_ONLY(Kiro::Ptr<ZodoPortMapHelper>, zodoPortMapHelper);
  // The interfaces that wait to be worked in.
  KIRO_COLLECTION(Bruvik::IntfId, bool, dirtyIntf);
  // What the pass under way has to report: chips that came or went, and ports of the other chips.
  KIRO_COLLECTION(FapId, bool, dirtyFap);
  KIRO_ATTRIBUTE(Kiro::Ptr<FapPortData>, dirtyFapPort);
  KIRO_ATTRIBUTE(U32, portMapVersionNumberHandled);

  virtual bool fapReady(FapId) const { return true; }
  virtual void handlePortMapUpdate();

  // Marks one interface dirty, or all that the status lists.
  void handleSysPhyPortId(Bruvik::IntfId intf);
  void handleSysPhyPortId();
  void handleInitialized();

 private:
  class Pass;

  void runPass();

  bool passWanted_ = false;
  bool passUnderWay_ = false;
};

}  // namespace Hardware::Zodo
