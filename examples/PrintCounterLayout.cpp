// An agent that plans a chip's counters: where the egress kinds lie, and what the standing features take.
#include <iostream>

#include "brontel/counters/CrpsEntryIndex.h"
#include "brontel/counters/ZodoCrpsCounters.h"

using namespace Hardware::Zodo;

// Prints how one chip revision's counter engines are divided, and checks the result. The traits
// supply the engine and entry numbers, the range map the place of each egress kind, and the
// allocation info the list of features. The exit code is 0 only if the default features fit into
// the chip's engines and the finder assigns the ACL rule's entry to the range for such rules.
int main() {
  const FapRevMajor major = majorJericho_;
  const auto traits = CrpsCounters::crpsCountersFactory(major);
  std::cout << Kiro::concat(major, ": ", traits->numCrps(), " engines for ", traits->maxNumCores(),
                            " cores\n");

  const auto map = CrpsCounters::EgressEntryRangeMap::rangeMapFactory(major);
  for (const auto [type, range] : map->rangeEntries()) {
    std::cout << Kiro::format("  %5d + %4d  %s\n", map->base(type), range.numEntries(), type);
  }

  const auto info = CrpsCounters::crpsAllocationInfoFactory();
  U32 engines = 0;
  for (const auto& [feature, supported] : info->isSupportedCrpsFeatureEntries()) {
    if (info->isNonDefaultCrpsFeature(feature)) continue;
    // The need is given per core, so it is multiplied: 2 engines on each of 2 cores would add 4.
    engines += traits->maxNumCores() * traits->numCrpsNeededPerCore(feature);
    std::cout << Kiro::concat(feature, ": ", traits->featureNumEntries(feature), " entries, on ",
                              traits->numCrpsNeededPerCore(feature), " of each core's engines\n");
  }

  EgressAclPerRuleCrpsIndex rule(major);
  rule.bitmapIndexIs(10);
  // The finder goes the other way, from an entry address back to the kind that owns it.
  const auto owner = CrpsCounters::egressEntryFinder(rule.entryAddr(), major);
  std::cout << "egress ACL rule 10 counts in entry " << rule.entryAddr() << ", which is in " << owner << '\n';

  return engines <= traits->numCrps() && owner == CrpsCounters::egressAclPerRule ? 0 : 1;
}
