#include "brontel/monitors/portmap/ZodoPortMapSmBase.h"

#include "brontel/monitors/portmap/PortMapTrace.h"
#include "platform/kiro/OnExit.h"

namespace Hardware::Zodo {

using Bruvik::IntfId;

// One update pass. It has its own hold on the inputs that an agent could replace meanwhile.
class ZodoPortMapSmBase::Pass {
 public:
  explicit Pass(ZodoPortMapSmBase& sm)
      : sm_(sm),
        status_(sm.zodoStatus()),
        current_(*sm.fapPortData_),
        changed_(*sm.changedFapPortData_),
        touched_(sm.dirtyFapPort_) {}

  void run() {
    changed_.fapDelAll();
    changed_.intfIdToFapDelAll();
    for (const auto& intf : sm_.dirtyIntf_) workIn(intf.key);

    const bool first = !current_.initDone();
    current_.initDoneIs(true);
    if (sm_.zodoPortMapHelper_) report(*sm_.zodoPortMapHelper_, first);
    sm_.dirtyFapDelAll();
    touched_->fapDelAll();
  }

 private:
  void workIn(const IntfId& intf) {
    const SystemPhyPortId spid = status_->intfToSpid(intf);
    KIRO_TRACE(portMapTrace, 3, "spid: ", spid);
    if (spid.isNull()) {
      sm_.dirtyIntfDel(intf);
      remove(intf);
    } else if (const PortMap portMap = status_->portMap(spid); portMap.fapId().isNull()) {
      sm_.dirtyIntfDel(intf);
    } else if (sm_.fapReady(portMap.fapId())) {
      sm_.dirtyIntfDel(intf);
      add(intf, spid, portMap);
    }
  }

  void add(const IntfId& intf, SystemPhyPortId spid, PortMap portMap) {
    const FapId fapId = portMap.fapId();
    const LocalCoreId coreId = status_->coreMap(spid).localCoreId();
    const SystemTcamId tcamId = fapLocalCoreIdToSystemTcamId(status_, fapId, coreId);
    current_.intfIdToFapIs(intf, fapId);
    current_.fapHas(fapId) ? markPort(fapId, intf, false) : markFap(fapId);
    fill(*current_.fapIs(fapId)->portIs(intf), spid, portMap.fapPortId(), coreId, tcamId);
  }

  void remove(const IntfId& intf) {
    const FapId fapId = current_.intfIdToFapDel(intf);
    const Kiro::Ptr<PortList> list = fapId.isNull() ? nullptr : current_.fap(fapId);
    const Kiro::Ptr<PortData> port = list ? list->port(intf) : nullptr;
    if (!port) return;

    markPort(fapId, intf, true);
    fill(*changed_.fapIs(fapId)->portIs(intf), port->spid(), port->fapPortId(), port->localCoreId(),
         port->systemTcamId());
    list->portDel(intf);
    if (list->ports() != 0) return;

    current_.fapDel(fapId);
    markFap(fapId);
    touched_->fapDel(fapId);
  }

  static void fill(PortData& port, SystemPhyPortId spid, FapPortId fapPortId, LocalCoreId coreId,
                   SystemTcamId tcamId) {
    port.spidIs(spid);
    port.fapPortIdIs(fapPortId);
    port.localCoreIdIs(coreId);
    port.systemTcamIdIs(tcamId);
  }

  // A removed interface first has its chip kept in the changed data.
  void markPort(FapId fapId, const IntfId& intf, bool removed) {
    KIRO_TRACE(portMapTrace, 3, "adding fap ", fapId, " intf ", intf, " to dirtyFapPort ");
    if (removed) changed_.intfIdToFapIs(intf, fapId);
    touched_->fapIs(fapId)->portIs(intf);
  }

  void markFap(FapId fapId) {
    KIRO_TRACE(portMapTrace, 3, "Marking fap ", fapId, " dirty ");
    sm_.dirtyFapIs(fapId, true);
  }

  void report(ZodoPortMapHelper& helper, bool first) {
    if (first) helper.doOnInitDone();
    bool somethingChanged = false;
    for (const auto& fap : sm_.dirtyFap_) {
      helper.doOnFapChange(fap.key);
      touched_->fapDel(fap.key);
      somethingChanged = true;
    }
    for (const auto& [fapId, list] : touched_->fapEntries()) {
      for (const auto& port : list->portEntries()) {
        helper.doOnFapPortChange(fapId, port.key);
        somethingChanged = true;
      }
    }
    if (somethingChanged || sm_.dirtyIntf_.empty()) helper.doOnPortMapChange(somethingChanged);
  }

  ZodoPortMapSmBase& sm_;
  const Status::PtrConst status_;
  FapPortData& current_;
  FapPortData& changed_;
  const Kiro::Ptr<FapPortData> touched_;
};

ZodoPortMapSmBase::ZodoPortMapSmBase(const Status::PtrConst& zodoStatus,
                                     const Kiro::Ptr<FapPortData>& fapPortData,
                                     const Kiro::Ptr<FapPortData>& changedFapPortData,
                                     const Kiro::Ptr<ZodoPortMapHelper>& helper)
    : zodoStatus_(*this, zodoStatus),
      fapPortData_(fapPortData),
      changedFapPortData_(changedFapPortData),
      zodoPortMapHelper_(helper) {
  zodoStatus_.on(&Status::intfToSpidAttr, [this](const IntfId& intf) { handleSysPhyPortId(intf); })
      .on(&Status::portMapVersionAttr, &ZodoPortMapSmBase::handlePortMapUpdate)
      .on(&Status::portMapValidAttr, &ZodoPortMapSmBase::handlePortMapUpdate)
      .onAttach(&ZodoPortMapSmBase::handlePortMapUpdate);
}

Kiro::Ptr<ZodoPortMapSmBase> ZodoPortMapSmBase::ZodoPortMapSmBaseIs(
    const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
    const Kiro::Ptr<FapPortData>& changedFapPortData, const Kiro::Ptr<ZodoPortMapHelper>& helper) {
  return Kiro::make<ZodoPortMapSmBase>(zodoStatus, fapPortData, changedFapPortData, helper);
}

void ZodoPortMapSmBase::handleSysPhyPortId(IntfId intf) {
  // Only the trace calls out before the last step, and its sink may let go of the machine. A quiet call,
  // which each interface's change makes, takes no hold.
  const Hold self(*this, portMapTrace.mayBeEnabled(8));
  KIRO_TRACE(portMapTrace, 8, "ZodoPortMapSm::handleSysPhyPortId intf: ", intf);
  dirtyIntfIs(std::move(intf), true);
}

void ZodoPortMapSmBase::handleSysPhyPortId() {
  const Hold self(*this);
  KIRO_TRACE(portMapTrace, 8, "ZodoPortMapSm::handleSysPhyPortId");
  if (!zodoStatus_) return;
  for (const auto& intf : zodoStatus_->intfToSpidEntries()) dirtyIntfIs(intf.key, true);
}

void ZodoPortMapSmBase::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(portMapTrace, 8, "ZodoPortMapSm::handleInitialized");
  dirtyFapPortIs(fapPortDataFactory("dirtyFapPort"));
  handleSysPhyPortId();
  handlePortMapUpdate();
}

// Passes do not nest. An inner one would repeat the outer one's callbacks, wipe the changed data before
// the agent had seen it, and have its version overwritten by the older one.
void ZodoPortMapSmBase::handlePortMapUpdate() {
  const Hold self(*this);
  KIRO_TRACE(portMapTrace, 8, "ZodoPortMapSm::handlePortMapUpdate");
  passWanted_ = true;
  if (std::exchange(passUnderWay_, true)) return;
  const Kiro::OnExit finish([this] { passUnderWay_ = false; });
  while (std::exchange(passWanted_, false)) runPass();
}

// Only handlePortMapUpdate() calls it, and holds the machine for it.
void ZodoPortMapSmBase::runPass() {
  if (!zodoStatus_) return;
  if (!zodoStatus_->portMapValid()) {
    KIRO_TRACE(portMapTrace, 3, "PortMapValid is not true");
    return;
  }
  const U32 version = zodoStatus_->portMapVersion();
  if (version <= portMapVersionNumberHandled_) {
    KIRO_TRACE(portMapTrace, 3, "PortMapVersion not changed");
    return;
  }
  if (!dirtyFapPort_) return;
  KIRO_ASSERT(fapPortData() && changedFapPortData());

  KIRO_TRACE(portMapTrace, 3, "handling version ", version);
  Pass(*this).run();
  if (dirtyIntf_.empty()) {
    KIRO_TRACE(portMapTrace, 3, "fully handled version ", version);
    portMapVersionNumberHandledIs(version);
  } else {
    KIRO_TRACE(portMapTrace, 3, "partially handled version ", version);
  }
}

}  // namespace Hardware::Zodo
