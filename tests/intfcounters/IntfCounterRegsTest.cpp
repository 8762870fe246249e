/*
 * Checks the descriptions that tell an agent where each chip revision keeps its interface
 * counters. A factory builds a description whose collections hold port registers, gport registers,
 * memory rows and drop counters, with descriptors that give address, field offset and width. The
 * tests walk those collections as an agent would and compare counts, numbering and order with
 * fixed expectations. The later ones turn to ownership: a description deletes the descriptors of
 * the entries it still has, and stays alive while it calls out. Kiro::call reaches builders by
 * name to run them a second time.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "brontel/intfcounters/ZodoIntfCounterRegs.h"
#include "brontel/regmodel/CdmibMem.h"
#include "brontel/regmodel/StringObj.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace Hardware::Zodo {
namespace {

using AsicUtils::BcmAsicBase;
using Info = FapIntfCounterRegInfo;
using Kiro::String;
using testing::ElementsAre;

Kiro::Ptr<Info> describe(U32 major) { return fapIntfCounterRegInfoFactory(FapRevision(FapRevMajor(major))); }

// sizeof counts the terminating null, so 10 characters are cut and Hardware::CdmibMem gives
// CdmibMem.
String className(const BcmAsicBase& desc) {
  return Kiro::typeName(typeid(desc)).substr(sizeof "Hardware::" - 1);
}

// Finds counters as an agent would.
struct Reader {
  // Records where a counter is, as a tuple. The set drops repeats while counters counts each
  // recorded call, so the two agree only if no two counters share a place.
  void read(const BcmAsicBase& desc, U16 identifier, U32 row, U32 field) {
    U32 address;
    U8 acctype, dstblk;
    ASSERT_TRUE(desc.getSchanAddress(address, acctype, dstblk, identifier, row, 0));
    const U32 offset = desc.fieldOffset(field), bits = desc.fieldWidth(field);
    EXPECT_TRUE(bits == 1 || bits >= 15);
    // width() is in 32-bit words, and a field may end exactly at the last bit.
    EXPECT_LE(offset + bits, 32u * desc.width());
    places.insert({desc.isTable(), dstblk, acctype, address, offset});
    ++counters;
  }

  // A descriptor of the same class puts the counter in, and the description's own says where it is.
  void decode(const BcmAsicBase& desc, U32 field, const String& fieldName) {
    const auto entry = stringObj(className(desc), ChipType(desc.chipType()));
    entry->stringFieldIs(fieldName, 0x89abcdef);
    // The value needs all 32 bits, so a field that is narrower or in another place gives something
    // else.
    EXPECT_EQ(AsicUtils::BitRun(desc.fieldOffset(field), desc.fieldWidth(field)).read(entry->buf()),
              0x89abcdefu);
  }

  std::set<std::tuple<bool, U8, U8, U32, U32>> places;
  U32 counters = 0;
};

TEST(IntfCounters, EveryCounterOfEveryRevisionHasAPlaceOfItsOwn) {
  const struct {
    // The counters column covers those that have a descriptor. For major 5 that is 79 ports and
    // the 47 gports that have a register, 126 in all, though 79 gports are listed.
    U32 major, steppings, ports, gports, rows, counters, dropPlaces, width;
  } revisions[] = {
      {1, 1, 79, 0, 0, 79, 12, 160},  {2, 1, 79, 0, 0, 79, 12, 160},  {3, 2, 79, 0, 0, 79, 5, 160},
      {4, 1, 79, 0, 0, 79, 4, 162},   {5, 2, 79, 79, 0, 126, 4, 160}, {6, 4, 0, 0, 14, 74, 4, 216},
      {7, 1, 79, 0, 14, 152, 2, 216},
  };
  for (const auto& expected : revisions) {
    for (U8 stepping = 0; stepping < expected.steppings; ++stepping) {
      const auto info = fapIntfCounterRegInfoFactory({FapRevMajor(expected.major), stepping});
      SCOPED_TRACE(info->fapRevision().revString());
      EXPECT_EQ(std::tuple(info->descInfos(), info->gportDescInfos(), info->cdmibDescInfos()),
                std::tuple(expected.ports, expected.gports, expected.rows));
      EXPECT_EQ(info->maxTotalDescWidthPerIntf(0, 1), expected.width);

      Reader mac;
      const auto readAll = [&](const auto& entries, const char* prefix, U16 identifier) {
        for (const auto& [key, entry] : entries) {
          // A counter without a register still has an entry, for its number and name, but nothing
          // to read.
          if (!entry->desc()) continue;
          const bool isRow = entry->desc()->isTable();
          EXPECT_EQ(className(*entry->desc()), isRow ? String(prefix) : String(prefix + entry->name()));
          for (const auto& [number, counter] : entry->regInfoEntries()) {
            // Rows are keyed by the row number in the upper half, so row 2 has key 131072; a
            // register is keyed by its counter's number.
            EXPECT_EQ(key, isRow ? entry->row() << 16 : number);
            String fieldName = isRow ? counter->name() : String("count");
            for (char& letter : fieldName) letter = char(std::tolower(letter));
            mac.read(*entry->desc(), identifier, entry->row(), counter->fieldEnum());
            mac.decode(*entry->desc(), counter->fieldEnum(), fieldName);
          }
        }
      };
      readAll(info->descInfoEntries(), "Mib", expected.major == 7 ? 32 : 1);
      readAll(info->gportDescInfoEntries(), "MibG", 17);
      readAll(info->cdmibDescInfoEntries(), "CdmibMem", 0);
      EXPECT_EQ(mac.counters, expected.counters);
      EXPECT_EQ(mac.places.size(), expected.counters);

      // The two FIFOs of a CDU unit share their registers.
      Reader drops;
      for (const auto& [number, group] : info->nifInfoEntries()) {
        for (const auto& [variant, reg] : group->nifRegInfoEntries()) {
          EXPECT_EQ(reg->desc()->variant(), variant);
          EXPECT_EQ(reg->fieldEnums(), reg->desc()->fieldCount());
          for (const auto& [place, field] : reg->fieldEnumEntries()) drops.read(*reg->desc(), 0, 0, field);
        }
      }
      // Compares places and not counters: major 7 lists four registers with one field each, but
      // the FIFO pairs coincide, which leaves 2.
      EXPECT_EQ(drops.places.size(), expected.dropPlaces);
    }
  }
}

TEST(IntfCounters, MacCountersAreNumberedInTheOrderOfTheirNamesWithOrWithoutARegister) {
  const auto info = describe(7);
  std::map<String, U32> numbers, inRows;
  for (const auto& [key, entry] : info->descInfoEntries())
    numbers[entry->name()] = entry->regInfo(key)->counterEnum();
  for (const auto& [key, row] : info->cdmibDescInfoEntries()) {
    for (const auto& [number, counter] : row->regInfoEntries()) inRows[counter->name()] = number;
  }
  U32 next = 73;
  // The map sorts by name, so the first name must have 73, the next 74 and so on without gaps.
  for (const auto& [name, number] : numbers) EXPECT_EQ(number, next++) << name;
  EXPECT_EQ(inRows, numbers);

  // Number 83 is kept for a counter that has no register here, so the numbers after it do not
  // shift.
  EXPECT_FALSE(info->descInfo(83)->desc());
  EXPECT_EQ(info->cdmibDescInfo(2 << 16)->regInfo(112)->fieldEnum(), 166u);
  const auto rest = info->cdmibDescInfo(13 << 16);
  EXPECT_EQ(rest->name(), "CDMIB_MEM_ROW_13");
  EXPECT_EQ(rest->regInfos(), 5u);
  EXPECT_EQ(rest->regInfo(132)->fieldEnum(), 0u);
  EXPECT_EQ(describe(5)->gportDescInfo(112)->regInfo(112)->name(), "RUC");
  EXPECT_EQ(describe(5)->gportDescInfo(115)->regInfo(115)->fieldEnum(), 13u);
}

// Agents walk the entries in the order in which the builders add them.
TEST(IntfCounters, EachBuilderAddsItsCountersInItsOwnOrder) {
  const auto names = [](const auto& entries) {
    std::vector<String> names;
    for (const auto& [key, entry] : entries) names.push_back(entry->name());
    return names;
  };
  const auto info = describe(5);
  const std::vector<String> ports = names(info->descInfoEntries());
  EXPECT_THAT(std::vector(ports.begin() + 10, ports.begin() + 14),
              ElementsAre("R16383", "RUCA", "RMCA", "RBCA"));
  EXPECT_EQ(ports.back(), "RALN");

  const std::vector<String> gports = names(info->gportDescInfoEntries());
  EXPECT_THAT(std::vector(gports.begin() + 15, gports.begin() + 18), ElementsAre("RXUO", "RALN", "ROVR"));
  EXPECT_EQ(gports.at(47), "R16383");
  std::vector<bool> withRegister;
  for (const auto& [key, entry] : info->gportDescInfoEntries()) withRegister.push_back(entry->desc());
  // The first 47 entries have a register, and the partition check rules out another one behind
  // them.
  EXPECT_EQ(std::ranges::find(withRegister, false) - withRegister.begin(), 47);
  EXPECT_TRUE(std::ranges::is_partitioned(withRegister, std::identity()));

  const auto rows = describe(6);
  EXPECT_THAT(names(rows->cdmibDescInfo(3 << 16)->regInfoEntries()),
              ElementsAre("RFCS", "RERPKT", "RJBR", "RMTUE", "ROVR"));
}

TEST(IntfCounters, DropCountersAreGroupedByKind) {
  // Makes one line per register: the group's number, the register's name, then its field numbers.
  const auto list = [](U32 major) {
    const auto info = describe(major);
    std::vector<String> lines;
    for (const auto& [number, group] : info->nifInfoEntries()) {
      for (const auto& [variant, reg] : group->nifRegInfoEntries()) {
        lines.push_back(Kiro::concat(group->descEnum(), ' ', reg->name()));
        for (const auto& [place, field] : reg->fieldEnumEntries()) lines.back() += Kiro::concat(' ', field);
      }
    }
    return lines;
  };
  EXPECT_THAT(list(2), testing::IsSupersetOf(
                           {"72 NbiNumThrownBurstsRxPort2 80 84", "71 NbiNumThrownBurstsRxHrf1 75 77"}));
  EXPECT_THAT(list(3),
              ElementsAre("69 IndiscardPortVar0 176", "69 IndiscardPortVar1 176",
                          "70 IndiscardPriorityPortVar0 110", "70 IndiscardPriorityPortVar1 111 109"));
  EXPECT_EQ(list(6).size(), 8u);
  EXPECT_THAT(list(7),
              ElementsAre("15 CduIndiscardPortVar1Fifo0 175", "17 CduIndiscardPriorityPortVar1Fifo0 111",
                          "16 CduIndiscardPortVar1Fifo1 175", "18 CduIndiscardPriorityPortVar1Fifo1 111"));
}

TEST(IntfCounters, OtherRevisionsAreRefused) {
  EXPECT_STOPS(describe(0), "Failed(false) handleInitialized not implemented for Unknown");
  EXPECT_STOPS(describe(8), "not implemented for Jericho2cPlus");
  EXPECT_STOPS(describe(9), "not implemented for Qumran2a");
}

TEST(IntfCounters, WidthPadsAndAlignsEachDescriptorTheOwnersIncluded) {
  const auto info = describe(6);
  // With these arguments, 276 is 260 for the rows and 16 for the drop counters, as the trace below
  // shows; the agent's own descriptor then adds 20 and the null one nothing.
  EXPECT_EQ(info->maxTotalDescWidthPerIntf(1, 4), 276u);
  info->egqInfoIs("queue", 1, 2, new CdmibMem(chipTypeJericho2, nullptr, 0, false, 0), 3);
  info->egqInfoIs("none", 1, 3, nullptr, 3);

  Testing::TraceCapture traces("ZodoIntfCounterRegs");
  EXPECT_EQ(info->maxTotalDescWidthPerIntf(1, 4), 296u);
  EXPECT_THAT(traces.take(),
              ElementsAre(testing::EndsWith(" descInfoWidth: 0 gportDescInfoWidth: 0 cdmibDescInfoWidth: 260"
                                            " nifInfoDescWidth: 16 egqInfoDescWidth: 20 desc width: 296")));
  EXPECT_ASSERTS(info->maxTotalDescWidthPerIntf(0, 0), "alignSize > 0");
}

// An agent's descriptor, whose width() may let go of the description that asks for it.
struct AgentsDescriptor : CdmibMem {
  using CdmibMem::CdmibMem;
  U16 width() const override {
    // The width is read before the callback, which may let go of the description that owns this
    // descriptor.
    const U16 words = CdmibMem::width();
    if (onWidth) std::exchange(onWidth, nullptr)();
    return words;
  }
  mutable std::function<void()> onWidth;
};

TEST(IntfCounters, TheWidthHoldsTheDescriptionWhileItAsksTheDescriptors) {
  auto info = describe(6);
  auto* const descriptor = new AgentsDescriptor(chipTypeJericho2, nullptr, 0, false, 0);
  info->egqInfoIs("queue", 1, 2, descriptor, 3);
  // Comes after the descriptor that lets go, so the sum is complete only if the walk goes on: 276
  // plus 20 for each of the two is 316.
  info->egqInfoIs("after it", 2, 4, new CdmibMem(chipTypeJericho2, nullptr, 0, false, 0), 3);
  // This clears the test's one counted pointer, so from here the call through asked must hold the
  // description itself.
  descriptor->onWidth = [&] { info = nullptr; };
  Info* const asked = info.get();
  EXPECT_EQ(asked->maxTotalDescWidthPerIntf(1, 4), 316u);
  EXPECT_FALSE(info);
}

// The sanitizer sees a descriptor that is leaked, or deleted twice.
TEST(IntfCounters, ABuilderIsRefusedUntilTheDescriptionIsCleanedUp) {
  const auto info = describe(5);
  // The factory builds no rows for major 5, so they are added by hand to give this builder
  // something to refuse as well.
  info->initializeCounterMems();
  // These entries are held past the cleanup, to show that it takes the descriptor out of entries
  // that others still have.
  const auto held = info->descInfo(81);
  const auto heldDrops = info->nifInfo(69)->nifRegInfo(1);
  for (const char* builder : {"initializePortCounterRegs", "initializeGportCounterRegs",
                              "initializeCounterMems", "initializeNifCounterRegs"}) {
    EXPECT_THROWS(Kiro::call(info, builder), Kiro::ReinstantiationException, "desc");
  }
  EXPECT_EQ(held->desc()->width(), 2);

  Kiro::call(info, "doCleanup");
  EXPECT_FALSE(held->desc());
  EXPECT_FALSE(heldDrops->desc());
  EXPECT_EQ(held->regInfos() + info->descInfos() + info->gportDescInfos() + info->cdmibDescInfos() +
                info->nifInfos(),
            0u);

  Testing::TraceCapture traces("ZodoIntfCounterRegs");
  // Builds again what the cleanup removed; initializeCounterMems is not among the steps for this
  // revision.
  Kiro::call(info, "handleInitialized");
  const auto entered = [&](const char* method) {
    return Kiro::concat("FapIntfCounterRegInfo::", method, " fapRevision: ", info->fapRevision());
  };
  EXPECT_THAT(traces.take(),
              ElementsAre(entered("handleInitialized"), entered("initializePortCounterRegs"),
                          entered("initializeGportCounterRegs"), entered("initializeNifCounterRegs"),
                          entered("initializeEgqCounterMems")));
  EXPECT_EQ(Kiro::call(info, "maxTotalDescWidthPerIntf", {0, 1}).as<U32>(), 160u);
}

TEST(IntfCounters, ADescriptorHasOneOwnerWhateverHappensToItsEntry) {
  auto info = describe(1);
  // Removing an entry leaves its descriptor in place and hands it to the caller, who must delete
  // it.
  const std::unique_ptr<BcmAsicBase> removed(info->descInfoDel(81)->desc());
  const auto held = info->descInfo(82);
  {
    Testing::Watcher watcher(info);
    // Entry 81 is missing, so the builder adds it again before it meets one that exists, and the
    // watcher's exception leaves the builder right after that addition.
    watcher.on(&Info::descInfoAttr, [] { throw std::runtime_error("the watcher"); });
    EXPECT_THROW(info->initializePortCounterRegs(), std::runtime_error);
  }
  EXPECT_EQ(info->descInfo(81)->desc()->width(), 2);

  // The held entry has its descriptor taken away, while the removed one is no longer the
  // description's to delete.
  info = nullptr;
  EXPECT_FALSE(held->desc());
  EXPECT_EQ(removed->width(), 2);
  const Info uncounted(FapRevision::fapRevArad());
}

TEST(IntfCounters, TheDirectoryKeepsTheLatestDescriptionOfEachRevision) {
  const auto directory = intfCounterRegDirFactory();
  const auto second = describe(3);
  directory->fapRegInfoIs(describe(3));
  // Replaces the one before it, since both have the same revision; the same major with another
  // stepping is a separate key.
  directory->fapRegInfoIs(second);
  EXPECT_THROWS(directory->fapRegInfoIs(nullptr), Kiro::NullArgumentException, "fapRegInfo");
  EXPECT_FALSE(directory->fapRegInfoDel({majorJericho_, 1}));
  EXPECT_EQ(directory->fapRegInfoDel(FapRevision::fapRevJericho()), second);
  EXPECT_EQ(directory->fapRegInfos(), 0u);
}

TEST(IntfCounters, TheUnitNumbersCoverTheUnitsThatExist) {
  const auto info = describe(6);
  // Unit numbers start at 0, so there is one more unit than the highest number.
  EXPECT_EQ(info->nifInfo(15)->nifRegInfo(NbiVariant::cdum())->desc()->instanceCount(),
            NbiIdentifier::cdumMax() + 1);
  EXPECT_EQ(info->nifInfo(15)->nifRegInfo(NbiVariant::cdu())->desc()->instanceCount(),
            NbiIdentifier::cduMax() + 1);
  EXPECT_EQ(Kiro::concat(Kiro::parse<NbiIdentifier>("9")), "9");
  EXPECT_THROWS(NbiVariant(2), Kiro::RangeException,
                "NbiVariant::value < NbiVariant::min or > NbiVariant::max not allowed");
}

}  // namespace
}  // namespace Hardware::Zodo
