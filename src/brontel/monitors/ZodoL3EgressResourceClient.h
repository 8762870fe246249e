// An agent's side of the shared egress resource configuration.
//
//   auto client = L3EgressResource::clientFactory("Routing", egressResConfig, egressResStatus);
//   client->requestArpOutlif(arpKey);
//
// The configuration holds a key for as long as any user inside the agent needs it. When the client goes,
// its requests and its entry go with it.
#pragma once

#include "platform/kiro/Reactor.h"
#include "platform/l3egress/L3EgressResource.h"

namespace Hardware::Zodo::L3EgressResource {

class Client : public Kiro::PtrInterface {
 public:
  Client(Kiro::Name name, const Kiro::Ptr<Config>& egressResConfig,
         const Kiro::Ptr<const Status>& egressResStatus);
  static Kiro::Ptr<Client> ClientIs(Kiro::Name name, const Kiro::Ptr<Config>& egressResConfig,
                                    const Kiro::Ptr<const Status>& egressResStatus);

  KIRO_READ_ONLY(Kiro::Name, name);
  KIRO_READ_ONLY(Kiro::Ptr<Config>, egressResConfig);
  KIRO_INPUT(const Status, egressResStatus);
  KIRO_ATTRIBUTE(Kiro::Ptr<ClientConfig>, config);
  // Null until the manager changes this client's entry, even if there is one already.
  KIRO_ATTRIBUTE(Kiro::Ptr<const ClientStatus>, status);
  KIRO_COUNTERS(ArpKey, U32, arpOutlifRefCount);

  void requestArpOutlif(const ArpKey& arpKey);
  // A key that was never requested is withdrawn too.
  void releaseArpOutlif(const ArpKey& arpKey);

  void handleInit();
  // Does nothing a second time, until handleInit(): the name may belong to a newer client by then.
  void handleDelete();
  void handleClientStatus(const Kiro::Name& clientName);

  void doConfigureArp(const ArpKey& arpKey);
  void doDeconfigureArp(const ArpKey& arpKey);
  void doHandleArpDelete();

  void doCleanup() override { handleDelete(); }

 private:
  bool registered_ = false;
};

Kiro::Ptr<Client> clientFactory(Kiro::Name name, const Kiro::Ptr<Config>& egressResConfig,
                                const Kiro::Ptr<const Status>& egressResStatus);

}  // namespace Hardware::Zodo::L3EgressResource
