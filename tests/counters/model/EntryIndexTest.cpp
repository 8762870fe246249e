/*
 * Tests the index types that pack a counter's fields, such as port, traffic class or VSI, into an
 * offset within a range of entries, and unpack them again. An entry's address is the base of its
 * range plus the offset, and for most types the base, the limit and the packing depend on the chip
 * revision given at construction. The tests take bases, limits and refusals first, then the text
 * form, then the packing and the decoding by revision. Types are reached both directly and by name
 * through Kiro's reflection.
 */
#include "ModelSupport.h"
#include "brontel/counters/CrpsEntryIndex.h"
#include "platform/kiro/Type.h"

namespace Hardware::Zodo::ModelTesting {
namespace {

template <class Index>
Index at(U32 major, U32 offset) {
  Index index{FapRevMajor(major)};
  index.offsetIs(offset);
  return index;
}

TEST(EntryIndex, EachTypeHasItsBaseItsLimitAndItsRefusal) {
  // The two queue types take their limits from the system's queue count: 100 queues with two
  // admission results each give offsets 0 to 199, and one maximum size each gives 0 to 99.
  const WithVoqs voqs(100);
  struct Case {
    const char* name;
    U32 major;  // 0 for a type without one
    // The address of offset 0 and the highest offset allowed. Ranges can adjoin: 21504 + 175 is
    // 21679, and EgressMtu starts at 21680.
    U32 base, last;
    const char* limit;
  };
  const Case cases[] = {
      {"IngressVoq", 0, 0, 199, "CrpsCounters::IngressQueueCounters::maxEntry"},
      {"IngressMaxQueueSize", 0, 0, 99, "CrpsCounters::IngressMaxQueueSizeCounters::maxEntry"},
      {"EgressTmMtu", 0, 3200, 15, "CrpsCounters::EgressTmMtuCounters::maxEntry"},
      {"IngressAcl", 9, 0, 24575, "Expr @CrpsEntryIndex:81"},
      {"Pdp", 1, 0, 12543, "Expr @CrpsEntryIndex:94"},
      {"Pdp", 5, 0, 12799, "Expr @CrpsEntryIndex:94"},
      {"Qos", 5, 0, 12287, "Expr @CrpsEntryIndex:108"},
      {"EgressTm", 5, 0, 4095, "Expr @CrpsEntryIndex:140"},
      {"EgressTm", 6, 0, 8191, "Expr @CrpsEntryIndex:140"},
      {"EgressQueue", 1, 0, 32255, "Expr @CrpsEntryIndex:197"},
      {"EgressAclMlag", 2, 21504, 175, "Expr @CrpsEntryIndex:221"},
      {"EgressMtu", 1, 21680, 1, "Expr @CrpsEntryIndex:234"},
      {"EgressAclAggregate", 3, 89, 0, "Expr @CrpsEntryIndex:245"},
      {"EgressMcastRoutedTtl1", 4, 90, 0, "Expr @CrpsEntryIndex:256"},
      {"EgressAclPerRule", 7, 383, 15999, "Expr @CrpsEntryIndex:269"},
      {"EgressEcnCounter", 3, 4096, 8191, "Expr @CrpsEntryIndex:288"},
      {"VsiCounters", 1, 0, 12287, "Expr @CrpsEntryIndex:346"},
      {"EgressVsiCounters", 3, 0, 16383, "Expr @CrpsEntryIndex:363"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Kiro::Type& type = Kiro::Type::named(Kiro::concat("Hardware::Zodo::", c.name, "CrpsIndex"));
    const Kiro::Any index = c.major ? type.construct({c.major}) : type.construct();
    EXPECT_EQ(Kiro::get(index, "entryAddr").as<U32>(), c.base);
    // Setting the address must store it less the base, which the next line reads back as the
    // offset; one more than that is then refused.
    Kiro::set(index, "entryAddr", {c.base + c.last});
    EXPECT_EQ(Kiro::get(index, "offset").as<U32>(), c.last);
    EXPECT_THROWS(Kiro::set(index, "offset", {c.last + 1}), Kiro::RangeException,
                  Kiro::concat(c.name, "CrpsIndex::offset < 0 or > ", c.limit, " not allowed"));
  }
  // With base 100, address 99 would need a negative offset, so it stops at an assertion and not at
  // the range check.
  CrpsIndex generic(100, 5);
  EXPECT_ASSERTS(generic.entryAddrIs(99), "entryAddr >= base()");
}

TEST(EntryIndex, ARefusedOffsetStaysAndAnEmptyRangeRefusesNone) {
  EgressTmCrpsIndex index(majorJericho_);
  // A pair takes 16 offsets, so pair 256 gives 4096, one past the end. The offset is stored before
  // it is checked, and so it is still there after the throw.
  EXPECT_THROW(index.qPairIs(256), Kiro::RangeException);
  EXPECT_EQ(index.offset(), 4096u);
  EXPECT_NO_THROW(index.admissionResultIs(Traits::enq));
  // For this revision the type has no entries and thus no limit to apply, so even the largest
  // offset is taken and can be decoded.
  EXPECT_EQ(at<EgressEcnCounterCrpsIndex>(1, 0xffffffff).fapPortId(), 255u);
}

TEST(EntryIndex, NeedsALimitToBeBuiltButABaseOnlyForItsAddress) {
  // The limit is looked up in the constructor, so a revision without one cannot give an object at
  // all.
  EXPECT_STOPS(VsiCountersCrpsIndex{majorUnknown_}, "Unsupported fapRevMajor ");
  EXPECT_ASSERTS(EgressTmCrpsIndex{majorArad_}, "false && \"Unsupported fapRevMajor\"");
  // Revision 3 has a limit for this type but no base, so building it and setting the offset work
  // and only asking for the address stops.
  const auto queue = at<EgressQueueCrpsIndex>(3, 5);
  EXPECT_STOPS(queue.entryAddr(), "Unknown Egress CRPS Entry Range egressCountQueue");
}

TEST(EntryIndex, TextHoldsEveryFieldAndIsCheckedWhenParsed) {
  // Equal values must have equal hashes too, or a parsed index would not be found in a hashed
  // container.
  const auto expectText = []<class Index>(const Index& index, const char* text) {
    EXPECT_EQ(Kiro::textForm(index), text);
    const Index parsed = Kiro::parse<Index>(text);
    EXPECT_EQ(parsed, index);
    EXPECT_EQ(parsed.hash(), index.hash());
  };
  auto ip = at<IpCountersCrpsIndex>(3, 7);
  ip.coreIdIs(1);
  // The core is part of the value: the same revision and offset on another core is a different
  // index.
  EXPECT_NE(ip, at<IpCountersCrpsIndex>(3, 7));
  EXPECT_NE(at<EgressMtuCrpsIndex>(1, 0), at<EgressMtuCrpsIndex>(1, 1));
  expectText(ip,
             "Value('Hardware::Zodo::IpCountersCrpsIndex', ** {'fapRevMajor': majorJericho, 'offset': 7, "
             "'coreId': 1})");
  expectText(at<EgressMtuCrpsIndex>(1, 1),
             "Value('Hardware::Zodo::EgressMtuCrpsIndex', ** {'fapRevMajor': majorArad, 'offset': 1})");
  // The general form keeps the base in place of the revision, here 128 for revision 3.
  expectText(at<EgressAclPerRuleCrpsIndex>(3, 5).asCrpsIndex(),
             "Value('Hardware::Zodo::CrpsIndex', ** {'base': 128, 'offset': 5})");
  expectText(EgressTmMtuCrpsIndex(), "0");
  expectText(EgressCrpsIndex(), "");
  // Parsing applies the same limit as the setter; the last offset of this type is 15.
  EXPECT_THROWS(Kiro::parse<EgressTmMtuCrpsIndex>("16"), Kiro::RangeException,
                "EgressTmMtuCrpsIndex::offset");
  // Offset 1 was accepted for Arad above, so the check must use the revision that stands in the
  // text.
  EXPECT_THROWS(
      Kiro::parse<EgressMtuCrpsIndex>(
          "Value('Hardware::Zodo::EgressMtuCrpsIndex', ** {'fapRevMajor': majorJericho, 'offset': 1})"),
      Kiro::RangeException, "Expr @CrpsEntryIndex:234");
}

TEST(EntryIndex, EveryTypeParsesBackFromItsTextAtEachOffset) {
  const WithVoqs voqs(100);
  const auto roundTrips = []<class Index>(Index index) {
    for (const U32 offset : {0U, 1U}) {
      index.offsetIs(offset);
      const Kiro::String text = Kiro::textForm(index);
      EXPECT_EQ(Kiro::parse<Index>(text), index) << text;
    }
  };
  roundTrips(IngressVoqCrpsIndex());
  roundTrips(IngressMaxQueueSizeCrpsIndex());
  roundTrips(EgressTmMtuCrpsIndex());
  roundTrips(CrpsIndex(7, 0));
  roundTrips(IngressAclCrpsIndex(majorArad_));
  roundTrips(PdpCrpsIndex(majorArad_));
  roundTrips(QosCrpsIndex(majorArad_));
  // This type cannot be built for Arad, so a later family stands in.
  roundTrips(EgressTmCrpsIndex(majorJericho2_));
  roundTrips(EgressQueueCrpsIndex(majorArad_));
  roundTrips(EgressAclMlagCrpsIndex(majorArad_));
  roundTrips(EgressMtuCrpsIndex(majorArad_));
  // Offset 1 must be in range for the round trip. On revision 3 the last offset of this type is 0,
  // so Arad is used.
  roundTrips(EgressAclAggregateCrpsIndex(majorArad_));
  roundTrips(EgressMcastRoutedTtl1CrpsIndex(majorArad_));
  roundTrips(EgressAclPerRuleCrpsIndex(majorArad_));
  roundTrips(EgressEcnCounterCrpsIndex(majorArad_));
  roundTrips(IpCountersCrpsIndex(majorArad_));
  roundTrips(VsiCountersCrpsIndex(majorArad_));
  roundTrips(EgressVsiCountersCrpsIndex(majorArad_));
  EXPECT_EQ(Kiro::parse<EgressCrpsIndex>(""), EgressCrpsIndex());
}

TEST(EntryIndex, FieldsPackIntoTheOffsetAndComeOutAgain) {
  struct Case {
    Kiro::Any index;
    std::vector<std::pair<const char*, Kiro::Any>> fields;
    U32 offset;
  };
  const Counters::TrafficClass two(2);
  // Queue 5 with result 1 gives 5 * 2 + 1 = 11. On Arad, port 135, class 2, precedence 3 and
  // result 1 give 135 * 128 + 2 * 16 + 3 * 4 + 1 = 0x43ad. VSI 4095 with type bits 2 gives 2 *
  // 4096 + 4095 = 0x2fff.
  const Case cases[] = {
      {IngressVoqCrpsIndex(), {{"admissionResult", 1}, {"voqId", 5}}, 11},
      {EgressQueueCrpsIndex(majorArad_),
       {{"fapPortId", 135}, {"tc", two}, {"dropPrecedence", 3}, {"admissionResult", 1}},
       0x43ad},
      {EgressEcnCounterCrpsIndex(majorJericho_),
       {{"fapPortId", 65}, {"tc", two}, {"dropPrecedence", 2}, {"destinationClass", 1}},
       0x1055},
      {EgressTmCrpsIndex(majorQumranAx_),
       {{"qPair", 3}, {"tcLsb", two}, {"destinationClass", 1}, {"admissionResult", 1}},
       0x3b},
      {EgressTmCrpsIndex(majorJericho2c_),
       {{"qPair", 3}, {"tcLsb", two}, {"destinationClass", 1}, {"admissionResult", 1}},
       0x101d},
      {VsiCountersCrpsIndex(majorJericho_), {{"ipTypeBits", 2}, {"vsiBits", 4095}}, 0x2fff},
      {IpCountersCrpsIndex(majorJericho_), {{"inPpPort", 255}}, 0x1fe0},
      {EgressAclMlagCrpsIndex(majorAradPlus_), {{"acePtrIndex", 3}}, 7},
      {EgressAclMlagCrpsIndex(majorJericho_), {{"acePtrIndex", 87}}, 87},
      {EgressMcastRoutedTtl1CrpsIndex(majorArad_), {{"acePtrIndex", 0}}, 1},
      {EgressAclPerRuleCrpsIndex(majorArad_), {{"acePtrIndex", 130}, {"bitmapIndex", 2}}, 4},
      {EgressAclPerRuleCrpsIndex(majorJericho2_), {{"acePtrIndex", 16382}, {"bitmapIndex", 15999}}, 15999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    // All fields are set before any is read, so a setter that spills into a neighbour's bits shows
    // up in the offset or in the reads below.
    for (const auto& [name, value] : c.fields) Kiro::set(c.index, name, {value});
    EXPECT_EQ(Kiro::get(c.index, "offset").as<U32>(), c.offset);
    for (const auto& [name, value] : c.fields) {
      const Kiro::Any read = Kiro::get(c.index, name);
      // Plain numbers compare as integers. What is left is the traffic class, which is 2 wherever
      // the table has one.
      if (read.common().kind == Kiro::CommonForm::integer) {
        EXPECT_EQ(read.as<U32>(), value.as<U32>()) << name;
      } else {
        EXPECT_EQ(read.as<Counters::TrafficClass>(), two);
      }
    }
  }
  // On this revision the lowest address bit is kept as 0x1000 of the offset. Without it 0x1d
  // remains, and 0x1d * 2 + 1 is 0x3b, the offset that the same fields give on Qumran AX.
  EXPECT_EQ(at<EgressTmCrpsIndex>(6, 0x101d).storageAddr(), 0x3bu);

  auto queue = at<EgressQueueCrpsIndex>(1, 0x7f);
  // Only the low two bits of the value count: 0xfd gives 1, which turns bits 2 and 3 of 0x7f from
  // 11 to 01 and leaves the others, so 0x77.
  queue.dropPrecedenceIs(0xfd);
  EXPECT_EQ(queue.offset(), 0x77u);
}

TEST(EntryIndex, AnAclEntryPointerMustBeOneOfItsKind) {
  EgressAclMlagCrpsIndex arad(majorArad_), jericho2(majorJericho2_);
  EXPECT_STOPS(arad.acePtrIndexIs(32), "maxGSysportsPerArad()");
  EXPECT_STOPS(jericho2.acePtrIndexIs(112), "maxGSysportsPerJericho2()");
  // 100 passes as a pointer, unlike 112, but the offset it leads to is beyond the range, so the
  // refusal is an exception and not a stop.
  EXPECT_THROW(jericho2.acePtrIndexIs(100), Kiro::RangeException);
  EgressAclPerRuleCrpsIndex rule(majorJericho_);
  // Pointers of this kind start at 128 on Jericho, so 127 has no offset.
  EXPECT_ASSERTS(rule.acePtrIndexIs(127), "acePtrIndex >= aclPerRuleStart");
}

TEST(EntryIndex, PortsVsisAndProtocolsAreDecodedByRevision) {
  // The revision, the offset and the core give the port and the protocol.
  for (const auto& [major, offset, core, port, type] : {std::tuple(3, 0x860, 1, 67u, 1u),
                                                        {3, 0x860, 0, 3, 3},
                                                        {1, 0x1060, 0, 3, 2},
                                                        {6, 2, 0, 256, 3},
                                                        {6, 4, 1, 0, 2}}) {
    auto index = at<IpCountersCrpsIndex>(major, offset);
    // The core has to be set before decoding: offset 0x860 is port 67 on core 1 but port 3 on core
    // 0, with another protocol.
    index.coreIdIs(U8(core));
    EXPECT_EQ(std::pair(index.fapPortId(), U32(index.ipType())), std::pair(port, type)) << offset;
  }
  // Revisions 4 and 5 keep the VSI in the low 12 bits, so 0x1005 is VSI 5. Revision 6 puts three
  // entries of a VSI side by side, so 7 = 2 * 3 + 1 is VSI 2.
  for (const auto& [major, offset, vsi, type] :
       {std::tuple(4, 0x1005, 5, 3u), {5, 0x2005, 5, 2}, {6, 7, 2, 2}}) {
    const auto index = at<VsiCountersCrpsIndex>(major, offset);
    EXPECT_EQ(std::pair(int(index.vsi()), U32(index.ipType())), std::pair(vsi, type)) << offset;
  }
  EXPECT_EQ(at<EgressVsiCountersCrpsIndex>(6, 12287).vsi(), 4095);
  // These indexes can be built, but their revisions have no decoding for the field asked for, so
  // the getter asserts.
  EXPECT_ASSERTS(at<IpCountersCrpsIndex>(7, 0).ipType(), "false");
  EXPECT_ASSERTS(at<VsiCountersCrpsIndex>(2, 0).vsi(), "false");
  EXPECT_ASSERTS(at<EgressVsiCountersCrpsIndex>(3, 0).ipType(), "false");
}

}  // namespace
}  // namespace Hardware::Zodo::ModelTesting
