#include "brontel/monitors/ZodoL3EgressResourceClient.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace Hardware::Zodo::L3EgressResource {
namespace {

using testing::ElementsAre;

const ArpKey first(Bruvik::IntfId("Et1"), 1), second(Bruvik::IntfId("Et1"), 2);

struct L3EgressResourceClientTest : testing::Test {
  L3EgressResourceClientTest() {
    requests.on(&ClientConfig::arpOutlifRequestAttr, [this](const ArpKey& key) {
      log.push_back(Kiro::concat(requests->arpOutlifRequestHas(key) ? '+' : '-', key.ethAddr()));
    });
    clients.on(&Config::clientAttr, [this](const Kiro::Name& name) {
      log.push_back(Kiro::concat(config->clientHas(name) ? '+' : '-', name));
    });
  }

  Kiro::Ptr<Config> config = Kiro::make<Config>();
  Kiro::Ptr<Status> status = Kiro::make<Status>();
  Kiro::Ptr<Client> client = clientFactory("Routing", config, status);
  // What the manager sees.
  Testing::Watcher<ClientConfig> requests{config->client("Routing")};
  Testing::Watcher<Config> clients{config};
  std::vector<std::string> log;
};

TEST_F(L3EgressResourceClientTest, AKeyIsConfiguredFromItsFirstRequestToItsLastRelease) {
  client->releaseArpOutlif(first);
  client->requestArpOutlif(first);
  client->requestArpOutlif(first);
  client->releaseArpOutlif(first);
  EXPECT_THAT(log, ElementsAre("+1"));
  client->releaseArpOutlif(first);
  client->doConfigureArp(second);
  client->releaseArpOutlif(second);
  EXPECT_THAT(log, ElementsAre("+1", "-1", "+2", "-2"));
  EXPECT_EQ(client->arpOutlifRefCounts(), 0u);
}

TEST_F(L3EgressResourceClientTest, FollowsChangesOfItsOwnStatusOnly) {
  const auto own = status->clientIs("Routing");
  const auto late = clientFactory("Routing", config, status);
  status->clientIs("Tunnel");
  EXPECT_EQ(client->status(), own);
  EXPECT_FALSE(late->status());
  status->clientDel("Routing");
  EXPECT_FALSE(client->status());
}

TEST_F(L3EgressResourceClientTest, ItsEndWithdrawsTheRequestsAndThenTheEntryEvenInsideARequest) {
  client->requestArpOutlif(first);
  client->requestArpOutlif(first);
  requests.on(&ClientConfig::arpOutlifRequestAttr, [&] { client = nullptr; });
  client->requestArpOutlif(second);
  EXPECT_THAT(log, ElementsAre("+1", "+2", "-1", "-2", "-Routing"));
}

TEST_F(L3EgressResourceClientTest, ADeletedClientLeavesItsSuccessorAloneUntilItIsInitializedAgain) {
  client->requestArpOutlif(first);
  client->handleDelete();
  EXPECT_EQ(client->arpOutlifRefCounts(), 0u);
  const auto successor = clientFactory("Routing", config, status);
  client = nullptr;
  EXPECT_EQ(config->client("Routing"), successor->config());

  successor->handleDelete();
  successor->handleInit();
  EXPECT_TRUE(config->clientHas("Routing"));
  successor->handleDelete();
  EXPECT_FALSE(config->clientHas("Routing"));
}

TEST_F(L3EgressResourceClientTest, TracesEachOperationWhenDrivenByName) {
  Testing::TraceCapture traces("ZodoL3EgressResourceClient", 1 << 2);
  Kiro::Any byName =
      Kiro::Type::named("Hardware::Zodo::L3EgressResource::Client").construct({"Vx", config, nullptr});
  Kiro::call(byName, "requestArpOutlif", {first});
  Kiro::call(byName, "releaseArpOutlif", {first});
  Kiro::call(byName, "handleClientStatus", {"Other"});
  byName = {};
  const std::string arp = Kiro::concat(", client: Vx, ARP: ", first);
  EXPECT_THAT(
      traces.take(),
      ElementsAre("Client::handleInit, client: Vx", "Client::requestArpOutlif" + arp,
                  "Client::doConfigureArp" + arp, "Client::releaseArpOutlif" + arp,
                  "Client::doDeconfigureArp" + arp, "Client::handleClientStatus, client: Vx, client: Other",
                  "Client::handleDelete, client: Vx", "Client::doHandleArpDelete, client: Vx"));
}

}  // namespace
}  // namespace Hardware::Zodo::L3EgressResource
