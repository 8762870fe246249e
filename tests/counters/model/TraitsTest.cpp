/*
 * Pins the family objects themselves: which object a revision gets, what its attributes answer,
 * and the codes, FIFO routes, register addresses and names it derives. One path goes from a
 * feature to a layout and its group size, another from an engine to a FIFO and on to a channel.
 * Attributes are reached by method and by name through Kiro::get and Kiro::set, and both routes
 * have to agree. Tests that write to an object build a fresh one with Kiro::make, because
 * traits(major) returns the same object on repeated calls and a stored value would leak into other
 * tests.
 */
#include <functional>

#include "ModelSupport.h"
#include "platform/kiro/Type.h"

namespace Hardware::Zodo::ModelTesting {
namespace {

TEST(Traits, TheFactoryKeepsOneObjectOfTheRightClassForEachRevision) {
  // The number is what the object reports, not the revision asked for: 2 reports 1, and 8 and 9
  // report 7. They are still separate objects, which the count of nine pointers below proves.
  const std::pair<const char*, U32> expected[] = {{"Arad", 1},        {"Arad", 1},      {"Jericho", 3},
                                                  {"JerichoPlus", 4}, {"QumranAx", 5},  {"Jericho2", 6},
                                                  {"Jericho2c", 7},   {"Jericho2c", 7}, {"Jericho2c", 7}};
  std::set<const Traits*> objects;
  U32 major = 0;
  for (const auto& [family, ownMajor] : expected) {
    const auto object = traits(++major);
    EXPECT_EQ(object->fwkType()->name(), Kiro::concat("Hardware::Zodo::", family, "CrpsCounters"));
    EXPECT_EQ(object->fapRevMajor(), ownMajor);
    EXPECT_EQ(object, traits(major));
    EXPECT_EQ(object->cmicInfo()->fifoDmaInCommonPool(), major >= 6);
    objects.insert(object.get());
  }
  EXPECT_EQ(objects.size(), 9u);
  EXPECT_STOPS(traits(0), "Failed(false) Unsupported fapRevMajor ");
  EXPECT_ASSERTS(traits(10), "\"false\" == nullptr");
}

TEST(Traits, InheritedAndDerivedNumbersFollowEachFamilyAndAreReachedByName) {
  // The base class comes first, so column 0 shows what a family inherits when it overrides
  // nothing. The columns after it are majors 1, 3, 4, 5, 6 and 7.
  const Traits::PtrConst families[] = {
      Kiro::make<Traits>(), traits(1), traits(3), traits(4), traits(5), traits(6), traits(7)};
  const std::pair<const char*, std::vector<S64>> table[] = {
      {"ingressCounterCompensation", {0, -2, 2, 2, 4, 0, 0}},
      {"egressCounterCompensation", {0, -25, -29, -29, -29, 0, 0}},
      {"numCrps", {0, 4, 18, 18, 17, 22, 34}},
      {"maxNumCores", {0, 1, 2, 2, 1, 2, 1}},
      {"epniCounterModeLif", {2, 2, 2, 8, 8, 2, 2}},
      {"epniCounter1BaseOutLif", {0, 0, 0, 12288, 12288, 0, 0}},
      {"eedbArpFirstBankOutLifEnd", {16383, 12287, 24575, 24575, 24575, 16383, 16383}},
      {"eedbTunnelOutLifEnd", {0, 65535, 40959, 40959, 40959, 0, 0}},
      {"invalidOutLifForCounting", {0, 45056, 40960, 40960, 28672, 16384, 16384}},
      {"numIngressPerIntfProtocolEntries", {0, 32768, 16384, 16384, 4096, 768, 768}},
      {"hostmemSizePerFap", {0, 786432, 786432, 786432, 786432, 1048576, 524288}},
  };
  for (const auto& [name, expected] : table) {
    std::vector<S64> answers;
    for (const auto& family : families) answers.push_back(Kiro::get(family, name).as<S64>());
    EXPECT_EQ(answers, expected) << name;
  }
  // 1 * 1048576 for the chip before it plus 2 * 262144 for the FIFOs before it, each a quarter of
  // the chip's share.
  EXPECT_EQ(traits(6)->hostmemOffset(1, 2), 1572864u);
  EXPECT_EQ(traits(1)->inLifTableBankEnd(2), 49151u);
  // The countable range includes both ends: 24576 follows the end of the first ARP bank at 24575,
  // 40959 is the tunnel end, and 40960 is Jericho's invalid OutLif.
  for (const U32 outLif : {24575, 24576, 40959, 40960}) {
    EXPECT_EQ(traits(3)->outLifIsCountable(outLif), outLif == 24576 || outLif == 40959);
  }
}

TEST(Traits, AStoredValueShowsOnlyWhereTheFamilyHasNoneOfItsOwn) {
  const Kiro::Ptr<Traits> base = Kiro::make<Traits>(), arad = Kiro::make<AradCrpsCounters>(),
                          jericho2c = Kiro::make<Jericho2cCrpsCounters>();
  for (const auto& object : {base, arad, jericho2c}) {
    Kiro::set(object, "epniCounter0BaseOutLif", {100});
    object->epniCounterPointerSizeInBitsIs(36);
    object->egressTmCrpsIdIs(CrpsId(3));
    object->egressQueueCrpsIdIs(CrpsId(2));
    object->egressQueueCrpsIs(Traits::egressVsiCrps());
  }
  const auto answers = [](const Traits& object) {
    return std::tuple(object.eedbTunnelOutLifStart(), object.eedbTunnelOutLifEnd(),
                      object.egressTmCrpsId().value(), object.egressQueueCrpsId().value(),
                      object.egressQueueCrps().crpsSource());
  };
  // The tunnel start reads back epniCounter0BaseOutLif. The end is two to the power of the pointer
  // size, less one: Arad's own 16 bits give 65535, while the stored 36 acts as 36 - 32 = 4 and
  // gives 15.
  EXPECT_THAT(answers(*base), testing::FieldsAre(100, 15, 3, 2, source(4, 1)));
  EXPECT_THAT(answers(*arad), testing::FieldsAre(12288, 65535, 3, 1, source(2, 0)));
  EXPECT_THAT(answers(*jericho2c), testing::FieldsAre(100, 15, 8, 8, source(3, 0)));
  EXPECT_STOPS(base->featureNumEntries(FeatureId(21)), "Unhandled source for QueueEgress: ");

  // The setter compares with the base value 4, not with the family's own 2: setting 4 is accepted
  // and changes nothing, setting 2 throws.
  jericho2c->numFifoIs(4);
  EXPECT_EQ(jericho2c->numFifo(), 2);
  EXPECT_THROWS(jericho2c->numFifoIs(2), Kiro::RangeException, "not implemented\"");
}

TEST(Traits, EachSetterStoresOrHoldsToTheBaseValue) {
  const Kiro::Ptr<Traits> base = Kiro::make<Traits>(), arad = Kiro::make<AradCrpsCounters>(),
                          jericho2 = Kiro::make<Jericho2CrpsCounters>();
  // What each family answers once 7 is stored; a stored value starts at 0.
  const std::pair<const char*, std::array<U32, 3>> storing[] = {
      {"irppNumStatInterfaces", {7, 2, 10}},        {"irppPmfIPv6CounterBase", {7, 4096, 7}},
      {"irppPmfMplsCounterBase", {7, 2048, 7}},     {"irppVsiIPv6CounterBase", {7, 8192, 7}},
      {"irppVsiMplsCounterBase", {7, 4096, 7}},     {"eedbArpFirstBankOutLifStart", {7, 8192, 7}},
      {"epniCounterPointerSizeInBits", {7, 16, 7}}, {"epniCounter0BaseOutLif", {7, 12288, 7}},
  };
  for (const auto& [name, answers] : storing) {
    std::array<U32, 3> read{};
    for (U32 family = 0; const auto& object : {base, arad, jericho2}) {
      // The 7 doubles as the mark for a getter that shows the stored value, so no family's own
      // fixed answer may be 7. Arad's irppNumStatInterfaces stays at 2 before and after the write.
      const bool stored = answers[family] == 7;
      EXPECT_EQ(Kiro::get(object, name).as<U32>(), stored ? 0 : answers[family]) << name;
      Kiro::set(object, name, {7});
      read[family++] = Kiro::get(object, name).as<U32>();
    }
    EXPECT_EQ(read, answers) << name;
  }

  // The base class's value, which is all that such a setter takes on any family.
  const std::pair<const char*, U32> holding[] = {
      {"iqmPktSizeCompensationBitmapCfg", 0},
      {"qosMeterIrppInterface", 0},
      {"meterMemAddressResolutionRange", 0},
      {"meterMemObjectStatPointerBaseResolution", 0},
      {"meterMemPtrMapTableResolution", 0},
      {"meterMemBankIndexFieldSize", 0},
      {"crpsNarrowEntryBitLength", 0},
      {"cmicId", 0},
      {"numFifo", 4},
      {"fifoHostmemThreshold", 1},
      {"fifoHostmemTimeoutUs", 1000},
  };
  for (const auto& held : holding) {
    // Not a structured binding, which not every compiler lets the lambda below capture.
    const char* const name = held.first;
    const U32 value = held.second;
    // The family may answer something other than the base value, so it is held to its earlier
    // answer rather than to the value written.
    const U32 before = Kiro::get(jericho2, name).as<U32>();
    Kiro::set(jericho2, name, {value});
    EXPECT_EQ(Kiro::get(jericho2, name).as<U32>(), before) << name;
    EXPECT_THROWS(Kiro::set(jericho2, name, {value + 1}), Kiro::RangeException, "not implemented\"");
  }
  // A third kind of setter: 5 is neither the base value nor kept, and it is still accepted without
  // an exception.
  jericho2->numIngressPerIntfProtocolEntriesIs(5);
  EXPECT_EQ(jericho2->numIngressPerIntfProtocolEntries(), 768u);
}

TEST(EngineCodes, EachSourceHasItsInputOnEachCore) {
  constexpr U16 none = 999;
  struct Case {
    CrpsSource source;
    U16 arad, jericho0, jericho1, jericho2;
  };
  // Two sources may share a code: on Jericho sources (2, 0) and (2, 1) both have 8 and 10, and on
  // Jericho2 source (5, 65535) has the 17 of source (2, 0).
  const Case cases[] = {
      {source(0, 0), 18, 22, 22, none},     {source(1, 0), 10, 0, 2, 0},
      {source(1, 1), 11, 1, 3, 1},          {source(2, 0), 4, 8, 10, 17},
      {source(2, 1), 4, 8, 10, 18},         {source(3, 0), none, 20, 21, 16},
      {source(4, 0), 6, 12, 14, 23},        {source(4, 1), 8, 13, 15, 24},
      {source(5, 0), 0, 4, 6, 8},           {source(5, 1), 2, 5, 7, 5},
      {source(5, 2), none, none, none, 3},  {source(5, 65535), none, none, none, 17},
      {source(6, 0), none, none, none, 25},
  };
  for (const Case& c : cases) {
    const auto expect = [&](U32 major, U32 core, U16 code) {
      if (code == none) return;
      EXPECT_EQ(traits(major)->srcCfgValue(c.source, LocalCoreId(core)), code) << c.source << major;
    };
    // Jericho's code can differ from core to core, so both are asked; Jericho2 is asked on core 1
    // alone.
    expect(1, 0, c.arad), expect(3, 0, c.jericho0), expect(3, 1, c.jericho1), expect(6, 1, c.jericho2);
  }
  const LocalCoreId first(0), second(1);
  EXPECT_STOPS(traits(1)->srcCfgValue(source(3, 0), first), "Invalid source for Arad: ");
  EXPECT_STOPS(traits(3)->srcCfgValue(source(5, 2), first), "Invalid source for Jericho: ");
  EXPECT_STOPS(traits(6)->srcCfgValue(source(1, 2), first), "Invalid source for Jericho2: ");
  EXPECT_STOPS(traits(6)->srcCfgValue(source(4, 2), first), "Invalid EPNI sourceId 2");
  EXPECT_ASSERTS(traits(1)->srcCfgValue(source(1, 1), second), "coreId == 0");
  EXPECT_ASSERTS(traits(5)->srcCfgValue(source(1, 1), second), "coreId < maxNumCores()");
}

TEST(EngineCodes, AFeaturesLayoutAndStorageGiveItsCodes) {
  struct Case {
    U32 major, feature;
    FeatureAttributes attributes;
    U32 layout, groupSize, countMode;
  };
  // The group size code depends on the family as well as on the layout: layout 1 gives 1 on Arad
  // and 2 on Jericho. Feature 45 gets layout 0 on Jericho2 without attributes, and layout 7 with
  // groups of 24 on Jericho2c when its attributes carry 24.
  const Case cases[] = {
      {1, 13, {}, 1, 1, 0},
      {1, 18, {}, 3, 4, 0},
      {1, 34, {}, 0, 0, 3},
      {3, 13, {}, 0, 1, 0},
      {3, 21, {}, 1, 2, 0},
      {3, 17, {}, 2, 2, 0},
      {3, 12, attributes(1), 0, 1, 1},
      {3, 3, {}, 0, 1, 0},
      {6, 28, {}, 4, 3, 9},
      {6, 41, {}, 4, 3, 9},
      {6, 21, {}, 6, 8, 9},
      {6, 20, {}, 1, 2, 9},
      {6, 46, {}, 0, 1, 14},
      {6, 34, {}, 0, 1, 16},
      {6, 45, {}, 0, 1, 9},
      {7, 45, attributes(0, false, false, 24), 7, 24, 9},
  };
  for (const Case& c : cases) {
    const auto family = traits(c.major);
    const auto layout = family->featureCounterGroupLayout(FeatureId(c.feature), c.attributes);
    EXPECT_THAT(std::tuple(layout, family->groupSizeCfg(layout),
                           family->countModeCfg(FeatureId(c.feature), c.attributes)),
                testing::FieldsAre(c.layout, c.groupSize, c.countMode))
        << c.major << ' ' << c.feature;
  }
  // The bitmap holds eight 3-bit offsets, green admit in the lowest bits and red discard in the
  // highest. 0x208208 sends admits to 0 and discards to 1; 0x240000 sends red to 1 and the rest to
  // 0; 0x489240 sends green to 0, both yellows to 1 and red to 2; 0xfac688 gives the eight
  // outcomes their own counters, 0 to 7.
  for (const auto& [layout, bitmap] :
       {std::pair(1, 0x208208u), {2, 0x240000}, {3, 0x489240}, {5, 0xfac688}}) {
    EXPECT_EQ(traits(3)->offsetBmapCfgValue(Traits::CrpsGroupSizeLayout(layout)), bitmap);
  }
  EXPECT_EQ(traits(3)->srcCountModeCfg(FeatureId(12), attributes(1)), 0u);
  EXPECT_EQ(traits(6)->overflowResetValue(traits(6)->crpsOverflowBehavior(FeatureId(46))), 0u);
  EXPECT_EQ(traits(6)->overflowResetValue(traits(6)->crpsOverflowBehavior(FeatureId(12))), 3u);

  EXPECT_STOPS(traits(3)->featureCounterGroupLayout(FeatureId(46), {}), "Invalid feature SflowAccel");
  EXPECT_ASSERTS(traits(3)->groupSizeCfg(Traits::groupLayoutIpv4v6Mpls),
                 "0 && \"invalid counter group layout\"");
  // traits(2) reports major 1, so the check against Arad also catches the second Arad revision.
  EXPECT_STOPS(traits(2)->countModeCfg(FeatureId(12), attributes(1)),
               "fapRevMajor() != FapRevMajor::majorArad_");
  EXPECT_STOPS(traits(3)->countModeCfg(FeatureId(12), attributes(2)), "Unsupported countMode: ");
  EXPECT_STOPS(traits(6)->srcCountModeCfg(FeatureId(12), {}), "srcCountMode not supported on ");
}

TEST(EngineCodes, Jericho2ExpandsMetadataIntoTheFeaturesGroup) {
  const auto jericho2 = traits(6);
  // Answers follow the order of the metadata values below. Features 3 and 18 fit the two low bits:
  // 0 and 1 give 0, 2 gives 1 and 3 gives 2, so 0x34 answers like 0 and 0x1a like 2. Feature 17
  // sets only 3 apart from the rest, which takes two counters.
  const std::pair<U32, std::vector<U32>> offsets[] = {
      {3, {0, 0, 1, 2, 0, 1}},  {17, {0, 0, 0, 1, 0, 0}}, {18, {0, 0, 1, 2, 0, 1}}, {20, {0, 0, 0, 0, 0, 1}},
      {21, {0, 0, 1, 1, 6, 3}}, {26, {0, 0, 0, 0, 0, 0}}, {51, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [feature, expected] : offsets) {
    std::vector<U32> answers;
    for (const U32 metadata : {0, 1, 2, 3, 0x34, 0x1a}) {
      answers.push_back(jericho2->expansionDataOffsetCfg(FeatureId(feature), metadata));
    }
    EXPECT_EQ(answers, expected) << feature;
  }
  EXPECT_EQ(featuresWhere([&](FeatureId id) { return !jericho2->expansionDataAdmissionCfg(id, 4); }),
            (Numbers{3, 41, 42}));
  // These are bit masks: 0xc000 selects two bits, enough for the three offsets of feature 18, and
  // 0x7f80000 selects the eight bits from 19 to 26. Feature 41 selects nothing here and has its
  // bits in the etpp selection instead.
  for (const auto& [feature, bits] : {std::pair(42, 0x18000000u), {18, 0xc000}, {45, 0x7f80000}, {41, 0}}) {
    EXPECT_EQ(jericho2->expansionSelectionCfg(FeatureId(feature)).expansionSelectD().value(), bits);
  }
  EXPECT_EQ(jericho2->etppExpansionSelectionCfg(FeatureId(41)).expansionSelectA().value(), 3u);
  EXPECT_EQ(featuresWhere([&](FeatureId id) { return jericho2->isDynamicExpansion(id); }), Numbers{45});
  EXPECT_ASSERTS(jericho2->expansionDataOffsetCfg(FeatureId(7), 0), "false");
  // Metadata indexes the expansion map, so it has to stay below the map's entry count, and 1024 is
  // already outside.
  EXPECT_ASSERTS(jericho2->expansionDataOffsetCfg(FeatureId(3), 1024), "metadata < expansionMapNumEntries()");
}

TEST(EngineMap, EachEngineHasItsSizeItsFifoAndItsChannel) {
  struct Case {
    U32 major, core, engine, entries;
    bool reserved, meters;
    U32 fifo, channel;
    Traits::SchanAddressInfo prefetchHead;
  };
  // On Jericho2 the second core's FIFOs follow the first core's: engine 7 uses FIFO 0 of its core,
  // which is 2 on core 1, and engine 16 uses FIFO 1, which is 3. The channel on majors 6 and 7 is
  // the FIFO plus 3, while in the rows for the older majors it equals the FIFO.
  const Case cases[] = {
      {1, 0, 3, 32768, false, false, 3, 3, {0, 0, 0, 3}},  {3, 1, 7, 16384, false, false, 1, 1, {1, 0, 0, 0}},
      {3, 0, 15, 16384, false, false, 3, 3, {3, 0, 0, 0}}, {4, 0, 17, 4096, false, false, 3, 3, {3, 0, 0, 0}},
      {5, 0, 0, 4096, false, false, 0, 0, {0, 0, 0, 0}},   {6, 0, 0, 4096, true, true, 0, 3, {0, 0, 0, 0}},
      {6, 1, 7, 4096, false, false, 2, 5, {0, 1, 0, 0}},   {6, 0, 8, 8192, false, false, 0, 3, {0, 0, 0, 0}},
      {6, 0, 15, 8192, true, false, 0, 3, {0, 0, 0, 0}},   {6, 1, 16, 16384, false, true, 3, 6, {0, 1, 0, 1}},
      {7, 0, 21, 16384, false, true, 1, 4, {0, 0, 0, 1}},  {7, 0, 22, 16384, true, true, 1, 4, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    const auto family = traits(c.major);
    const CrpsId engine(c.engine);
    // Channel and prefetch head are both looked up by the FIFO number within the chip, so that has
    // to come first.
    const U16 fifo = family->fapLocalFifoIdForCrps(LocalCoreId(c.core), engine);
    EXPECT_THAT(std::tuple(family->numEntriesInCrps(engine), family->isReservedCrps(engine),
                           family->isMeteringSupported(engine), fifo, family->fifoIdToChannel(fifo),
                           family->crpsPrefetchHeadAddressInfo(fifo)),
                testing::FieldsAre(c.entries, c.reserved, c.meters, c.fifo, c.channel, c.prefetchHead))
        << c.major << ' ' << c.engine;
  }
  EXPECT_EQ(traits(3)->coreLocalFifoIdForCrps(CrpsId(9)), 2);
  EXPECT_STOPS(traits(3)->coreLocalFifoIdForCrps(CrpsId(18)), "crpsId < numCrps()");
  EXPECT_ASSERTS(traits(7)->fapLocalFifoIdForCrps(LocalCoreId(1), CrpsId(0)), "localCoreId < maxNumCores()");
  EXPECT_ASSERTS(traits(7)->crpsPrefetchHeadAddressInfo(2), "fifoId < numFifo()");
}

TEST(EngineMap, OnlySomeJericho2EnginesAreInTheEngineDatabase) {
  const auto jericho2 = traits(6);
  // An engine outside the database stops rather than giving an empty index, and one inside may
  // still lack a source: engine 0 takes ingress meters but not egress ones.
  EXPECT_EQ(jericho2->engineDbBankIndex(CrpsId(2)), (Traits::EngineDbBankIndex{0, false, 2, 0}));
  EXPECT_EQ(jericho2->engineDbBankIndex(CrpsId(19)), (Traits::EngineDbBankIndex{2, true, 3, 9}));
  EXPECT_EQ(jericho2->engineDbBankSourceCfg(Traits::meterIngressSource, CrpsId(0)), 1);
  EXPECT_EQ(jericho2->engineDbBankSourceCfg(Traits::meterEgressSource, CrpsId(1)), 1);
  EXPECT_EQ(jericho2->engineDbBankSourceCfg(Traits::meterEgressSource, CrpsId(16)), 2);
  EXPECT_EQ(jericho2->smallestCrpsEngine(FeatureId(47)), 16384u);
  EXPECT_STOPS(jericho2->engineDbBankIndex(CrpsId(3)), "no EngineDbBankIndex for crpsId 3");
  EXPECT_STOPS(jericho2->engineDbBankSourceCfg(Traits::meterEgressSource, CrpsId(0)),
               "meterEgress is not supported on crpsId 0");
  EXPECT_STOPS(traits(3)->engineDbBankIndex(CrpsId(0)), "ZodoCrpsCounters");
}

TEST(FifoDma, EachGenerationSpacesItsChannelsAndCountsItsTimeInItsOwnWay) {
  const auto m = fifoDmaCmicMInfoFactory();
  const auto x = fifoDmaCmicXInfoFactory();
  // The first argument moves both addresses by 4096 bytes, as 4 * 1024 and 8 * 512. The second
  // moves this register by 4 bytes and the next one by 8, so 1026 is 1024 + 2 and 514 is 512 + 2.
  EXPECT_EQ(m->fifoSbusStartRegAddr(1, 2), 0x312d0u + 4 * 1026);
  EXPECT_EQ(m->fifoValidEntriesInHostmem(1, 2), 0x312f4u + 8 * 514);
  EXPECT_EQ(x->fifoDmaConfigRegAddr(7, 3), 0x11180u);
  EXPECT_EQ(x->fifoEntriesReadFromHostmem(7, 3), 0x11194u);
  EXPECT_EQ(m->microsecondsToConfigRegTimeoutCount(20000), 20000u);
  // 1000 microseconds are 25000 ticks at 25 a microsecond. The config register takes the low 14
  // bits, 8616, and config1 the rest: 1 * 16384 + 8616 = 25000.
  EXPECT_EQ(x->microsecondsToConfigRegTimeoutCount(1000), 8616u);
  EXPECT_EQ(x->microsecondsToConfig1RegTimeoutCount(1000), 1u);
  // Just past 32 bits: 171798692 * 25 is 2^32 + 4. The tick count is wide enough to hold it, while
  // microsecondsToTimeoutCount refuses the same input below.
  EXPECT_EQ(x->microsecondsToTimeoutTickCount(171798692), 4294967300u);

  EXPECT_ASSERTS(m->fifoDmaConfig1RegAddr(0, 0), "(!(\"Not implemented.\"))");
  EXPECT_ASSERTS(x->microsecondsToConfigRegTimeoutCount(0), "numClockCycles > 0");
  EXPECT_STOPS(x->microsecondsToTimeoutCount(171798692), "(_microseconds<=");
  EXPECT_STOPS(Kiro::make<FifoDmaCmicInfo>()->microsecondsToTimeoutTickCount(1), "timer freq is 0");
}

TEST(Prefetch, APeriodIsAWholeNumberOfCyclesAndOfMasterPeriods) {
  const auto jericho = traits(3);
  // The frequency is cut to whole megahertz first: 250.5 becomes 250, and 10 microseconds make
  // 2500 cycles rather than 2505.
  EXPECT_EQ(jericho->prefetchPeriodNumClockCycles(10, 250'500'000), 2500u);
  EXPECT_EQ(jericho->prefetchNumPeriods(100, 1000), 10u);
  EXPECT_STOPS(jericho->prefetchPeriodNumClockCycles(10, 99'999'999), "chipFreq is 99999999 but");
  // The period has to be a multiple of the master period, as 1000 is of 100; 1050 would leave half
  // a master period over. A period of 0 divides evenly but gives no periods, and a master period
  // of 0 is refused because it is the divisor.
  EXPECT_STOPS(jericho->prefetchNumPeriods(100, 1050), "period of 1050 cannot be achieved exactly");
  EXPECT_ASSERTS(jericho->prefetchNumPeriods(100, 0), "prefetchNumPeriods > 0");
  EXPECT_STOPS(jericho->prefetchNumPeriods(0, 100), "Failed(masterPeriodUs > 0)");
}

TEST(MemoryNames, AreThoseThatOtherProcessesBuild) {
  // Chip and FIFO numbers are padded to two digits and longer ones written in full, while the
  // source id is not padded. A process that builds the name itself misses the memory if one digit
  // differs.
  EXPECT_EQ(Traits::counterShmemName({FapId(1), source(1, 0)}), "current-fap01-iqm0");
  EXPECT_EQ(Traits::snapshotShmemName({FapId(123), source(5, 2)}), "snapshot-fap123-irpp2");
  EXPECT_EQ(Traits::indexMapShmemName(FapId(0), 3), "indexMap-fap00-fifo03");
  EXPECT_EQ(Traits::counterTableName(Traits::snapshot, FapId(2), FeatureId(12)), "snapshot-fap02-AclIngress");
  EXPECT_EQ(Traits::counterTableNameFromTableName(Traits::current, FapId(2), "%s"), "current-fap02-%s");
  EXPECT_EQ(Traits::slotFifoDmaName("3"), "3-FifoDmaCounters");
  EXPECT_STOPS(Traits::counterTableName(Traits::CountersTableType(2), FapId(2), FeatureId(12)),
               "counterTableName invalid counters table type 2");
}

TEST(Metadata, AFieldReadsAndWritesOnlyItsOwnBits) {
  // Starting from all ones shows which bits a write clears. ppMetadata is the 16 bits from 19 to
  // 34; 0x10000 has its one bit beyond that width, so the field becomes 0 and no neighbour
  // changes. tc is bits 16 to 18 of tmMetadata, so 5 turns 0x7ffff into 0x5ffff.
  Traits::IrppMetadata irpp(~U64(0));
  irpp.ppMetadataIs(0x10000);
  EXPECT_EQ(irpp.value(), 0xfffffff8'0007ffff);
  irpp.tcIs(5);
  EXPECT_EQ(irpp.tmMetadata(), 0x5ffffu);

  // In this value every field equals its own position, so a swapped pair of fields would show.
  const Traits::OffsetBmapValue map(0xfac688);
  EXPECT_THAT(std::tuple(map.greenAdmit(), map.greenDiscard(), map.yellow1Admit(), map.yellow1Discard(),
                         map.yellow2Admit(), map.yellow2Discard(), map.redAdmit(), map.redDiscard()),
              testing::FieldsAre(0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_THROWS(Traits::OffsetBmapValue(0x1000000), Kiro::RangeException,
                "OffsetBmapValue::value < OffsetBmapValue::min or > OffsetBmapValue::max not allowed");
}

TEST(Records, NestedValuesParseBackFromTheirText) {
  const auto roundTrips = []<class T>(const T& value) {
    return Kiro::parse<T>(Kiro::textForm(value)) == value;
  };
  EXPECT_TRUE(roundTrips(Traits::FapAndCrpsSource{FapId(3), source(4, 1)}));
  EXPECT_TRUE(roundTrips(traits(6)->expansionSelectionCfg(FeatureId(45))));
  EXPECT_TRUE(roundTrips(Traits::EgressMtuCounters(Traits::egressEcn)));
  EXPECT_EQ(Kiro::textForm(Traits::EgressEntryRange{Traits::egressEcn, 7}),
            "Value('Hardware::Zodo::CrpsCounters::EgressEntryRange', ** {'entryType': egressEcn, "
            "'numEntries': 7})");
  // The literals run to 9, so 10 is the first number without one. The constructor and the parser
  // both check the record's range, so neither way makes such a record.
  const Kiro::String beyondTheLast =
      "Value('Hardware::Zodo::CrpsCounters::EgressEntryRange', ** {'entryType': 10, 'numEntries': 3})";
  for (const auto& refuse : std::initializer_list<std::function<void()>>{
           [] { Traits::EgressEntryRange(Traits::EgressEntryType(10), 1); },
           [&] { Kiro::parse<Traits::EgressEntryRange>(beyondTheLast); }}) {
    EXPECT_THROWS(
        refuse(), Kiro::RangeException,
        "EgressEntryRange::entryType < EgressEntryRange::minId or > EgressEntryRange::maxId not allowed");
  }
  EXPECT_EQ(
      Kiro::parse<Traits::EgressEntryRange>(
          "Value('Hardware::Zodo::CrpsCounters::EgressEntryRange', ** {'entryType': 9, 'numEntries': 3})"),
      (Traits::EgressEntryRange{Traits::egressCountQueueReservedPorts, 3}));
  EXPECT_THROWS(Kiro::parse<Traits::EgressEntryType>("10"), Kiro::ParseException, "has no literal 10");
}

}  // namespace
}  // namespace Hardware::Zodo::ModelTesting
