// Front-panel interfaces by chip, as a port map state machine publishes them.
//
//   for (const auto& [intf, port] : data->fap(fapId)->portEntries()) use(port->fapPortId());
//   data->intfToLocalCoreId(intf);
//
// A query that finds nothing answers with the null value of its type.
#pragma once

#include "platform/chip/Status.h"
#include "platform/kiro/Entity.h"

namespace Hardware::Zodo {

class PortData : public Kiro::PtrInterface {
 public:
  explicit PortData(Bruvik::IntfId intf) : intf_(std::move(intf)) {}

  KIRO_READ_ONLY(Bruvik::IntfId, intf);
  KIRO_ATTRIBUTE(SystemPhyPortId, spid);
  KIRO_ATTRIBUTE(FapPortId, fapPortId);
  KIRO_ATTRIBUTE(LocalCoreId, localCoreId);
  KIRO_ATTRIBUTE(SystemTcamId, systemTcamId);
};

// The interfaces of one chip.
class PortList : public Kiro::PtrInterface {
 public:
  explicit PortList(FapId fapId) : fapId_(fapId) {}

  KIRO_READ_ONLY(FapId, fapId);
  KIRO_INSTANCES(Bruvik::IntfId, PortData, port, intf, intf);
};

class FapPortData : public Kiro::Entity {
 public:
  using Entity::Entity;

  // An interface that has moved to another chip is still in its old chip's list; intfIdToFap decides.
  KIRO_INSTANCES(FapId, PortList, fap, fapId, fapId);
  KIRO_COLLECTION(Bruvik::IntfId, FapId, intfIdToFap);
  // A version of the port map has been worked in, if only in part.
  KIRO_ATTRIBUTE(bool, initDone);

  PortMap intfToPortMap(const Bruvik::IntfId& intfId) const;
  // Walks the chip's list.
  Bruvik::IntfId portMapToIntf(const PortMap& portMap) const;
  LocalCoreId intfToLocalCoreId(const Bruvik::IntfId& intfId) const;
  SystemTcamId intfToSystemTcamId(const Bruvik::IntfId& intfId) const;

 private:
  struct Location {
    FapId fapId;
    Kiro::Ptr<const PortData> port;  // null if the interface is not found
  };

  Location locate(const Bruvik::IntfId& intfId) const;
};

Kiro::Ptr<FapPortData> fapPortDataFactory(Kiro::Name name);

}  // namespace Hardware::Zodo
