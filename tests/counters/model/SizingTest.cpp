/*
 * Checks the arithmetic that turns counter features into entries, engines, counters and bytes, and
 * the layout of the egress entry space, against literal numbers. Family objects come from
 * traits(major), static lookups take a revision, and mixed systems are built by systemOf. Sizes
 * that depend on VOQs follow the WithVoqs object in scope, so it has to be built before the first
 * question. Refusals are matched on message text, so rewording a message in the model breaks these
 * tests.
 */
#include "ModelSupport.h"
#include "brontel/counters/BrontelCounterUtils.h"
#include "platform/chip/SystemDescription.h"

namespace Hardware::Zodo::ModelTesting {
namespace {

// Gives a status with one chip for each major listed. A chip's id is its position, because
// chips.size() is read before the chip is added: systemOf({4, 5, 6}) makes FapId(1) the major 5
// chip. An empty list gives a system without chips.
Status::PtrConst systemOf(std::initializer_list<U32> majors) {
  std::vector<ChipDescription> chips;
  for (const U32 major : majors) chips.push_back({U32(chips.size()), FapRevision(FapRevMajor(major))});
  return describeSystem(chips);
}

TEST(Sizing, EachFeatureHasItsEntriesOnEachFamily) {
  const WithVoqs voqs(1000);
  // On Arad, Jericho, QumranAx and Jericho2.
  const std::pair<Numbers, std::vector<U32>> table[] = {
      {{12, 14, 15, 17, 18, 40, 44, 45, 49, 50}, {20480, 32768, 20480, 24576}},
      {{5, 6, 8, 9, 10, 27, 46}, {4096, 4096, 4096, 4096}},
      {{7, 37}, {8192, 8192, 8192, 8192}},
      {{42}, {12288, 12288, 12288, 12288}},
      {{35, 36, 51}, {16384, 16384, 16384, 16384}},
      {{11, 16, 29, 31, 47}, {32768, 32768, 32768, 32768}},
      {{13, 43, 48}, {32256, 12288, 4096, 16384}},
      {{3, 28}, {32768, 16384, 4096, 768}},
      {{41}, {16384, 16384, 16384, 12288}},
      {{19, 26, 30, 38, 39}, {32768, 16384, 4096, 16384}},
      {{34}, {1000, 1000, 1000, 4097}},
      {{20}, {2000, 2000, 12289, 8193}},
      {{21}, {32256, 4096, 4096, 8192}},
  };
  for (const auto& [features, expected] : table) {
    for (const U32 feature : features) {
      std::vector<U32> entries;
      for (const U32 major : {1, 3, 5, 6})
        entries.push_back(traits(major)->featureNumEntries(FeatureId(feature)));
      EXPECT_EQ(entries, expected) << feature;
    }
  }
  EXPECT_EQ(traits(3)->featureAttrNumEntries(FeatureId(14), attributes(1)), 16384u);
  EXPECT_STOPS(traits(3)->featureAttrNumEntries(FeatureId(15), attributes(1)), "FeatureId::AclEgressIpv6_");
  EXPECT_STOPS(traits(3)->featureNumEntries(FeatureId(2)), "Invalid feature: 2");
}

TEST(Sizing, EntriesBecomeEnginesCountersAndBytes) {
  const WithVoqs voqs(20000);
  // Engine counts round up. Feature 20 had two entries per VOQ on Jericho above, so 20000 VOQs
  // make 40000, and engines of 16384 entries need 3, not 2.
  for (const auto& [major, feature, engines] :
       {std::tuple(1, 21, 1), {3, 21, 1}, {3, 20, 3}, {5, 20, 10}, {6, 12, 2}}) {
    EXPECT_EQ(traits(major)->numCrpsNeededPerCore(FeatureId(feature)), engines) << major << ' ' << feature;
  }
  // Feature 12 has 24576 entries with two counters apiece on both Jericho2 cores; feature 46 has
  // one counter per entry, so its factor 2 is the cores alone.
  EXPECT_EQ(traits(6)->featureNumCountersPerFap(FeatureId(12)), 2 * 2 * 24576u);
  EXPECT_EQ(traits(6)->featureNumCountersPerFap(FeatureId(46)), 2 * 4096u);

  EXPECT_EQ(traits(3)->countersMemSize(source(1, 0)), 2 * 8 * 20000u);
  EXPECT_EQ(traits(5)->countersMemSize(source(4, 0)), 2 * 8 * 8192u);
  EXPECT_EQ(traits(1)->maxEntry(source(5, 0)), 32767u);
  // A source that Arad lacks counts 0, yet has no last entry: maxEntry is the entry count less
  // one, which for 0 would wrap.
  EXPECT_EQ(traits(1)->numCounters(source(3, 0)), 0u);
  EXPECT_ASSERTS(traits(1)->maxEntry(source(3, 0)), "numEntries > 0");
  EXPECT_STOPS(traits(6)->numCounters(source(6, 0)), "Invalid counterStorageType pktOnlyDoubleEntry");

  const WithVoqs noVoqs(0);
  EXPECT_STOPS(traits(3)->sourceMaxNumEntries(source(1, 1)), "Failed(numEntries > 0) crpsSource = ");
}

TEST(Sizing, ASourceThatDoesNotExistIsRefusedInItsOwnWords) {
  const std::pair<CrpsSource, const char*> cases[] = {
      {source(0, 0), "Unsupported crpsSourceType: "}, {source(7, 0), "Unsupported crpsSourceType: 7"},
      {source(1, 2), "Unsupported iqm sourceId"},     {source(2, 1), "crpsSourceInfo.crpsSource() == source"},
      {source(4, 2), "Unsupported epni sourceId"},    {source(5, 3), "Unsupported irpp sourceId"},
  };
  for (const auto& [wrong, text] : cases) EXPECT_STOPS(traits(3)->crpsSource(wrong), text);
}

TEST(Sizing, TcamEntriesAndMlagPortsAreNumberedWithoutGaps) {
  // Banks 0 to 11 hold 2048 entries and bank 12 holds 128: 11 * 2048 + 2047 = 24575, and bank 13
  // starts at 12 * 2048 + 128, so its entry 5 is 24709.
  EXPECT_EQ(traits(3)->aclEntryOffset(11, 2047), 24575u);
  EXPECT_EQ(traits(3)->aclEntryOffset(13, 5), 24709u);
  EXPECT_STOPS(traits(3)->aclEntryOffset(12, 128), "Bank offset 128 should be less than 128");
  EXPECT_EQ(Traits::egressMlagEntryIndex(0x45, majorJericho2_), 51u);
  EXPECT_EQ(Traits::egressMlagEntryIndex(0x42, majorJericho_), 36u);
  EXPECT_EQ(Traits::egressMlagEntryIndex(1, majorArad_), 0xffffffffu);
}

TEST(EgressLayout, RangesFillTheirSpaceEndToEndAndOwnTheirAddresses) {
  // A range marked none is missing from that family, while one of size 0 exists and has a base but
  // owns no address.
  constexpr U32 none = ~0U;
  const std::vector<U32> arad{21504, 176, 2, 2, 2, 74, 7934, 2, 0, 2560};
  const std::vector<U32> jericho{none, 88, 1, 1, 1, 37, 3967, 1, 8192, none};
  const std::vector<U32> qumranAx{none, 88, 1, 1, 1, 37, 3967, 1, 0, none};
  const std::vector<U32> jericho2{none, none, none, 1, none, 382, 16000, 1, none, none};
  U32 number = 0;
  // The list runs through majors 1 to 7 in order, so inserting a row shifts the major of the rows
  // after it.
  for (const auto& sizes : {arad, arad, jericho, jericho, qumranAx, jericho2, jericho2}) {
    const auto major = FapRevMajor(++number);
    const auto map = Traits::EgressEntryRangeMap::rangeMapFactory(major);
    EXPECT_EQ(map->fapRevMajor(), major);
    U32 next = 0;
    for (U32 position = 0; position < sizes.size(); ++position) {
      const auto type = Traits::EgressEntryType(position);
      SCOPED_TRACE(Kiro::concat(major, ' ', type));
      ASSERT_EQ(map->rangeHas(type), sizes[type] != none);
      if (sizes[type] == none) continue;
      EXPECT_EQ(Traits::egressEntryRange(type, major), Traits::EgressEntryRange(type, sizes[type]));
      EXPECT_EQ(Traits::egressEntryRangeBase(type, major), next);
      // The base of an empty range is already the address of whatever follows it, so the finder
      // cannot be asked to name the empty one.
      if (sizes[type] == 0) continue;
      EXPECT_EQ(Traits::egressEntryFinder(next, major), type);
      next += sizes[type];
      EXPECT_EQ(Traits::egressEntryFinder(next - 1, major), type);
    }
    EXPECT_EQ(traits(major)->numEgressEntries(), next);
  }
  // Jericho's ranges add up to 12288, so 12287 is the last address and 12288 the first without an
  // owner.
  EXPECT_STOPS(Traits::egressEntryFinder(12288, majorJericho_), "Unknown Egress CRPS Entry Address 12288");
  EXPECT_STOPS(Traits::egressEntryRange(Traits::egressAclMlag, majorJericho2_),
               "Failed(range) Unknown Egress CRPS Entry Range egressAclMlag");
  EXPECT_ASSERTS(Traits::egressEntryRangeBase(Traits::EgressEntryType(10), majorArad_),
                 "offsetIsValid( off )");
  EXPECT_ASSERTS(Traits::egressEntryFinder(0, majorJericho2cPlus_), "false && \"Unsupported fapRevMajor\"");
}

TEST(EgressLayout, ProfileOffsetsCountGroups) {
  // 21504 / 2, where 21504 is the size of Arad's first range: the offset counts groups of two
  // entries.
  EXPECT_EQ(traits(1)->egqAceCounterProfileOffset(), 10752u);
  EXPECT_EQ(traits(1)->egqPpCounterProfileOffset(), 0u);
  EXPECT_STOPS(traits(1)->egqQpCounterProfileOffset(), "should not be used on non-egqTm systems");
  // Jericho's PP offset is 4096, the base of its 8192-entry range, and its QP offset is 12288,
  // where the layout ends. QumranAx has that range empty, so both offsets are 4096.
  for (const auto& [major, pp, qp] : {std::tuple(3, 4096u, 12288u), {5, 4096, 4096}, {9, 0, 16384}}) {
    EXPECT_EQ(traits(major)->egqAceCounterProfileOffset(), 0u);
    EXPECT_EQ(traits(major)->egqPpCounterProfileOffset(), pp);
    EXPECT_EQ(traits(major)->egqQpCounterProfileOffset(), qp);
  }
}

TEST(EgressLayout, AnAgentsOwnMapCountsOnlyRealChanges) {
  // The factory hands out a map that belongs to the caller: after it is emptied, the static lookup
  // still answers 383, the 1 + 382 entries that precede the range on Jericho2.
  const auto map = Traits::egressEntryRangeMapFactory(majorJericho2_);
  const U32 before = map->baseEntries().version();
  map->baseIs(Traits::egressAclPerRule, 383);
  EXPECT_EQ(map->baseDel(Traits::egressMtu), 0u);
  EXPECT_EQ(map->baseDel(map->baseEntries().begin()), 1u);
  map->baseDelAll();
  EXPECT_EQ(map->baseEntries().version(), before + 3);
  EXPECT_EQ(map->bases(), 0u);
  EXPECT_EQ(Traits::egressEntryRangeBase(Traits::egressAclPerRule, majorJericho2_), 383u);
}

TEST(MixedSystem, IsServedByTheFirstRevisionOfItsOldestFamily) {
  // A system of one revision keeps it, so two 7s give 7. Mixed majors fall back to the first
  // revision of the oldest family: 4 and 5 give 3, 9 and 7 give 6.
  EXPECT_EQ(Traits::systemSupportedFapRevMajor(systemOf({7, 7})), 7);
  EXPECT_EQ(Traits::systemSupportedFapRevMajor(systemOf({4, 5})), 3);
  EXPECT_EQ(Traits::systemSupportedFapRevMajor(systemOf({9, 7})), 6);
  EXPECT_EQ(Traits::systemEgressCounterCompensation(systemOf({6, 2, 4})), -25);
  // -2 as an 8-bit two's complement number is 0xfe. The field has to be narrower than the mask
  // type, which is why 32 bits are refused below.
  EXPECT_EQ(traits(1)->ingressCounterCompensationHwValue(nullptr, 8), 0xfeu);
  EXPECT_ASSERTS(Traits::counterCompensationHwValue(-2, 32), "sizeInBits < 8 * sizeof( mask )");
  EXPECT_ASSERTS(Traits::systemSupportedFapRevMajor(systemOf({})), "fapRevMajorList->fapRevMajors() == 1");
  EXPECT_ASSERTS(Traits::systemSupportedFapRevMajor(nullptr), "status");
  EXPECT_ASSERTS(Traits::commonFapRevMajor(nullptr), "fapRevMajorList");

  const auto status = systemOf({4, 5, 6});
  EXPECT_EQ(fapRevMajorFromFapIdForCounters(status, FapId(1)), majorQumranAx_);
  // No chip has id 9, so the answer is the revision that serves the whole system, which for 4, 5
  // and 6 is Jericho's 3.
  EXPECT_EQ(fapRevMajorFromFapIdForCounters(status, FapId(9)), majorJericho_);
  EXPECT_EQ(fapTypeSuffix(fapTypeFromFapIdForCounters(status, FapId(2))), "Jericho2");
  EXPECT_EQ(fapTypeSuffix(fapTypeFromFapIdForCounters(status, FapId(9))), "Jericho");
  EXPECT_EQ(fapTypeSuffix(FapType(77)), "77");
  EXPECT_ASSERTS(fapRevMajorFromFapIdForCounters(systemOf({}), FapId(0)),
                 "zodoStatus->fapRevisions() && \"empty fapRevision\"");

  EXPECT_TRUE(systemGeneratesSoidAndInLifIndexCounterPtrs(status));
  EXPECT_FALSE(systemGeneratesSoidAndInLifIndexCounterPtrs(systemOf({1, 3})));
  EXPECT_FALSE(systemGeneratesSoidAndInLifIndexCounterPtrs(nullptr));
}

TEST(MixedSystem, IsSizedByItsLargestChipForEachQuestion) {
  // Arad has the most for each core, and Jericho2 the most for a whole chip.
  const auto status = systemOf({1, 6});
  const CrpsSource egq = source(2, 0);
  EXPECT_EQ(maxNumCoresPerFap(status), 2u);
  // The maximum is taken over finished results, not multiplied from separate maxima. Arad has
  // 32256 entries on one core, 516096 bytes; Jericho2 has 16384 on each of two, 524288 bytes, and
  // so wins for the chip.
  EXPECT_EQ(maxCountersPerCore(status, egq), 2 * 32256u);
  EXPECT_EQ(maxCountersMemSizePerCore(status, egq), 16 * 32256u);
  EXPECT_EQ(maxCountersMemSize(status, egq), 2 * 16 * 16384u);
  EXPECT_EQ(Traits::maxCountersPerCoreForFeature(status, FeatureId(12)), 2 * 24576u);
  EXPECT_STOPS(Traits::maxCountersPerCoreForFeature(systemOf({}), FeatureId(12)),
               "maxCountersPerCoreForFeature invalid numCountersPerCore: 0");
}

}  // namespace
}  // namespace Hardware::Zodo::ModelTesting
