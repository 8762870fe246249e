#include "brontel/regmodel/BrontelMetaInfo.h"
#include "brontel/regmodel/Definition.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace Hardware {
namespace {

using Lookup = bool (*)(U32, U8, U32&, U8&, U8&, U16, U32, U16);

struct Request {
  Lookup lookup;
  U32 chipType;
  U8 variant;
  U16 identifier;
  U32 tableEntry = 0;
  U16 arrayIndex = 0;
};

// Address, block and access type.
using Answer = std::optional<std::tuple<U32, int, int>>;

Answer ask(const Request& r) {
  U32 address = 0xdead;
  U8 acctype = 99, dstblk = 99;
  if (r.lookup(r.chipType, r.variant, address, acctype, dstblk, r.identifier, r.tableEntry, r.arrayIndex)) {
    return {{address, dstblk, acctype}};
  }
  EXPECT_EQ(std::tuple(address, dstblk, acctype), std::tuple(0xdeadu, 99, 99));
  return {};
}

template <class Class>
constexpr Lookup of = &Class::getSchanAddress;

TEST(Address, OfEachFamily) {
  const std::pair<Request, Answer> cases[] = {
      {{of<EgqDcm5>, 4, 0, 1, 511}, {{0x2601ff, 47, 0}}},
      {{of<EgqDcm0>, 3, 0, 0, 1}, {{0x350001, 2, 0}}},
      {{of<ErppFwdActProfileTable>, 10, 0, 1, 7}, {{0x2fb0007, 10, 6}}},
      {{of<FwdActProfileTable>, 9, 0, 1, 511}, {{0x20e01ff, 9, 28}}},
      {{of<FwdActProfileTable>, 13, 0, 0}, {{0x20e0000, 9, 8}}},
      {{of<FwdActProfileTable>, 16, 0, 0, 5}, {{0x20f0005, 18, 2}}},
      {{of<SnifActionTable>, 9, 0, 1, 31, 2}, {{0xe20000 + 95, 8, 22}}},
      {{of<SnifActionTable>, 13, 0, 0, 31, 2}, {{0x66980 + 95, 1, 22}}},
      {{of<SnifSysHeaderInfoTable>, 9, 1, 1, 127}, {{0x3007f, 10, 2}}},
      {{of<SnifSysHeaderInfoTable>, 13, 0, 0}, {{0x30000, 4, 18}}},
      {{of<SnifSysHeaderInfoTable>, 13, 1, 0}, {{0x30000, 9, 28}}},
      {{of<SnoopActProbabilityTable>, 15, 0, 0, 31}, {{0x207001f, 18, 2}}},
      {{of<IpTunnelQosMapTable>, 12, 0, 1, 63}, {{0x11003f, 10, 10}}},
      {{of<CdmibMem>, 12, 0, 11, 127}, {{127, 117, 0}}},
      {{of<ippESigData>, 9, 0, 1, 5}, {{0xb900005, 9, 30}}},
      {{of<ippFSigData>, 12, 0, 1}, {{0xf000000, 10, 0}}},

      {{of<MibGR1023>, 6, 0, 64}, {{0x1507, 81, 0}}},
      {{of<MibGTUC>, 7, 255, 116}, {{0x3a07, 94, 0}}},
      {{of<MibR1023>, 2, 0, 12}, {{0x40b, 24, 0}}},
      {{of<MibR1023>, 13, 0, 127}, {{0x403, 94, 0}}},
      {{of<MibT9216>, 4, 0, 141}, {{0x4903, 100, 0}}},
      {{of<MibT9216>, 8, 0, 141}, {{0x4903, 107, 0}}},
      {{of<MibTBYT>, 2, 0, 5}, {{0x8104, 24, 0}}},
      {{of<MibTBYT>, 4, 0, 5}, {{0x6f00, 69, 0}}},
      {{of<MibRPFCOFF7>, 4, 1, 12}, {{0x2a03, 70, 0}}},
      {{of<MibTPFC5>, 6, 2, 120}, {{0x6703, 96, 0}}},
      {{of<CntMaxSize>, 13, 0, 35}, {{0x20103, 71, 0}}},

      {{of<MibCounterCtrl>, 9, 0, 5}, {{0x8012101, 67, 0}}},
      {{of<MibCounterCtrl>, 12, 0, 95}, {{0x8012103, 117, 0}}},
      {{of<MibCounterCtrl>, 16, 0, 6}, {{0xc012102, 68, 0}}},
      {{of<MibCounterMode>, 11, 0, 23}, {{0xa010a00, 117, 0}}},
      {{of<MibCounterMode>, 15, 0, 1}, {{0xe010b00, 68, 0}}},
      {{of<XgxsCounterMode>, 13, 0, 23}, {{0x2021100, 94, 0}}},
      {{of<CduIndiscardPort0>, 9, 1, 9, 0, 15}, {{0x387, 7, 26}}},
      {{of<CduIndiscardPort1>, 16, 1, 1}, {{0x339, 31, 16}}},
      {{of<CduIndiscardPriorityPort0>, 9, 0, 0}, {{0x165, 3, 6}}},
      {{of<IndiscardPort>, 4, 0, 0, 0, 23}, {{0x9c2, 104, 0}}},
      {{of<IndiscardPort>, 7, 1, 1, 0, 51}, {{0x8c1, 99, 0}}},
      {{of<IndiscardPriorityPort>, 8, 1, 1}, {{0x23f, 113, 0}}},
      {{of<NbiNumThrownBurstsRxPort>, 2, 3, 0, 0, 6}, {{0x1cc, 26, 0}}},
      {{of<NbiNumThrownBurstsRxHrf>, 3, 1, 0}, {{0x22f, 26, 0}}},

      {{of<MibR1023>, 258, 0, 1}, {}},
      {{of<MibRALN>, 13, 0, 32}, {}},
      {{of<MibRPFC0>, 2, 1, 0, 1, 1}, {}},
      {{of<ErppFwdActProfileTable>, 13, 0, 0}, {}},
      {{of<SnifSysHeaderInfoTable>, 9, 2, 0}, {}},
      {{of<CduIndiscardPort0>, 13, 0, 0}, {}},
  };
  for (const auto& each : cases) EXPECT_EQ(ask(each.first), each.second) << "case " << &each - cases;
}

template <class Class>
Answer plain(U32 chipType, U16 identifier, U32 tableEntry = 0, U16 arrayIndex = 0) {
  RegModel::Target target{};
  if (!Class::definition.plainCoreTarget(chipType, identifier, tableEntry, arrayIndex, target)) return {};
  return {{target.address, target.dstblk, target.acctype}};
}

// The inline look-up of a fill answers as getSchanAddress does, and leaves every other case to it.
TEST(Address, ThePlainLookUpOfAMemoryAgreesOrDeclines) {
  const std::pair<Answer, Answer> cases[] = {
      {plain<FwdActProfileTable>(9, 1, 511), {{0x20e01ff, 9, 28}}},
      {plain<FwdActProfileTable>(13, 0), {{0x20e0000, 9, 8}}},
      {plain<EgqDcm5>(4, 1, 511), {{0x2601ff, 47, 0}}},
      {plain<SnifActionTable>(9, 1, 31, 2), {{0xe20000 + 95, 8, 22}}},
      {plain<SnifSysHeaderInfoTable>(13, 0), {{0x30000, 4, 18}}},

      {plain<EgqDcm0>(6, 0, 512), {}},
      {plain<EgqDcm0>(6, 0, 0, 1), {}},
      {plain<SnifActionTable>(9, 1, 0, 3), {}},
      {plain<EgqDcm0>(6, 1), {}},
      {plain<ErppFwdActProfileTable>(13, 0), {}},
      {plain<FwdActProfileTable>(258, 0), {}},
      {plain<MibR1023>(2, 12), {}},
  };
  for (const auto& each : cases) EXPECT_EQ(each.first, each.second) << "case " << &each - cases;
}

// Each request is also wrong in whatever its form tests later.
TEST(Address, EachFormRefusesInItsOwnOrderAndWords) {
  const std::pair<Request, const char*> cases[] = {
      {{of<EgqDcm0>, 6, 0, 1, 512, 1}, "tableEntry < 512"},
      {{of<EgqDcm0>, 6, 0, 1, 0, 1}, "arrayIndex == 0"},
      {{of<SnifActionTable>, 9, 0, 2, 0, 3}, "arrayIndex < 3"},
      {{of<EgqDcm0>, 6, 0, 1}, "identifier <= 0"},
      {{of<CdmibMem>, 9, 0, 12}, "identifier <= 11"},

      {{of<MibR64>, 2, 0, 0xffff, 1, 1}, "tableEntry == 0"},
      {{of<MibR64>, 2, 0, 33, 0, 1}, "foundCount > 0"},
      {{of<MibRPFC0>, 6, 0, 18}, "foundCount > 0"},
      {{of<MibR64>, 2, 0, 1, 0, 1}, "arrayIndex == 0"},

      {{of<IndiscardPort>, 7, 1, 2, 1, 52}, "tableEntry == 0"},
      {{of<IndiscardPort>, 7, 1, 2, 0, 52}, "arrayIndex < 52"},
      {{of<MibCounterMode>, 15, 0, 2, 0, 1}, "arrayIndex < 1"},
      {{of<MibCounterMode>, 15, 0, 2}, "identifier < 2"},

      {{of<MibCounterCtrl>, 12, 0, 624, 0, 1}, "arrayIndex == 0"},
      {{of<MibCounterCtrl>, 15, 0, 624}, "identifier < 624"},
      {{of<MibCounterCtrl>, 16, 0, 1280}, "identifier < 1280"},
      {{of<MibCounterCtrl>, 12, 0, 96}, "false && \"Identifier out of range\""},
  };
  for (const auto& [request, text] : cases) EXPECT_ASSERTS(ask(request), text);
}

TEST(Address, OnlyAMissIsTracedAndInTheNameOfTheStaticForm) {
  Testing::TraceCapture traces("*");
  U32 address;
  U8 acctype, dstblk;
  EXPECT_TRUE(
      erppSigData(ChipType(9), nullptr, 0, false, 0).getSchanAddress(address, acctype, dstblk, 0, 0, 0));
  EXPECT_FALSE(
      erppSigData(ChipType(9), nullptr, 0, false, 1).getSchanAddress(address, acctype, dstblk, 0, 0, 0));

  ASSERT_EQ(traces.records().size(), 1u);
  const Kiro::TraceLine& line = traces.records()[0];
  EXPECT_EQ(line.text,
            "static bool Hardware::erppSigData::getSchanAddress(U32, U8, U32&, U8&, U8&, U16, U32, U16)"
            " chipType: 9 variant: 1 failed.");
  EXPECT_EQ(line.level, 0u);
  EXPECT_EQ(line.facility, "AsicUtilsZodoDebugSignalsMetaInfo");
  EXPECT_EQ(line.function, "getSchanAddress");
}

TEST(PortTables, PlaceEachKindOfPort) {
  struct Kind {
    int (*block)(int, unsigned);
    int (*index)(int, unsigned);
    int (*minBlock)(int);
  };
  const Kind xlp{socBlkXlpPortBlock, socBlkXlpPortBlockIndex, socBlkXlpMinBlock};
  const Kind clp{socBlkClpPortBlock, socBlkClpPortBlockIndex, socBlkClpMinBlock};
  const Kind gport{socBlkGportPortBlock, socBlkGportPortBlockIndex, socBlkGportMinBlock};
  const Kind clport{socBlkClportPortBlock, socBlkClportPortBlockIndex, socBlkClportMinBlock};
  const struct {
    const Kind& kind;
    int chipType, ports, minBlock;
    int port, block, index;
  } cases[] = {
      {xlp, 3, 8, 27, 32, 28, 3},      {xlp, 4, 48, 74, 41, 77, 1},    {xlp, 5, 48, 74, 38, -1, -1},
      {xlp, 6, 32, 71, 17, 71, 0},     {xlp, 8, 24, 81, 81, 92, 3},    {clp, 2, 24, 24, 12, 24, 11},
      {clp, 5, 24, 68, 24, 73, 3},     {clp, 7, 16, 67, 17, -1, -1},   {clp, 8, 48, 75, 85, 96, 0},
      {gport, 6, 96, 72, 116, 94, 7},  {gport, 7, 96, 72, 65, -1, -1}, {clport, 13, 96, 1136, 127, 1504, 3},
      {xlp, -1, 0, -1, 13, -1, -1},    {clp, 9, 0, -1, 1, -1, -1},     {gport, 5, 0, -1, 17, -1, -1},
      {clport, 14, 0, -1, 32, -1, -1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    int ports = 0;
    for (U32 port = 0; port < 300; ++port) ports += each.kind.block(each.chipType, port) >= 0;
    EXPECT_EQ(ports, each.ports);
    EXPECT_EQ(each.kind.minBlock(each.chipType), each.minBlock);
    EXPECT_EQ(each.kind.block(each.chipType, each.port), each.block);
    EXPECT_EQ(each.kind.index(each.chipType, each.port), each.index);
  }
}

}  // namespace
}  // namespace Hardware
