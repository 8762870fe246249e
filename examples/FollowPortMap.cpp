// An agent follows the port map while one interface is removed and a second chip gets its first.
#include <iostream>

#include "brontel/monitors/ZodoPortMapHelperSm.h"

using namespace Hardware::Zodo;
using Bruvik::IntfId;

// Prints and counts the port map changes that a state machine reports to it, then looks up an
// interface by its port. main() edits the status through plug(), and publish() raises the version
// to mark a set of edits as complete. The agent and the state machine must be given the same two
// port data objects, because the callbacks read their answers from them.
class PortAgent : public ZodoPortMapHelper {
 public:
  using ZodoPortMapHelper::ZodoPortMapHelper;

  KIRO_COUNTER(U32, changesSeen);

  void doOnFapChange(FapId fapId) override {
    const auto list = fapPortData()->fap(fapId);
    // The list can be null, which is shown as 0 interfaces.
    std::cout << "  interfaces on chip " << fapId << ": " << (list ? list->ports() : 0) << '\n';
    changesSeenInc();
  }

  void doOnFapPortChange(FapId fapId, IntfId intf) override {
    // An interface that has gone has its port looked up in the removed data, any other in the
    // current data.
    const bool removed = changedFapPortData()->intfIdToFapHas(intf);
    const PortMap port = (removed ? changedFapPortData() : fapPortData())->intfToPortMap(intf);
    std::cout << "  " << intf.name() << (removed ? " has left port " : " is on port ") << port.fapPortId()
              << " of chip " << fapId << '\n';
    changesSeenInc();
  }
};

int main() {
  const auto status = statusFactory();
  const auto plug = [&](const char* intf, U32 spid, U32 chip, U32 port) {
    status->portMapIs(SystemPhyPortId(spid), {FapId(chip), FapPortId(port)});
    status->intfToSpidIs(IntfId(intf), SystemPhyPortId(spid));
  };
  const auto publish = [&] {
    std::cout << "version " << status->portMapVersion() + 1 << '\n';
    status->portMapVersionInc();
  };

  const auto current = fapPortDataFactory("current");
  const auto removed = fapPortDataFactory("removed");
  const auto agent = Kiro::make<PortAgent>(current, removed);
  const auto sm = zodoPortMapSmFactory(status, current, removed, agent);

  status->portMapValidIs(true);
  plug("Ethernet1", 101, 0, 1);
  plug("Ethernet2", 102, 0, 2);
  publish();

  status->intfToSpidDel(IntfId("Ethernet2"));
  plug("Ethernet3", 201, 1, 1);
  publish();

  // This is the reverse lookup, from port to interface: Ethernet3 was plugged in as port 1 of chip
  // 1.
  const IntfId found = current->portMapToIntf({FapId(1), FapPortId(1)});
  std::cout << "port 1 of chip 1 is " << found.name() << '\n';
  return agent->changesSeen() == 3 && found == IntfId("Ethernet3") ? 0 : 1;
}
