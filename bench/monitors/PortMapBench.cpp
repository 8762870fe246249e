#include "brontel/monitors/ZodoPortMapHelperSm.h"
#include "support/Compare.h"

namespace {

using namespace Hardware::Zodo;

// One interface after another, all over the system, loses its port in one version and regains it in the next.
// Its spid is changed in place, so that re-sorting the status's interfaces, which is the status's own work,
// does not count as the port map's.
Bench::Function oneChangeAmong(U32 numIntfs) {
  return [numIntfs](benchmark::State& state) {
    constexpr U32 portsPerFap = 64;
    const auto status = statusFactory();
    std::vector<Bruvik::IntfId> intfs;
    for (U32 port = 0; port < numIntfs; ++port) {
      intfs.emplace_back(Kiro::format("Ethernet%04d", port));
      status->portMapIs(SystemPhyPortId(port), {FapId(port / portsPerFap), FapPortId(port % portsPerFap)});
      status->intfToSpidIs(intfs.back(), SystemPhyPortId(port));
    }
    status->portMapValidIs(true);
    status->portMapVersionInc();
    const auto current = fapPortDataFactory("current");
    const auto changed = fapPortDataFactory("changed");
    const auto sm =
        zodoPortMapSmFactory(status, current, changed, zodoPortMapHelperFactory(current, changed));

    constexpr U32 stride = 37;
    U32 port = 0;
    for (auto _ : state) {
      port = (port + stride) % numIntfs;
      status->intfToSpidIs(intfs[port], SystemPhyPortId());
      status->portMapVersionInc();
      status->intfToSpidIs(intfs[port], SystemPhyPortId(port));
      status->portMapVersionInc();
    }
    if (sm->portMapVersionNumberHandled() != status->portMapVersion()) state.SkipWithError("not handled");
  };
}

const Bench::Compare oneChange("monitors/port-map-change-among-8192", 3, oneChangeAmong(8192),
                               oneChangeAmong(128));

}  // namespace
