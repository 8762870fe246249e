#include "brontel/monitors/ZodoL3EgressResourceClient.h"

#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo::L3EgressResource {
namespace {

constinit Kiro::TraceHandle traceHandle("ZodoL3EgressResourceClient");

}  // namespace

Client::Client(Kiro::Name name, const Kiro::Ptr<Config>& egressResConfig,
               const Kiro::Ptr<const Status>& egressResStatus)
    : name_(std::move(name)), egressResConfig_(egressResConfig), egressResStatus_(*this, egressResStatus) {
  KIRO_ASSERT(egressResConfig);
  egressResStatus_.on(&Status::clientAttr, &Client::handleClientStatus);
  handleInit();
}

Kiro::Ptr<Client> Client::ClientIs(Kiro::Name name, const Kiro::Ptr<Config>& egressResConfig,
                                   const Kiro::Ptr<const Status>& egressResStatus) {
  return Kiro::make<Client>(std::move(name), egressResConfig, egressResStatus);
}

Kiro::Ptr<Client> clientFactory(Kiro::Name name, const Kiro::Ptr<Config>& egressResConfig,
                                const Kiro::Ptr<const Status>& egressResStatus) {
  return Client::ClientIs(std::move(name), egressResConfig, egressResStatus);
}

void Client::requestArpOutlif(const ArpKey& arpKey) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "Client::requestArpOutlif, client: ", name_, ", ARP: ", arpKey);
  if (arpOutlifRefCountInc(arpKey) == 1) doConfigureArp(arpKey);
}

void Client::releaseArpOutlif(const ArpKey& arpKey) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "Client::releaseArpOutlif, client: ", name_, ", ARP: ", arpKey);
  if (arpOutlifRefCount(arpKey) > 1) {
    arpOutlifRefCountDec(arpKey);
  } else {
    doDeconfigureArp(arpKey);
  }
}

void Client::handleInit() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "Client::handleInit, client: ", name_);
  registered_ = true;
  configIs(egressResConfig_->clientIs(name_));
}

void Client::handleDelete() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "Client::handleDelete, client: ", name_);
  if (!std::exchange(registered_, false)) return;
  doHandleArpDelete();
  configIs(egressResConfig_->clientDel(name_));
}

void Client::handleClientStatus(const Kiro::Name& clientName) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "Client::handleClientStatus, client: ", name_, ", client: ", clientName);
  if (clientName == name_) statusIs(egressResStatus_ ? egressResStatus_->client(name_) : nullptr);
}

void Client::doConfigureArp(const ArpKey& arpKey) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "Client::doConfigureArp, client: ", name_, ", ARP: ", arpKey);
  KIRO_ASSERT(config());
  config_->arpOutlifRequestIs(arpKey);
}

void Client::doDeconfigureArp(const ArpKey& arpKey) {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "Client::doDeconfigureArp, client: ", name_, ", ARP: ", arpKey);
  KIRO_ASSERT(config());
  config_->arpOutlifRequestDel(arpKey);
  arpOutlifRefCountDel(arpKey);
}

void Client::doHandleArpDelete() {
  const Hold self(*this);
  KIRO_TRACE(traceHandle, 2, "Client::doHandleArpDelete, client: ", name_);
  if (!config_) return;
  for (const auto& request : config_->arpOutlifRequestEntries()) doDeconfigureArp(request.key);
}

KIRO_TYPE(Client) {
  type.factory(clientFactory);
  KIRO_REFLECT(name, egressResConfig, egressResStatus, config, status, arpOutlifRefCount, requestArpOutlif,
               releaseArpOutlif, handleInit, handleDelete, handleClientStatus, doConfigureArp,
               doDeconfigureArp, doHandleArpDelete);
}

}  // namespace Hardware::Zodo::L3EgressResource
