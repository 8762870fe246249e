// A simulated card with its monitor, on manual time and with syslog captured.
#pragma once

#include <array>

#include "sim/fabric/FabricCard.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace FabricTesting {

using namespace Hardware::Zodo;
using namespace Interface;
using testing::ElementsAre;
using testing::IsEmpty;

// As published: operational fabric, operational ports, all ports, whole fabric.
using Gbps = std::array<U32, 4>;

struct MonitoredCard : Sim::FabricCard {
  explicit MonitoredCard(Shape shape = {}) : FabricCard(shape) {}

  Gbps gbps(U32 number = 0) const {
    const auto chip = fap(number);
    return {chip->lastOperationalFabricCapacity(), chip->lastOperationalFapCapacity(),
            chip->lastFullFapCapacity(), chip->lastFullFabricCapacity()};
  }
  bool operational(U32 link) const { return fap(0)->operationalSerdesHas(SerdesId(link)); }
  U32 operationalLinks(U32 number = 0) const { return fap(number)->operationalSerdesEntries().size(); }

  // Leaves the first chip with this many links up, the lowest.
  void linksUpIs(U32 count) const {
    for (const auto& [id, serdes] : fap(0)->fabricSerdesStatusEntries()) serdes->linkUpIs(id.value() < count);
  }

  Kiro::ManualTime time{1000};
  Testing::LogCapture syslog;
  Kiro::Ptr<Brontel::FapFabricCapacitySm> sm = monitor();
};

}  // namespace FabricTesting
