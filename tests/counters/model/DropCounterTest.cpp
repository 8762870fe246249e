/*
 * Checks two counter tables, one of drops and one of flow trends, by looking up ids and names in
 * both directions, and then the text that names a chip. The drop table is built on a status object
 * and takes chip names from it. Where the status has no name to give, the text is made of the kind
 * of id and its number.
 */
#include "brontel/counters/AradDropCounterInfo.h"
#include "support/Expect.h"

namespace Hardware::Zodo {
namespace {

using Trimo::Counters::ChipType;
using Trimo::Counters::CounterId;
using Trimo::Counters::DropCounterInfo;

TEST(DropCounters, AreDescribedByPositionUnderNamesOfTheirOwn) {
  const auto drops = aradDropCounterInfoFactory(statusFactory());
  // An id is a position, so 62 names mean the ids 0 to 61, and the rows below include both ends.
  EXPECT_EQ(drops->counterNameToIds(), 62u);
  for (const auto& [number, name, kind] : {std::tuple(0, "FirstEntry", 'A'),
                                           {31, "DclFifosTotalDrops", 'A'},
                                           {32, "dropVoqInPortNotVlanMember", 'P'},
                                           {59, "dropVoqInEtreeLeaf", 'P'},
                                           {61, "dropVoqInNoForwardingAction", 'A'}}) {
    const CounterId id(number);
    EXPECT_EQ(drops->counterInfo(id), DropCounterInfo(id, name, kind, 0));
    EXPECT_EQ(drops->counterNameToId(name), id);
    EXPECT_EQ(drops->counterIdToName(id), name);
  }
  const auto trends = aradFlowTrendInfoFactory();
  EXPECT_EQ(trends->counterIdToName(CounterId(1)), "PacketProcessorCounters");
  EXPECT_THAT(std::tuple(drops->queueInfo(0), trends->queueInfo(0), trends->queueInfo(4)),
              testing::FieldsAre(60, 300, 604800));
  EXPECT_TRUE(drops->initialized() && trends->initialized());
}

TEST(DropCounters, NameAChipAsTheStatusDoesOrElseByItsNumber) {
  const auto status = statusFactory();
  const auto drops = aradDropCounterInfoFactory(status);
  // The names are set after the table was built, so the table has to ask the status at each call.
  status->fapNameIs(FapId(3), "Jericho3/1");
  status->fapNameIs(FapId(4), "");
  status->feNameIs(FeId(4), "Fe1/0");
  // Id 4 is Fe1/0 as type 2 but FapId:4 as type 1, so the two numberings stay apart. Type 7 is
  // neither and gets no prefix and no range check.
  for (const auto& [type, id, name] : {std::tuple(1, 3, "Jericho3/1"),
                                       {1, 4, "FapId:4"},
                                       {1, 2048, "FapId:2048"},
                                       {2, 4, "Fe1/0"},
                                       {2, 3, "FeId:3"},
                                       {7, 70000, ":70000"}}) {
    EXPECT_EQ(drops->getChipName(ChipType(type), id), name);
  }
  // 65539 is 65536 + 3, so cut to 16 bits it would pass for chip 3 and give its name; 65540 below
  // would likewise pass for 4.
  EXPECT_THROWS(drops->getChipName(ChipType(1), 65539), Kiro::RangeException, "FapId::value < FapId::min");
  EXPECT_THROWS(drops->getChipName(ChipType(2), 2049), Kiro::RangeException, "FeId::value < FeId::min");
  EXPECT_THROWS(drops->getChipName(ChipType(2), 65540), Kiro::RangeException, "FeId::value < FeId::min");
}

}  // namespace
}  // namespace Hardware::Zodo
