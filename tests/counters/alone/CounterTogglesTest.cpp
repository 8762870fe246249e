/*
 * Checks that turning off a counter toggle removes its feature from both the allocation info and
 * the feature info, and that the value first read holds for the rest of the process.
 */
#include "../model/ModelSupport.h"
#include "brontel/counters/ZodoCounterFeatureInfo.h"
#include "platform/toggle/Toggle.h"

namespace Hardware::Zodo::ModelTesting {
namespace {

TEST(CounterToggles, EachTakesItsOwnFeatureAwayAndIsReadOnlyOnce) {
  const std::pair<const char*, U32> toggles[] = {
      {"EgressMacAcl", 48},          {"ZodoQosTrTcmCounters", 18}, {"ZodoSviEgressCounters", 8},
      {"ZodoVtepEncapCounters", 26}, {"VtepDecapCounter", 27},     {"ZodoTamselCounters", 49},
  };
  for (const auto& [name, feature] : toggles) {
    const auto losesOnly = [](const char* toggle, FeatureId lost) {
      toggleStateIs(toggle, false);
      const auto allocation = Traits::crpsAllocationInfoFactory();
      toggleStateIs(toggle, true);
      // Made after the toggle is back on, so it lacks the feature only if the earlier value was
      // kept. The total of 41, the same for each toggle, guards against losing a second feature.
      const auto info = zodoCounterFeatureInfoFactory("");
      return allocation->isSupportedCrpsFeatures() == 41 && !allocation->isSupportedCrpsFeature(lost) &&
             info->featureUnsupportedFapRevMaps() == 41 && !info->featureUnsupportedFapRevMap(lost);
    };
    // Each in a process of its own, which has not read a toggle yet.
    EXPECT_EXIT(_exit(!losesOnly(name, FeatureId(feature))), testing::ExitedWithCode(0), "") << name;
  }

  // These run in the test's own process, which the toggle changes made in the children do not
  // reach.
  toggleStateIs("ZodoAclCountersPlumo", false);
  toggleStateIs("TarvoPerIntfCount", false);
  for (const U32 feature : {12, 17, 18}) EXPECT_FALSE(Traits::isFlexCounterTableFeature(FeatureId(feature)));
  EXPECT_FALSE(traits(6)->isDynamicExpansion(FeatureId(45)));
}

}  // namespace
}  // namespace Hardware::Zodo::ModelTesting
