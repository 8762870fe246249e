/*
 * Answers lookups between front-panel interfaces and chip ports. The queries by interface share
 * locate, which takes the chip from intfIdToFap and then the port from that chip's list, while the
 * way back walks a list.
 */
#include "brontel/monitors/portmap/FapPortData.h"

namespace Hardware::Zodo {

Kiro::Ptr<FapPortData> fapPortDataFactory(Kiro::Name name) {
  return Kiro::make<FapPortData>(std::move(name));
}

PortMap FapPortData::intfToPortMap(const Bruvik::IntfId& intfId) const {
  const auto [fapId, port] = locate(intfId);
  return port ? PortMap(fapId, port->fapPortId()) : PortMap();
}

Bruvik::IntfId FapPortData::portMapToIntf(const PortMap& portMap) const {
  // An unknown chip has no list and falls through to the null interface, as does a port id that no
  // entry carries.
  if (const Kiro::Ptr<PortList> list = fap(portMap.fapId())) {
    for (const auto& [intf, port] : list->portEntries()) {
      if (port->fapPortId() == portMap.fapPortId()) return intf;
    }
  }
  return {};
}

LocalCoreId FapPortData::intfToLocalCoreId(const Bruvik::IntfId& intfId) const {
  const auto port = locate(intfId).port;
  return port ? port->localCoreId() : LocalCoreId();
}

SystemTcamId FapPortData::intfToSystemTcamId(const Bruvik::IntfId& intfId) const {
  const auto port = locate(intfId).port;
  return port ? port->systemTcamId() : SystemTcamId();
}

FapPortData::Location FapPortData::locate(const Bruvik::IntfId& intfId) const {
  const FapId* fapId = intfIdToFap_.find(intfId);
  const Kiro::Ptr<PortList> list = fapId ? fap(*fapId) : nullptr;
  // The chip can be known while its list lacks the interface, so callers test port, not fapId.
  return list ? Location{*fapId, list->port(intfId)} : Location();
}

}  // namespace Hardware::Zodo
