#include "brontel/monitors/ZodoPortMapHelperSm.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

// In one file, because only that fixes the order in which the registry lists them.
KIRO_TYPE(PortList) {
  type.constructor<FapId>();
  KIRO_REFLECT(fapId, port);
}
KIRO_TYPE(ZodoPortMapCopSm) {
  type.factory(zodoPortMapCopSmFactory);
  KIRO_REFLECT(copStatus, readyFapmask, calculateReadyFapmask);
}
KIRO_TYPE(ZodoPortMapSm) { type.factory(zodoPortMapSmFactory); }
KIRO_TYPE(PortData) {
  type.constructor<Bruvik::IntfId>();
  KIRO_REFLECT(intf, spid, fapPortId, localCoreId, systemTcamId);
}
KIRO_TYPE(FapPortData) {
  type.factory(fapPortDataFactory);
  KIRO_REFLECT(fap, intfIdToFap, initDone, intfToPortMap, portMapToIntf, intfToLocalCoreId,
               intfToSystemTcamId);
}
KIRO_TYPE(ZodoPortMapHelper) {
  type.factory(zodoPortMapHelperFactory);
  KIRO_REFLECT(fapPortData, changedFapPortData, doOnFapChange, doOnFapPortChange, doOnPortMapChange,
               doOnInitDone);
}
KIRO_TYPE(ZodoPortMapSmBase) {
  type.factory(ZodoPortMapSmBase::ZodoPortMapSmBaseIs);
  KIRO_REFLECT(zodoStatus, fapPortData, changedFapPortData, zodoPortMapHelper, dirtyIntf, dirtyFap,
               dirtyFapPort, portMapVersionNumberHandled, fapReady, handlePortMapUpdate, handleInitialized);
  type.operation("handleSysPhyPortId", Kiro::overload<Bruvik::IntfId>(&Self::handleSysPhyPortId));
  type.operation("handleSysPhyPortId", Kiro::overload<>(&Self::handleSysPhyPortId));
}

}  // namespace Hardware::Zodo
