/*
 * Checks how enumerations and constant holders appear through the type registry, where callers
 * know them by name and member index only. The enumerations must convert from the names they list,
 * and the holders must be constructible and readable but not writable. Two tests go below the
 * registry and call genericIfAttributeOp directly, with results prefilled so that it shows how
 * many bytes were written. The last one covers index calculations.
 */
#include "brontel/constants/BrontelEedbConstants.h"
#include "brontel/constants/Jericho2TableConstants.h"
#include "brontel/constants/Jericho2Traps.h"
#include "brontel/constants/Jericho2VttConstants.h"
#include "platform/kiro/Type.h"
#include "support/Expect.h"

namespace {

using namespace Hardware::Zodo;
using Kiro::Type;

TEST(Enumerations, AreRegisteredInTheirScopesAndConvertEveryLiteral) {
  for (const char* name :
       {"Hardware::Zodo::Jericho2Traps", "Hardware::Zodo::Jericho2IngressStrengths",
        "Hardware::Zodo::Jericho2EgressStrengths", "Hardware::Zodo::Jericho2EncodedDestinations",
        "Hardware::Zodo::Jericho2EgressActionProfiles", "Hardware::Zodo::InPortProfile",
        "Hardware::Zodo::Jericho2LifProfiles", "Jericho2SharedTableGroupId", "Jericho2SharedTablePriority",
        "FwdLayerAdditionalInfoValue", "SystemHeaderPphConstants", "Jericho2EsemCmds",
        "Jericho2EsemDefaultResults", "Jericho2Ipv4TunnelType", "Jericho2IngressPortTermProfile",
        "AhsUdpSessions", "Jericho2LayerType"}) {
    const Type& type = Type::named(name);
    EXPECT_FALSE(type.literals().empty()) << name;
    for (const Kiro::EnumLiteral& literal : type.literals()) {
      // Constructing from the name has to give the listed number, also where several names share
      // one.
      EXPECT_EQ(type.construct({Kiro::String(literal.name)}).as<U32>(), literal.value) << literal.name;
    }
  }
}

TEST(Enumerations, ASharedNumberPrintsAsItsFirstNameAndAGapIsRefused) {
  // "reserved10" and "flpLookupMiss" have the same number, so a value made from the one prints as
  // the other.
  EXPECT_EQ(stringValue(Jericho2TrapsInstance("reserved10")), "flpLookupMiss");
  EXPECT_EQ(Kiro::parse<Jericho2Traps>("lldp_trap_code"), lldp_trap_code);
  // No literal has the number 11, and it is refused although it lies next to one in use.
  EXPECT_THROW(Jericho2TrapsInstance(11), Kiro::RangeException);
  // The low 13 bits hold the trap in bits 0 to 8 and its strength from bit 9 up; the mask removes
  // what the destination adds above them.
  EXPECT_EQ(mactDropTrapDest & 0x1fff, mactDropStrength << 9 | mactDrop);
}

TEST(Holders, AreRegisteredInTheirScopesAndCannotBeSet) {
  for (const char* name :
       {"Hardware::Zodo::FecConstants", "Hardware::Zodo::EedbConstants", "Hardware::Zodo::EeiConstants",
        "Hardware::Zodo::TapAggDropVoqInfo", "Hardware::Zodo::BridgingTopologyConstants",
        "Hardware::Zodo::JerichoOcbParams", "Hardware::Zodo::JerichoDbuffParams",
        "Hardware::Zodo::Jericho2VttConstants", "Hardware::Zodo::MacsecConstants",
        "Jericho2SharedTableOwnership", "Jericho2FwdContext", "AdditionalHeadersMapConstants"}) {
    const Type& type = Type::named(name);
    const Kiro::String& first = type.members().at(0).name();
    const Kiro::Any holder = type.construct();
    const Kiro::Any value = Kiro::get(holder, first);
    // The value written back is the one just read, so the exception cannot be due to a wrong type
    // or number.
    EXPECT_THROW(Kiro::set(holder, first, {value}), Kiro::ReflectionException) << name;
  }
  EXPECT_EQ(Kiro::parse<Jericho2FwdContext>(valueToStrep(Jericho2FwdContext())), Jericho2FwdContext());
  EXPECT_EQ(Kiro::concat('[', Jericho2SharedTableOwnership(), ']'), "[]");
}

TEST(Holders, AnswerTheGenericOperationWithoutAnAttributeAsEqual) {
  const struct {
    U32 operation;
    int outcome;
    // 0xaa is what the result held before the call, so the last case shows that a refused read
    // writes nothing.
    U8 written;
  } cases[] = {{Kiro::genericEqual, 0, 1}, {Kiro::genericIdentical, 0, 1}, {Kiro::genericRead, 1, 0xaa}};
  for (const auto& [operation, outcome, written] : cases) {
    U8 result = 0xaa;
    EXPECT_EQ(Jericho2FwdContext::genericIfAttributeOp(&result, nullptr, nullptr, operation), outcome)
        << operation;
    EXPECT_EQ(result, written) << operation;
  }
}

TEST(Holders, FunctionsKeepTheirPlacesAmongTheConstants) {
  const Type& type = Type::named("Hardware::Zodo::EedbConstants");
  FapRevision revision = FapRevision::fapRevQumranAx();
  FapType family = fapTypeArad_;
  // The pattern shows the width of each result: a value ending in aa03 had one byte written,
  // 0xaaaaaaaa00000800 had four, holding 2048, and plain 20 had all eight. This relies on a
  // little-endian machine.
  constexpr U64 untouched = 0xaaaaaaaaaaaaaaaa;
  const struct {
    U32 index;
    U32 operation;
    void* argument;
    int outcome;
    U64 written;
  } cases[] = {
      {31, Kiro::genericRead, nullptr, 0, 0xaaaaaaaaaaaaaa03},
      {32, Kiro::genericCall, &revision, 0, 0xaaaaaaaaaaaaaa00},
      {32, Kiro::genericRead, &revision, 1, untouched},
      {33, Kiro::genericCall, &revision, 0, 0xaaaaaaaaaaaaaa03},
      {34, Kiro::genericRead, nullptr, 0, 20},
      {35, Kiro::genericCall, &family, 0, 0xaaaaaaaa00000800},
      {44, Kiro::genericRead, nullptr, 2, untouched},
  };
  for (const auto& [index, operation, argument, outcome, written] : cases) {
    // A copy of a real member with its index replaced, as the cases vary nothing else about the
    // attribute.
    Kiro::Member attribute = type.members().front();
    attribute.index = index;
    U64 result = untouched;
    EXPECT_EQ(EedbConstants::genericIfAttributeOp(&result, nullptr, &attribute, operation, &argument),
              outcome)
        << index;
    EXPECT_EQ(result, written) << index;
  }
}

TEST(Vtt, TheProfileIndexSwapsTheSecondAndThirdRoutingFlags) {
  const Type& type = Type::named("Hardware::Zodo::Jericho2VttConstants");
  // The flags are raised one at a time. Flag 1 gives 4 and flag 2 gives 2; the others give the bit
  // at their own position.
  const U32 bitOfFlag[] = {1, 4, 2, 8, 16, 32, 64};
  for (U32 flag = 0; flag < std::size(bitOfFlag); ++flag) {
    const Trimo::RoutingState routing{flag == 0, flag == 1, flag == 2, flag == 3, flag == 4};
    EXPECT_EQ(type.call("vsiProfileIndex", {routing, flag == 5, flag == 6}).as<U32>(), bitOfFlag[flag]);
  }
  // The offset 5 becomes 15 while the top bit stays as it was.
  EXPECT_EQ(Jericho2VttConstants::wellKnownLifOffsetToHwIndex(0x80000005), 0x8000000fu);
}

}  // namespace
