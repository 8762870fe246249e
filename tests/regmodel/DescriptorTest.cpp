/*
 * Checks chosen descriptor classes against worked values: where bits land, what is refused and
 * with which text, and what is traced. Most tests lay views over the fixture's one entry, so what
 * a view of one class or chip type writes can be read back through another. A misuse in code stops
 * at an assertion, whose text shows which check came first, whereas an unknown field name throws
 * and leaves the value alone. The SDK version is state shared by the whole process, and the test
 * that changes it puts it back.
 */
#include <cstring>
#include <memory>

#include "brontel/regmodel/BrontelMetaInfo.h"
#include "brontel/regmodel/StringObj.h"
#include "platform/asicutils/SdkVersion.h"
#include "platform/kiro/OnExit.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace Hardware {
namespace {

using testing::ElementsAre;

// The test framework makes a new fixture for each test, so nothing written to the entry carries
// over from one test to the next.
struct Descriptor : testing::Test {
  // The view refers to the fixture's entry and does not copy it. The default length is the entry's
  // full 512 bytes; a smaller one makes the length checks fail although the memory is there.
  template <class Class>
  Class view(U32 chipType, U8 variant = 0, U16 len = 512) {
    return Class(ChipType(chipType), reinterpret_cast<U8*>(entry.word), len, false, variant);
  }
  std::vector<U32> words(U32 count) const { return {entry.word, entry.word + count}; }
  void setEveryBit() { std::memset(entry.word, 0xff, sizeof entry.word); }

  // Runs each action and expects an assertion with the given text. The position in the list is
  // worked out from the element's address and names the failing case.
  void expectRefusals(std::initializer_list<std::pair<std::function<void()>, const char*>> cases) {
    for (const auto& each : cases)
      EXPECT_ASSERTS(each.first(), each.second) << "case " << &each - cases.begin();
  }

  // The expected words count on this starting as zeros.
  Raw4096 entry;
};

TEST_F(Descriptor, LaysATrapOutForItsChipType) {
  auto trap = view<FwdActProfileTable>(15);
  trap.fwdDestinationValidIs(1);
  trap.destinationValueIs(0x1abcde);
  trap.outLif1ValueIs(0x3fffff);
  trap.statObjValidClearIs(0x3ff);
  trap.learnDisableIs(1);
  trap.mirrorCodeClearIs(1);
  trap.reservedIs(0x1001);
  // In word 0, 0x1abcde << 2 is 0x6af378, and the valid flag at bit 1 makes it 0x6af37a. The 22
  // bits of outLif1Value start at bit 57, so 7 of them end word 1 and 15 begin word 2. In word 7,
  // reserved adds 0x1001 << 12, and the two single flags add 0x440.
  EXPECT_THAT(words(9), ElementsAre(0x6af37a, 0xfe000000, 0x7fff, 0x0ffc0000, 0, 0, 0, 0x01001440, 0));

  // The same words read differently on chip type 9, where reserved starts at bit 233 instead of
  // 236: 0x01001440 >> 9 is 0x800a.
  EXPECT_EQ(view<FwdActProfileTable>(9).reserved(), 0x800a);
  EXPECT_FALSE(view<FwdActProfileTable>(9).isMirrorCodeClearValid());
  EXPECT_EQ(view<SnifActionTable>(12).strengthOffset(), 48);
  EXPECT_EQ(view<SnifActionTable>(15).strengthOffset(), 49);
}

TEST_F(Descriptor, WideFieldsShareTheirBitsWithTheNarrowOnes) {
  auto header = view<SnifSysHeaderInfoTable>(9, 1, 20);
  // The field has 80 bits from bit 80 on, so it begins in the upper half of word 2 and ends with
  // word 4. The value's bits from 80 up, here all ones, are dropped without a refusal, and word 5
  // stays 0.
  header.ftmhBaseSelectIs({{0x76543210, 0xfedcba98, 0xffffabcd, 0xffffffff}});
  EXPECT_THAT(words(6), ElementsAre(0, 0, 0x32100000, 0xba987654, 0xabcdfedc, 0));
  // This narrow field lies inside the wide one: 0x54321 is the value's bits 4 to 23.
  EXPECT_EQ(header.jMcidOrOutlifEn(), 0x54321u);
  // Piece 1 holds the bits from 64 up, of which the field has only 16.
  EXPECT_EQ(header.stringField("ftmhBaseSelect", 1), 0xabcdu);

  Raw2048 ones;
  std::memset(ones.word, 0xff, sizeof ones.word);
  // The field's 1301 bits fill 40 words and 21 bits of the next, which takes 163 bytes, so the
  // buffer ends with the field.
  auto signals = view<etppBSigData>(9, 0, 163);
  signals.item01300Is(ones);
  EXPECT_EQ(entry.word[40], 0x1fffffu);
  // With ones beyond the field too, the getter has to mask the last word itself and leave the
  // words after it at 0.
  setEveryBit();
  EXPECT_EQ(signals.item01300().word[40], 0x1fffffu);
  EXPECT_EQ(signals.item01300().word[41], 0u);
}

TEST_F(Descriptor, CutsAValueToTheFieldsTypeAndLeavesWholeTypesUnbounded) {
  // The setter takes a U16, so 0x10005 arrives as 5 and passes the bound of 0xfff. The cut comes
  // before the check.
  view<EgqDcm0>(2).setField64(17, 0x10005);
  EXPECT_THAT(words(2), ElementsAre(5, 0));
  // The field is as wide as its type, so there is no bound to break: the value is cut to 32 bits
  // and 9 is stored.
  view<IndiscardPort>(4).rxPktDropCounterIs(0x700000009);
  EXPECT_THAT(words(2), ElementsAre(9, 0));
  // Here 0x101 is cut to 1, which lands in bit 31 and leaves the 9 from the step before in place.
  view<IndiscardPriorityPort>(4, 1).stringFieldIs("prdPktDropCntOvfPortN", 0x101);
  EXPECT_THAT(words(2), ElementsAre(0x80000009, 0));
  // The field fits in one piece, and the index 9 is not refused.
  EXPECT_EQ(view<MibGR64>(6, 200).stringField("count", 9), 0x80000009u);
}

TEST_F(Descriptor, GivesTheWholeEntryUnderItsMaskInTheTypeOfItsWidestWidth) {
  // With ones everywhere, each result below is simply the mask of that layout.
  setEveryBit();
  EXPECT_EQ(view<EgqDcm0>(2).getAllFields(), 0xfffu);
  EXPECT_EQ(view<MibRBYT>(13).getAllFields(), 0xffffffffffffu);
  EXPECT_EQ(view<IndiscardPriorityPort>(6, 1).getAllFields(), 0x7fffu);
  // The result type is the same for each chip type, so a narrower entry leaves the top words 0.
  // Here 5 words and 6 bits are in use, 166 bits in all.
  const Raw256 profile = view<ErppFwdActProfileTable>(9).getAllFields();
  EXPECT_THAT(profile.word, ElementsAre(~0u, ~0u, ~0u, ~0u, ~0u, 0x3f, 0, 0));
  EXPECT_EQ(IndiscardPort::WithStorage(chipTypeJericho).len(), 8);

  // Reading starts at an odd address. Bytes 1 to 5 give the 40-bit count, lowest byte first, and
  // the mask drops bytes 6 to 8.
  U8 unaligned[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(MibR64(chipTypeArad, unaligned + 1, 8, false, 0).getAllFields(), 0x0504030201u);
}

TEST_F(Descriptor, AnswersItsShape) {
  const auto actions = view<SnifActionTable>(11);
  EXPECT_THAT(
      (std::vector<U32>{actions.width(), actions.entries(), actions.arrayElements(), actions.index_min(),
                        actions.arrayIndex_min(), actions.instanceCount(), actions.fieldCount(),
                        actions.tableVariantCount(), actions.isTable(), actions.isPrimary()}),
      ElementsAre(2, 32, 3, 0, 0, 2, 11, 1, true, true));
  const auto drops = view<IndiscardPort>(7, 1);
  EXPECT_THAT((std::vector<U32>{drops.width(), drops.arrayElements(), drops.addrStride(),
                                drops.maxIdentifier(), drops.instanceCount(), drops.isTable()}),
              ElementsAre(1, 52, 1, 0, 2, false));
  EXPECT_EQ(IndiscardPort::regWidth(8, 1), 2);
  EXPECT_EQ(SnifSysHeaderInfoTable::tableWidth(16, 1), 17);
  EXPECT_EQ(view<SnifSysHeaderInfoTable>(2).tableVariantCount(13, 0), 2u);
  // The low byte of 258 is 2, so a chip type cut to 8 bits would be taken for another.
  EXPECT_EQ(view<MibT64>(258).instanceCount(), 2);
  EXPECT_EQ(MibRPFC0::instanceCount(8, 3), 12);
}

TEST_F(Descriptor, NamesItselfToTheSdkInUse) {
  // Puts the default version back however the test ends, so that later tests do not run under
  // another one.
  const Kiro::OnExit restore([] { AsicUtils::sdkVersionIs(AsicUtils::defaultSdkVersion); });
  EXPECT_EQ(AsicUtils::sdkVersion(), 5);
  // Sets each version in turn and overwrites it in the list with the id found under it. The comma
  // makes sure that the version is set before the id is asked for.
  const auto ids = [](const AsicUtils::AsicBase& descriptor, std::vector<int> versions = {1, 2, 3, 4, 5}) {
    for (int& version : versions) version = (AsicUtils::sdkVersionIs(version), descriptor.sdkDefinedId());
    return versions;
  };
  EXPECT_THAT(ids(view<MibGR1023>(6)), ElementsAre(24107, 28181, 38858, 32576, 38858));
  EXPECT_THAT(ids(view<MibR1023>(8)), ElementsAre(48571, 58813, 78325, 69528, 78325));
  EXPECT_THAT(ids(view<MibT64>(4)), ElementsAre(52726, 63346, 87777, 74079, 87777));
  EXPECT_THAT(ids(view<MibTUCA>(13), {2, 3, 4}), ElementsAre(7023, 8456, 7465));
  EXPECT_THAT(ids(view<MibRPFC0>(3), {1}), ElementsAre(49380));
  // The versions -1, 0 and 6 are not refused, and all three give the same id.
  EXPECT_THAT(ids(view<MibRPFC0>(4), {1, -1, 0, 6}), ElementsAre(49356, 78914, 78914, 78914));
  EXPECT_THAT(ids(view<CduIndiscardPort0>(9, 0), {4}), ElementsAre(4479));
  EXPECT_THAT(ids(view<CduIndiscardPort0>(9, 1), {4}), ElementsAre(4776));
  EXPECT_ASSERTS(ids(view<MibR1023>(13), {1}), "false");
  EXPECT_ASSERTS(ids(view<SnifSysHeaderInfoTable>(9, 1), {2}), "false");
}

TEST_F(Descriptor, NamesTheVariantOnlyWhereJustOneWouldDo) {
  // When the chip type has a single variant for the question, the text names it, as in "variant ==
  // 0". When it has several or none, the text is a bare "0". The spelling variant_ comes from a
  // check on the object's own member, and variant from a static function's parameter, which member
  // calls such as width() also reach.
  expectRefusals({
      {[] { MibR64::width(9, 1); }, "0"},
      {[] { MibR64::allFieldsMask(258, 0); }, "0"},
      {[&] { view<MibR64>(2, 1).width(); }, "variant == 0"},
      {[&] { view<MibR64>(2, 1).getAllFields(); }, "variant_ == 0"},
      {[&] { view<MibRPFC0>(13, 1).count(); }, "variant_ == 0"},
      {[] { CduIndiscardPort0::WithStorage(chipTypeJericho2c).fieldCount(); }, "variant == 1"},
      {[] { CduIndiscardPort0::width(9, 2); }, "0"},
      {[&] { view<SnifSysHeaderInfoTable>(9, 2).headerSize(); }, "0"},
      {[&] { view<IndiscardPriorityPort>(4, 2).prdPktDropCntPortNOffset(); }, "variant_ == 1"},
      {[&] { view<IndiscardPriorityPort>(6, 1).prdPktDropCntPortN(); }, "0"},
      {[&] { view<NbiNumThrownBurstsRxPort>(2, 2).fieldOffset(81); }, "variant_ == 3"},
      {[&] { view<SnifActionTable>(9).destinationOwIs(0); }, "0"},
      {[] { MibT64::maxIdentifier(8, 3); }, "variant == 0"},
      {[] { MibT64::maxIdentifier(8, 0); }, "0"},
      {[] { MibCounterCtrl::maxIdentifier(9, 0); }, "0"},
  });
}

TEST_F(Descriptor, TestsTheIdThenTheChipThenTheLengthThenTheValue) {
  // The EgqDcm0 cases clear one obstacle at a time. An unknown id stops first, even on a chip type
  // without the register. A known field then stops at chip type 9, next at variant 1, next at a
  // length of 1 byte, and only with all of these right does 0x1000 fail against 0xfff.
  expectRefusals({
      {[&] { view<EgqDcm0>(9, 1, 0).setField64(13, 0); }, "false"},
      {[&] { view<EgqDcm0>(9, 1, 0).fieldWidth(18); }, "false"},
      {[&] { view<EgqDcm0>(9, 1, 0).dcmIs(0x1000); }, "0"},
      {[&] { view<EgqDcm0>(2, 1, 0).dcmIs(0x1000); }, "variant_ == 0"},
      {[&] { view<EgqDcm0>(2, 0, 1).dcmIs(0x1000); }, "len_ >= 2"},
      {[&] { view<EgqDcm0>(2, 0, 2).dcmIs(0x1000); }, "dcm <= 0xfff"},
      {[&] { view<SnifActionTable>(16, 0, 6).type(); }, "len_ >= 7"},
      {[&] { view<MibR64>(2).setField64(13, U64(1) << 40); }, "count <= 0xffffffffff"},
      {[&] { view<IndiscardPriorityPort>(6, 1).prdPktDropCntPortIs(0x8000); }, "prdPktDropCntPort <= 0x7fff"},
      {[&] { view<IndiscardPort>(4, 0, 4).getAllFields(); }, "len_ >= 8"},
      {[&] { view<CdmibMem>(9).setField64(69, 0); }, "false"},
      {[&] { view<CdmibMem>(9).stringFieldIs("mibData", 0); }, "false"},
      {[&] { view<CdmibMem>(9).stringField("mibData", 8); }, "index < 8"},
      {[&] { view<SnifSysHeaderInfoTable>(9).stringField("ftmhBaseData", 2); }, "index < 2"},
  });
  // The text names the function that asserts, which is the inner one: setField64 ends in dcmIs,
  // and regWidth in the static width.
  EXPECT_STOPS(view<EgqDcm3>(2).setField64(17, 0x1000), ": void Hardware::EgqDcm3::dcmIs(U16): Assertion");
  EXPECT_STOPS(MibT64::regWidth(9, 0), ": static U16 Hardware::MibT64::width(U32, U8): Assertion");
}

// A field's name comes from the caller at run time, as a script's does: a miss throws, and the caller goes
// on with the value as it was. The name is refused before the chip type (9 has no such memory).
TEST_F(Descriptor, RefusesANameItLacksByThrowingAndLeavesItsValue) {
  enum Form { get, set };
  const struct {
    Form form;
    bool scripted;
    const char* name;
    U32 chipType;
  } cases[] = {
      {get, false, "Dcm", 9}, {get, false, "", 2}, {set, false, "dcmIs", 2}, {set, false, "", 9},
      {get, true, "dcm ", 4}, {get, true, "", 4},  {set, true, "Dcm", 4},    {set, true, "", 4},
  };
  // A script is given the descriptor in a wrapper, which it makes and reads by name.
  const auto scripted = [](U32 chipType) {
    // Goes through reflection, as a script would: makes the wrapper by its type's name and reads
    // the descriptor back from it. The shared pointer returned keeps the descriptor alive after
    // the wrapper is gone.
    const Kiro::Any wrapper = Kiro::Type::named("Brontel::AsicUtilsObjWrapper")
                                  .construct({stringObj("EgqDcm0", ChipType(chipType))});
    return Kiro::get(wrapper, "asicUtilsObj").as<std::shared_ptr<AsicUtils::AsicBase>>();
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(Kiro::concat("case ", &each - cases));
    auto plain = view<EgqDcm0>(each.chipType);
    // Must live as long as the reference below, which points into it when the case is scripted.
    const auto script = each.scripted ? scripted(each.chipType) : nullptr;
    AsicUtils::AsicBase& descriptor = script ? *script : plain;
    // A known pattern that differs from the 0x5 written below, so a write that got through would
    // show.
    std::fill_n(descriptor.buf(), descriptor.len(), 0xa5);
    const std::vector<U8> value(descriptor.buf(), descriptor.buf() + descriptor.len());
    const char* message = each.form == get ? "fieldName not found." : "fieldName not found or is const.";

    const auto access = [&] {
      if (each.form == get) descriptor.stringField(each.name, 0);
      if (each.form == set) descriptor.stringFieldIs(each.name, 0x5);
    };
    testing::internal::CaptureStderr();
    // The exception carries both the message and the failed condition, while the error stream gets
    // only the message after its prefix.
    EXPECT_THAT(access, testing::ThrowsMessage<Kiro::ReflectionException>(testing::AllOf(
                            testing::HasSubstr(message), testing::HasSubstr("\"false\" == nullptr"))));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Kiro::concat("Failed(false) ", message));
    EXPECT_EQ(std::vector<U8>(descriptor.buf(), descriptor.buf() + descriptor.len()), value);
  }
}

TEST_F(Descriptor, LeavesToItsBaseWhatItsKindLacks) {
  // The width can still be asked for by id, although reading this class by name and setting it by
  // id are refused.
  EXPECT_EQ(view<erppSigData>(9).fieldWidth(0), 1152);
  expectRefusals({
      {[&] { view<MibR64>(2).entries(); }, "false && \"entries invalid for this class\""},
      {[&] { view<EgqDcm0>(2).maxIdentifier(); }, "false && \"maxIdentifier invalid for this class\""},
      {[&] { view<erppSigData>(9).stringField("item01151", 0); }, "false"},
      {[&] { view<erppSigData>(9).sdkDefinedId(); }, "false"},
      {[&] { view<erppSigData>(9).setField64(0, 0); }, "false"},
  });
}

TEST_F(Descriptor, GivesNoAccessBeyondItsBuffer) {
  // The buffer is one byte longer than the register. Access by byte goes by the buffer's length,
  // while entryBytes gives only the entry's 8 bytes and needs all of them to be there.
  auto counter = view<MibR64>(2, 0, 9);
  counter.byteIs(4, 0x12);
  EXPECT_EQ(counter.count(), 0x1200000000u);
  EXPECT_EQ(counter.entryBytes().size(), 8u);
  EXPECT_ASSERTS(counter.byteIs(9, 0), "index < len_");
  EXPECT_ASSERTS(view<MibR64>(2, 0, 7).entryBytes(), "len_ >= 8");
}

// The chip type is a template argument, so that each instantiation has the same function type and
// fits in the table of cases below.
template <class Class, U32 chipType>
std::unique_ptr<AsicUtils::AsicBase> over(U8* buffer, U16 length) {
  return std::make_unique<Class>(ChipType(chipType), buffer, length, false, 0);
}

// Each buffer is on the heap and just as long as its case says, so that the sanitizer sees a byte reached
// past it. Some end with the field, some inside the word that holds it, and some after that word.
TEST_F(Descriptor, ReachesAFieldAtItsBuffersEndWithoutPassingItOrChangingItsNeighbours) {
  const struct {
    std::unique_ptr<AsicUtils::AsicBase> (*make)(U8*, U16);
    const char* field;
    U32 offset, bits;
    U16 length;
  } cases[] = {
      {over<FwdActProfileTable, 9>, "destinationValue", 2, 21, 3},
      {over<FwdActProfileTable, 9>, "destinationValue", 2, 21, 5},
      {over<SnifActionTable, 16>, "lagLbKey", 22, 16, 5},
      {over<SnifActionTable, 9>, "lagLbKey", 21, 16, 7},
      // Whole words, but the field's word would start at byte 29.
      {over<FwdActProfileTable, 15>, "reserved", 236, 13, 32},
      {over<MibR64, 2>, "count", 0, 40, 5},
      {over<MibR64, 2>, "count", 0, 40, 7},
      {over<MibR64, 2>, "count", 0, 40, 9},
      {over<MibRBYT, 2>, "count", 0, 48, 6},
  };
  for (const auto& each : cases) {
    // A background of zeros shows a neighbour wrongly set, and one of ones shows a neighbour
    // wrongly cleared.
    for (const U8 background : {0x00, 0xff}) {
      std::vector<U8> buffer(each.length, background), expected = buffer;
      // Cuts the pattern to the field's width, since a larger value would be refused. For 21 bits
      // it is 0x1c69f0.
      const U64 value = 0xc3a596e15a3c69f0 & AsicUtils::BitRun::ones(each.bits);
      for (U32 bit = 0; bit < each.bits; ++bit) {
        const U32 at = each.offset + bit;
        // Builds the expected bytes one bit at a time, clearing the old bit before setting the new
        // one, without the word access that the accessors may use.
        expected[at / 8] = U8((expected[at / 8] & ~(1 << at % 8)) | (value >> bit & 1) << at % 8);
      }
      const auto descriptor = each.make(buffer.data(), each.length);
      descriptor->stringFieldIs(each.field, value);
      EXPECT_EQ(buffer, expected) << each.field << " in " << each.length << " bytes of " << int(background);
      EXPECT_EQ(descriptor->stringField(each.field, 0), value)
          << each.field << " in " << each.length << " bytes";
    }
  }
}

TEST_F(Descriptor, TracesEachEntryUnderItsSignature) {
  Testing::TraceCapture traces("AsicUtilsBrontelMetaInfo", 1 << 8);
  auto row = view<CdmibMem>(13);
  // None of these five calls leaves a record. The first one expected is that of instanceCount.
  row.width(), row.entries(), row.allFieldsMask(), row.sdkDefinedId(), row.tableVariantCount();
  row.instanceCount();
  row.fieldWidth(69);
  row.fieldOffset(69);
  row.isRpktValid();
  row.setField64(156, 1);
  row.stringField("mibData", 0);
  row.getAllFields();

  const std::string chip = " chipType: 13 variant: 0";
  // Calls made inside others appear too, after their callers: isRpktValid asks rpktLen, and
  // setField64 ends in rpktIs. The call by name takes two records, the second with its arguments.
  EXPECT_EQ(traces.take(), (std::vector<std::string>{
                               "static U16 Hardware::CdmibMem::instanceCount(U32, U8)" + chip,
                               "virtual U16 Hardware::CdmibMem::fieldWidth(U32) const" + chip,
                               "virtual U16 Hardware::CdmibMem::fieldOffset(U32) const" + chip,
                               "bool Hardware::CdmibMem::isRpktValid() const" + chip,
                               "U16 Hardware::CdmibMem::rpktLen() const" + chip,
                               "virtual void Hardware::CdmibMem::setField64(U32, U64)" + chip,
                               "void Hardware::CdmibMem::rpktIs(const U64&)" + chip,
                               "virtual U64 Hardware::CdmibMem::stringField(const Kiro::String&, U16) const",
                               "chipType: 13 variant: 0 fieldName: mibData",
                               "Raw512 Hardware::CdmibMem::mibData() const" + chip,
                               "Raw512 Hardware::CdmibMem::getAllFields() const" + chip,
                           }));
}

// The trace has to be out before the assertion stops the process, so that the last line tells
// which call was refused.
TEST_F(Descriptor, TracesACallBeforeRefusingIt) {
  const auto traced = [&] {
    Kiro::traceLevelsIs("AsicUtilsBrontelMetaInfo", Kiro::allTraceLevels);
    view<MibR64>(9).setField64(12, 0);
  };
  EXPECT_STOPS(traced(), "setField64(U32, U64) chipType: 9 variant: 0\n");
}

}  // namespace
}  // namespace Hardware
