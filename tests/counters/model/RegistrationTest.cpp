/*
 * Pins down what code outside the model relies on: the full names under which its types are
 * registered, the numbers and names of the counter profiles, and the revisions that use the egress
 * traffic manager. The registration test builds each full name from a prefix and a table and looks
 * it up in Kiro's type registry. The other two compare single values, including those at the edges
 * of the range. A type that is renamed or no longer registered fails here even if all C++ code
 * still builds.
 */
#include "brontel/counters/BrontelCounterUtils.h"
#include "brontel/counters/CounterProfile.h"
#include "platform/kiro/Type.h"
#include "support/Expect.h"

namespace Hardware::Zodo {
namespace {

// Scripts find the model's types by these names alone.
TEST(Registration, EveryTypeOfTheModelIsFoundByItsFullName) {
  // Each is put in front of CrpsCounters, so the first entry stands for the base type and the
  // others for its families, such as Hardware::Zodo::JerichoCrpsCounters.
  const char* const families[] = {"", "Arad", "Jericho", "JerichoPlus", "QumranAx", "Jericho2", "Jericho2c"};
  // These are registered as members of the base type only, not once more under each family.
  const char* const nested[] = {"EgressEntryType",
                                "EgActAcePtr",
                                "CrpsGroupSizeLayout",
                                "CounterStorageType",
                                "CounterType",
                                "AdmissionResult",
                                "DestinationClass",
                                "CountersTableType",
                                "CrpsOverflowBehavior",
                                "EngineDbBankSource",
                                "IrppMetadata",
                                "ErppMetadata",
                                "EtppMetadata",
                                "OffsetBmapValue",
                                "ExpansionSelectionCfg",
                                "EtppExpansionSelectionCfg",
                                "ErppExpansionSelectionCfg",
                                "CrpsSourceInfo",
                                "FapAndCrpsSource",
                                "SchanAddressInfo",
                                "EngineDbBankIndex",
                                "EgressEntryRange",
                                "EgressEntryInfo",
                                "IngressQueueCounters",
                                "IngressMaxQueueSizeCounters",
                                "EgressTmQueueCounters",
                                "EgressTmMtuCounters",
                                "EgAclCounterBase",
                                "IpCounters",
                                "EgressQueueCountersBase",
                                "EgressQueueCounters",
                                "EgressQueueReservedPortsCounters",
                                "EgressQueueAllCounters",
                                "EgressAclMlagCounters",
                                "EgressMtuCounters",
                                "EgressAclAggregateCounters",
                                "EgressMcastRoutedTtl1Counters",
                                "EgressAclDefaultDropCounters",
                                "EgressAclReservedRegion",
                                "EgressAclPerRuleCounters",
                                "EgressEcnCounters",
                                "EgressEntryRangeMap",
                                "CrpsSourceList",
                                "CrpsAllocationInfo"};
  // The index types stand directly in the namespace, although their limits come from types nested
  // in CrpsCounters.
  const char* const indexes[] = {"CrpsIndex",
                                 "IngressVoqCrpsIndex",
                                 "IngressMaxQueueSizeCrpsIndex",
                                 "IngressAclCrpsIndex",
                                 "PdpCrpsIndex",
                                 "QosCrpsIndex",
                                 "EgressTmCrpsIndex",
                                 "EgressTmMtuCrpsIndex",
                                 "EgressCrpsIndex",
                                 "EgressQueueCrpsIndex",
                                 "EgressAclMlagCrpsIndex",
                                 "EgressMtuCrpsIndex",
                                 "EgressAclAggregateCrpsIndex",
                                 "EgressMcastRoutedTtl1CrpsIndex",
                                 "EgressAclPerRuleCrpsIndex",
                                 "EgressEcnCounterCrpsIndex",
                                 "IpCountersCrpsIndex",
                                 "VsiCountersCrpsIndex",
                                 "EgressVsiCountersCrpsIndex"};
  // An entry may carry a scope of its own: Counters::FeatureIdList becomes
  // Hardware::Zodo::Counters::FeatureIdList, and ConfigTimeoutValue is looked up inside its
  // enclosing type.
  const char* const others[] = {"FifoDmaCmicInfo",
                                "FifoDmaCmicMInfo",
                                "FifoDmaCmicXInfo",
                                "FifoDmaCmicXInfo::ConfigTimeoutValue",
                                "IrppCounterProfile",
                                "EtppCounterProfile",
                                "ErppCounterProfile",
                                "Counters::FeatureIdList",
                                "UnitsInfo",
                                "FeatureUnsupportedFapRevMap",
                                "ZodoCounterFeatureInfo",
                                "GroupSizeFeatureInfo",
                                "AradFlowTrendInfo",
                                "AradDropCounterInfo"};

  // Holds strings and not pointers, because each name is put together here and has to last until
  // the lookups below.
  std::vector<Kiro::String> names;
  for (const char* family : families)
    names.push_back(Kiro::concat("Hardware::Zodo::", family, "CrpsCounters"));
  for (const char* name : nested) names.push_back(Kiro::concat("Hardware::Zodo::CrpsCounters::", name));
  for (const char* name : indexes) names.push_back(Kiro::concat("Hardware::Zodo::", name));
  for (const char* name : others) names.push_back(Kiro::concat("Hardware::Zodo::", name));
  // Guards the table itself: a row lost from it would otherwise just make the test check less. A
  // new index type needs both a row and a new count.
  EXPECT_EQ(std::size(indexes), 19u);
  for (const Kiro::String& name : names) {
    // Gives null for an unknown name, so a gap can be reported with the name that is missing.
    const Kiro::Type* type = Kiro::Type::find(name);
    // Ends the test at the first missing name, since the next line uses the pointer. Names after
    // that one are then not checked, so there may be more to mend than the one reported.
    ASSERT_NE(type, nullptr) << name;
    // Being found is not enough: the type must also call itself by this name, so one that is
    // reachable under a second name does not pass.
    EXPECT_EQ(type->name(), name);
  }
}

// The numbers are fixed by the hardware and the names are read by parsers, so neither may shift
// when a profile is added. Each kind numbers its profiles separately.
TEST(CounterProfiles, GoByTheirHardwareNumbers) {
  EXPECT_EQ(stringValue(ErppCounterProfile(6)), "erppCounterProfileInvalid");
  EXPECT_EQ(ErppCounterProfileInstance("erppCounterProfileSkip"), ErppCounterProfile(7));
  // Not every number is a profile: 0 is none of this kind and is refused with an exception, while
  // 6 has a name of its own that says invalid.
  EXPECT_THROW(ErppCounterProfileInstance(0), Kiro::RangeException);
  EXPECT_EQ(IrppCounterProfileInstance("irppCounterProfileMplsLfib"), IrppCounterProfile(4));
  EXPECT_EQ(stringValue(EtppCounterProfileInstance(2)), "etppCounterProfileRoutedIntf");
  // Parsing takes the bare name, the same text that the lookup by name takes.
  EXPECT_EQ(Kiro::parse<IrppCounterProfile>("irppCounterProfilePerIntfProtocol"), IrppCounterProfile(5));
}

// Revisions 3 and up use it. The comparison is signed, so 0x7fffffff still counts as a late
// revision, while 0x80000000 and 0xffffffff are negative and fall below 3.
TEST(CounterUtils, TheEgressTrafficManagerCountsFromJerichoOn) {
  for (const auto& [major, uses] : {std::pair(0U, false),
                                    {1, false},
                                    {2, false},
                                    {3, true},
                                    {9, true},
                                    {0x7fffffff, true},
                                    {0x80000000, false},
                                    {0xffffffff, false}}) {
    // The revision is added to the message because all rows share this one line.
    EXPECT_EQ(useEgqTm(FapRevMajor(major)), uses) << major;
  }
}

}  // namespace
}  // namespace Hardware::Zodo
