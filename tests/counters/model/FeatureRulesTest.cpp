/*
 * Tests the rules that decide which counter features exist, which chips can count them, which
 * source feeds each and which may share one. Most tests ask a rule about a whole range of feature
 * numbers and compare the resulting set with a literal one, so a feature that is wrongly added
 * shows up as well as one that is missing. The literal sets are mostly written as the supported
 * features less some exceptions. The sharing tests at the end work on pairs of features with their
 * attributes.
 */
#include <map>

#include "ModelSupport.h"
#include "brontel/counters/ZodoCounterFeatureInfo.h"
#include "support/Capture.h"
#include "support/Keys.h"
#include "support/ScopedVariable.h"

namespace Hardware::Zodo::ModelTesting {
namespace {

using Testing::keysOf;

// 1 + 17 + 6 + 18 = 42 features. The numbers between these ranges belong to no supported feature,
// and feature 4 serves below as an invalid one.
const Numbers supported = featuresWhere([](U32 id) {
  return id == 3 || (5 <= id && id <= 21) || (26 <= id && id <= 31) || (34 <= id && id <= 51);
});

// A number in others that is not supported changes nothing, so a mistaken exception would go
// unnoticed here.
Numbers supportedBut(const Numbers& others) {
  return featuresWhere([&](U32 id) { return supported.contains(id) && !others.contains(id); });
}

TEST(Features, FallIntoTheirClasses) {
  const auto info = Traits::crpsAllocationInfoFactory();
  EXPECT_EQ(keysOf<Numbers>(info->isSupportedCrpsFeatureEntries()), supported);
  EXPECT_EQ(keysOf<Numbers>(info->isStaticCrpsFeatureEntries()), (Numbers{20, 21}));
  // Left out are 12 and 13, which are the default features, and the static 20 and 21.
  EXPECT_EQ(keysOf<Numbers>(info->isNonDefaultCrpsFeatureEntries()), supportedBut({12, 13, 20, 21}));
  EXPECT_EQ(keysOf<Numbers>(info->isCliConfigurableFeatureEntries()), supportedBut({20, 21, 34, 46, 47, 51}));
  EXPECT_EQ(keysOf<Numbers>(info->isMeteringCrpsFeatureEntries()), Numbers{47});

  const Numbers egress{6, 8, 10, 13, 19, 21, 26, 30, 37, 39, 41, 43, 48};
  // 46 and 47 are supported but neither ingress nor egress, so the ingress set is not simply the
  // rest.
  Numbers notIngress = egress;
  notIngress.insert({46, 47});
  EXPECT_EQ(featuresWhere(Traits::isEgressCounterFeature), egress);
  EXPECT_EQ(featuresWhere(Traits::isIngressCounterFeature), supportedBut(notIngress));
  EXPECT_EQ(featuresWhere(Traits::isFlexCounterTableFeature),
            supportedBut({13, 14, 15, 16, 21, 40, 44, 45, 47, 48, 49, 50, 51}));
  EXPECT_EQ(featuresWhere(Traits::isSharedCrpsMemRangeFeature),
            (Numbers{3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 21, 26, 28, 30, 39, 40, 43, 48}));
}

TEST(Features, HaveAStartupPriorityByClassAndRequest) {
  const auto info = Traits::crpsAllocationInfoFactory();
  // The class and the request together decide: default feature 12 goes from 0 to 4 when not
  // requested, metering feature 47 from 1 to 5.
  for (const auto& [feature, requested, priority] :
       {std::tuple(12, true, 0u), {47, true, 1}, {20, true, 2}, {12, false, 4}, {47, false, 5}}) {
    EXPECT_EQ(info->startupPriority(FeatureId(feature), requested), priority);
  }
  // A static feature has no priority without a request, so asking for one is an error of the
  // caller.
  EXPECT_ASSERTS(info->startupPriority(FeatureId(20), false), "isFeatureRequested");
}

TEST(Features, AreAllocatableByFamilyAndByTheEnvironmentOfTheMoment) {
  const auto info = Traits::crpsAllocationInfoFactory();
  const auto allocatable = [&](FapType family) {
    return featuresWhere([&](FeatureId id) { return Traits::isAllocatableFeature(id, family, info); });
  };
  const Numbers onJericho2 =
      supportedBut({7, 8, 9, 10, 11, 13, 14, 16, 26, 27, 28, 36, 37, 38, 39, 43, 48, 49});
  // Arad lacks 34 in addition to the two that Jericho lacks.
  EXPECT_EQ(allocatable(fapTypeArad_), supportedBut({34, 46, 47}));
  EXPECT_EQ(allocatable(fapTypeJericho_), supportedBut({46, 47}));
  EXPECT_EQ(allocatable(fapTypeJericho2_), onJericho2);

  {
    // The variable is consulted at each call, not when info is made: the same info gives another
    // answer inside this block and the former one after it.
    const Testing::ScopedVariable allAllocatable("JERICHO2_ALL_CRPS_FEATURES_ALLOCATABLE", "");
    // The variable lifts the family's exceptions but not the need to be supported. Feature 7 stays
    // off in info after the block, which does no harm there, as Jericho2 leaves it out anyway.
    info->isSupportedCrpsFeatureIs(FeatureId(7), false);
    EXPECT_EQ(allocatable(fapTypeJericho2_), supportedBut({7}));
  }
  EXPECT_EQ(allocatable(fapTypeJericho2_), onJericho2);
  // Feature 3 is allocatable on Arad when there is an info, so the refusal comes from the null
  // pointer alone.
  EXPECT_FALSE(Traits::isAllocatableFeature(FeatureId(3), fapTypeArad_, nullptr));
}

TEST(Features, EachHasOneSource) {
  const std::map<CrpsSource, Numbers> expected = {
      {source(1, 0), {34}},
      {source(1, 1), {20}},
      {source(2, 0), {13, 43, 48}},
      {source(3, 0), {21}},
      {source(4, 0), {8, 19, 26, 30, 37, 39}},
      {source(4, 1), {6, 10, 41}},
      {source(5, 0), {12, 14, 15, 17, 18, 28, 40, 44, 45, 49, 50}},
      {source(5, 1), {3, 5, 7, 9, 11, 16, 27, 29, 31, 35, 36, 38, 42, 51}},
      {source(5, 2), {47}},
      {source(6, 0), {46}},
  };
  // The lists are turned round, from source to features. A feature with two sources would land in
  // two sets and one with none in no set, so equality shows that each has exactly one.
  std::map<CrpsSource, Numbers> fed;
  for (const U32 feature : supported) {
    const auto list = traits(3)->featureCrpsSourceList(FeatureId(feature));
    for (const auto& entry : list->crpsSourceEntries()) fed[entry.key].insert(feature);
  }
  EXPECT_EQ(fed, expected);
  // The source can depend on the revision: feature 21 has 2/0 here but 3/0 on revision 3 above.
  EXPECT_TRUE(traits(1)->featureCrpsSourceList(FeatureId(21))->crpsSourceHas(source(2, 0)));
  EXPECT_ASSERTS(Traits::baseFeatureCrpsSourceList(FeatureId(4)), "0 && \"Invalid feature\"");
}

TEST(FeatureInfo, ListsTheRevisionsThatCannotCountEachFeature) {
  // Keyed by the set of revisions that cannot count, with the features that share that set. The
  // empty key holds those without such a revision.
  const std::map<Numbers, Numbers> expected = {
      {{}, {5, 6, 12, 15, 16, 17, 18, 20, 21, 29, 30, 34, 40, 46, 47, 50}},
      {{1, 2}, {31, 44}},
      {{5}, {19, 35, 41}},
      {{1, 2, 5}, {3, 42}},
      {{1, 2, 3, 4, 5}, {45, 51}},
      {{6, 7, 8, 9}, {7, 9, 10, 11, 13, 14, 26, 27, 28, 48}},
      {{1, 2, 6, 7, 8, 9}, {8, 49}},
      {{1, 2, 5, 6, 7, 8, 9}, {36, 37, 38, 39, 43}},
  };
  // Generic because the info itself, its units entry and its group size entry each have a map of
  // this form.
  const auto byRevisions = [](const auto& owner) {
    std::map<Numbers, Numbers> features;
    for (const auto& [id, entry] : owner->featureUnsupportedFapRevMapEntries()) {
      features[keysOf<Numbers>(entry->fapRevMajorSetEntries())].insert(id);
    }
    return features;
  };
  const auto info = zodoCounterFeatureInfoFactory("info");
  EXPECT_EQ(byRevisions(info), expected);
  EXPECT_EQ(keysOf<Numbers>(info->supportedFeatureEntries()), supported);
  EXPECT_EQ(keysOf<Numbers>(info->defaultFeatureEntries()), (Numbers{12, 13}));
  // The 42 supported features less the six that the class test leaves out of the configurable
  // ones.
  EXPECT_EQ(info->cliConfigurableFeatures(), 36u);

  using testing::ElementsAre, testing::Pair;
  // An assertion that ends the test, since the next lines look up the entry that it finds.
  ASSERT_EQ(keysOf<Numbers>(info->unitsInfoEntries()), Numbers{1});
  // Counting packets only has limits of its own: 12 has no unsupported revision in the main map
  // but is barred from 1 and 2 here.
  EXPECT_THAT(byRevisions(info->unitsInfo(FlexCounters::packetsOnly_)),
              ElementsAre(Pair(Numbers{1, 2}, Numbers{12, 14})));
  ASSERT_EQ(info->groupSizeFeatureInfos(), 2u);
  EXPECT_THAT(byRevisions(info->groupSizeFeatureInfo(ZodoCounters::GroupSize(24))),
              ElementsAre(Pair(Numbers{1, 2, 3, 4, 5}, Numbers{45})));
}

TEST(Sharing, IsDecidedPairByPairInEitherOrder) {
  const FeatureAttributes plain, pbr = attributes(0, true), tapAgg = attributes(0, false, true),
                                 large = attributes(0, false, false, 24);
  struct Case {
    U32 sourceType, first;
    FeatureAttributes firstAttributes;
    U32 second;
    FeatureAttributes secondAttributes;
    bool conflict;
  };
  // Sharing does not carry over: 5 goes with 11 and with 7, yet 11 and 7 conflict, so a newcomer
  // has to be checked against each feature on the source. Attributes matter as well: 15 and 50
  // conflict until 15 has the pbr flag.
  const Case cases[] = {
      {4, 19, plain, 30, plain, false},  {4, 19, plain, 6, plain, true},   {4, 12, plain, 14, plain, true},
      {5, 11, plain, 5, plain, false},   {5, 5, plain, 7, plain, false},   {5, 11, plain, 7, plain, true},
      {5, 50, tapAgg, 12, plain, false}, {5, 50, pbr, 12, tapAgg, true},   {5, 15, pbr, 14, plain, false},
      {5, 15, pbr, 50, tapAgg, false},   {5, 15, plain, 50, tapAgg, true}, {5, 12, plain, 14, large, true},
      {5, 45, plain, 45, large, false},  {1, 20, plain, 34, plain, false}, {1, 20, plain, 34, large, true},
  };
  for (const Case& c : cases) {
    const CrpsSource shared = source(c.sourceType, 0);
    const auto first = FeatureId(c.first), second = FeatureId(c.second);
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(Traits::isConflictingCrpsFeature(shared, shared, first, c.firstAttributes, second,
                                               c.secondAttributes),
              c.conflict);
    EXPECT_EQ(Traits::isConflictingCrpsFeature(shared, shared, second, c.secondAttributes, first,
                                               c.firstAttributes),
              c.conflict);
    // Features on different sources never meet, so even the pairs marked as conflicts are free
    // here.
    EXPECT_FALSE(Traits::isConflictingCrpsFeature(shared, source(c.sourceType, 1), first, c.firstAttributes,
                                                  second, c.secondAttributes));
  }

  Testing::TraceCapture traces("ZodoCrpsCounters", 1 << 9);
  // Of these two calls just one leaves a trace, so a pair can also be decided silently.
  Traits::isConflictingCrpsFeature(source(5, 0), source(5, 0), FeatureId(12), plain, FeatureId(14), plain);
  Traits::isConflictingCrpsFeature(source(5, 0), source(5, 0), FeatureId(15), pbr, FeatureId(14), plain);
  EXPECT_THAT(traces.take(), testing::ElementsAre(
                                 testing::StartsWith("isConflictingCrpsFeature featureIdInUse: PbrIngress")));
}

TEST(Sharing, TheSupersetServesBothFeatures) {
  const auto superset = [](U32 feature, FeatureAttributes own, FeatureAttributes base) {
    return traits(3)->supersetAttributeForFeature(FeatureId(feature), own, base);
  };
  // The flags of both sides are united, so the base's pbr flag is kept although the feature itself
  // does not ask for it.
  EXPECT_EQ(superset(12, attributes(2), attributes(2, true)), attributes(2, true));
  // Count mode 0 covers the others: 2 with 0 gives 0, and so does 0 with 1 in the next line.
  EXPECT_EQ(superset(14, attributes(2), attributes(0)), attributes(0));
  EXPECT_EQ(superset(15, attributes(0, true), attributes(1, false, true)), attributes(0, true, true));
  // Neither of modes 1 and 2 covers the other, so there is no superset to return.
  EXPECT_STOPS(superset(12, attributes(1), attributes(2)), "Unexpected count mode combination ");
  EXPECT_STOPS(superset(15, attributes(1), attributes(1)), "countModeFeatureDefault() )");
  EXPECT_ASSERTS(superset(15, attributes(0, true, true), {}),
                 "featureId == FlexCounters::FeatureId::TapAggIngress_");
  EXPECT_ASSERTS(superset(45, attributes(0, false, false, 24), {}),
                 "baseFeatureAttr.groupSize() == featureAttr.groupSize()");
}

}  // namespace
}  // namespace Hardware::Zodo::ModelTesting
