// What must hold of every class in the database.
#include <map>
#include <random>
#include <set>

#include "brontel/regmodel/BrontelMetaInfo.h"
#include "brontel/regmodel/Definition.h"
#include "support/Allocations.h"
#include "support/Capture.h"
#include "support/Expect.h"

namespace Hardware::RegModel {
namespace {

using Bytes = std::vector<U8>;

// Pairs a class's static definition with a function that makes an object of it, so that the tests
// can loop over classes as data.
struct Class {
  const Definition& definition;
  AsicBase* (*construct)(ChipType, U8* buf, U16 len, U8 variant);

  // With no buffer given, the object gets an empty span's pointer and length 0, which is enough
  // for questions of shape such as fieldWidth. With a buffer, it reads and writes the caller's
  // bytes, so they must outlive it. The length is cut to 16 bits.
  std::unique_ptr<AsicBase> over(U32 chipType, U8 variant, std::span<U8> buffer = {}) const {
    return std::unique_ptr<AsicBase>(
        construct(ChipType(chipType), buffer.data(), U16(buffer.size()), variant));
  }
};

// Each instantiation has the plain function type that Class::construct points to. The caller owns
// the raw pointer, and over() wraps it at once.
template <class T>
AsicBase* construct(ChipType chipType, U8* buf, U16 len, U8 variant) {
  return new T(chipType, buf, len, false, variant);
}

// The lists are passed only for their types. The second may be left out, in which case its pack is
// empty and only the first list's classes come back, in list order.
template <class... Classes, class... Others>
std::vector<Class> classesOf(ClassList<Classes...>, ClassList<Others...> = {}) {
  return {Class{Classes::definition, construct<Classes>}..., Class{Others::definition, construct<Others>}...};
}

const std::vector<Class> namedClasses = classesOf(BrontelMetaInfoClasses());
// The tests that go through setField64, stringField or stringObj run over namedClasses alone.
// Those that ask only for shape and addresses take this longer list.
const std::vector<Class> allClasses = classesOf(BrontelMetaInfoClasses(), ZodoDebugSignalsMetaInfoClasses());

// Visits each chip type of each layout, with the layout's first variant.
void eachLayout(const std::vector<Class>& classes, const std::function<void(const Class&, U32, U8)>& visit) {
  for (const Class& each : classes) {
    // The range runs past the chip types in use at both ends (0, 1, 14 and 17 have no class, as a
    // later test checks). The scope test below drops them.
    for (U32 chipType = 0; chipType <= 17; ++chipType) {
      for (const Layout& layout : each.definition.layouts) {
        if (!layout.scope.hasChipType(chipType)) continue;
        SCOPED_TRACE(Kiro::concat(each.definition.name, " on ", chipType, '/', layout.scope.firstVariant));
        visit(each, chipType, layout.scope.firstVariant);
      }
    }
  }
}

// Reads up to 64 bits, bit 0 being the lowest bit of byte 0: the bytes 0x34, 0x12 with offset 4
// and 8 bits give 0x23. Going bit by bit, it reaches no byte beyond the field's last and shares no
// code with the accessors under test.
U64 bitsOf(std::span<const U8> bytes, U32 offset, U32 bits) {
  U64 value = 0;
  for (U32 bit = 0; bit < bits; ++bit)
    value |= U64(bytes[(offset + bit) / 8] >> (offset + bit) % 8 & 1) << bit;
  return value;
}

TEST(Database, AFieldTouchesOnlyItsOwnBitsInAnUnalignedBufferThatEndsWithIt) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(1);
  // A failed ASSERT returns from the lambda only, so the remaining layouts are still visited.
  eachLayout(namedClasses, [&](const Class& each, U32 chipType, U8 variant) {
    for (const FieldAccessors& accessors : each.definition.fields) {
      const Field& field = accessors.field;
      const auto shape = each.over(chipType, variant);
      const U32 bits = shape->fieldWidth(field.id());
      // A width of 0 means that this layout lacks the field.
      if (bits == 0) continue;
      const U32 offset = shape->fieldOffset(field.id());
      // One byte goes in front so that the entry starts off alignment, and the last byte is the
      // one with the field's last bit. A field of 16 bits at offset 21 needs (37 + 7) / 8 = 5
      // bytes, so the room has 6.
      Bytes room(1 + (offset + bits + 7) / 8);
      for (U8& byte : room) byte = U8(random());
      const std::span<U8> entry = std::span(room).subspan(1);
      const auto view = each.over(chipType, variant, entry);

      // A wide field is read by name in pieces of 64 bits, the index choosing the piece. The last
      // piece may be shorter.
      for (U32 done = 0; done < bits; done += 64) {
        ASSERT_EQ(view->stringField(field.name(), U16(done / 64)),
                  bitsOf(entry, offset + done, std::min(bits - done, 64u)))
            << field.name();
      }
      // The setters used below carry one U64, so wider fields are only read.
      if (bits > 64) continue;

      const Bytes before = room;
      Bytes flipped = room;
      // The positions count from the start of the room, hence the 8 for its leading byte. Flipping
      // the whole field means that a bit left unwritten shows, as does any neighbour that changes.
      for (U32 bit = 8 + offset; bit < 8 + offset + bits; ++bit) flipped[bit / 8] ^= 1 << bit % 8;
      const U64 value = bitsOf(entry, offset, bits);
      // The two shifts clear what the inversion set above the field, since a value too large for
      // its field is refused. For 12 bits, 0x0f5 becomes 0xf0a. As bits is 1 to 64, the shift
      // stays below 64.
      view->setField64(field.id(), ~value << (64 - bits) >> (64 - bits));
      ASSERT_EQ(room, flipped) << field.name();
      // The old value goes back by name, so that the setter by name is tested as well as the one
      // by id.
      view->stringFieldIs(field.name(), value);
      ASSERT_EQ(room, before) << field.name();
    }
  });
}

TEST(Database, AnIdAndANameLeadToTheAccessorsOfThatName) {
  Testing::TraceCapture traces("AsicUtilsBrontelMetaInfo");
  eachLayout(namedClasses, [&](const Class& each, U32 chipType, U8 variant) {
    U8 entry[128] = {};
    const auto view = each.over(chipType, variant, entry);
    for (const FieldAccessors& accessors : each.definition.fields) {
      const Field& field = accessors.field;
      const U32 bits = view->fieldWidth(field.id());
      if (bits == 0 || bits > 64) continue;
      view->setField64(field.id(), 1);
      // The call by id is traced first and the accessor it leads to after it, so the last record
      // names the accessor reached. Setters carry the field's name with "Is" added.
      ASSERT_EQ(traces.records().back().function, Kiro::concat(field.name(), "Is"));
      view->stringField(field.name(), 0);
      ASSERT_EQ(traces.records().back().function, field.name());
      traces.take();
    }
  });
}

TEST(Database, TheMaskAndTheCountAreThoseOfTheFieldsPresent) {
  eachLayout(allClasses, [](const Class& each, U32 chipType, U8 variant) {
    const auto shape = each.over(chipType, variant);
    Raw4096 covered;
    U32 present = 0;
    for (const FieldAccessors& accessors : each.definition.fields) {
      const U32 id = accessors.field.id(), bits = shape->fieldWidth(id);
      if (bits == 0) continue;
      ++present;
      const U32 offset = shape->fieldOffset(id);
      // Fields may share bits, so the mask is gathered with an OR while each field still counts as
      // one. Bit 37, for example, is bit 5 of word 1.
      for (U32 bit = offset; bit < offset + bits; ++bit) covered.word[bit / 32] |= 1u << bit % 32;
    }
    EXPECT_EQ(shape->fieldCount(), present);
    EXPECT_TRUE(shape->allFieldsMask() == covered);
  });
}

// The look-up that the queries take, inline for variant 0 and in a call for any other, finds the layout that
// the plain search does.
TEST(Database, EachQueryReadsTheLayoutThatTheSearchFinds) {
  eachLayout(allClasses, [](const Class& each, U32 chipType, U8 variant) {
    const auto shape = each.over(chipType, variant);
    // The result can be dereferenced unchecked because the chip type and variant come from a
    // layout of this same definition.
    const Layout& layout = *each.definition.find(chipType, variant);
    EXPECT_EQ(shape->width(), layout.width);
    EXPECT_EQ(shape->fieldCount(), layout.fieldCount);
    EXPECT_EQ(shape->instanceCount(), layout.instances);
  });
}

// Lists the identifiers below 200 that the class accepts on this chip. Under lane addressing each
// instance has four, so 2 instances give 0 to 7. Under port addressing the instance count plays no
// part: a port is valid if one of the look-ups gives a block number that is not negative.
std::vector<U16> identifiersOf(const Class& each, const AsicBase& shape) {
  const bool gigabit = std::string_view(each.definition.name).starts_with("MibG");
  const int chip = shape.chipType();
  std::vector<U16> identifiers;
  for (U16 id = 0; id < 200; ++id) {
    bool valid = id < shape.instanceCount() * (each.definition.addressing == Addressing::lane ? 4 : 1);
    if (each.definition.addressing == Addressing::port) {
      valid = gigabit ? socBlkGportPortBlock(chip, id) >= 0
                      : std::max({socBlkClpPortBlock(chip, id), socBlkXlpPortBlock(chip, id),
                                  socBlkClportPortBlock(chip, id)}) >= 0;
    }
    if (valid) identifiers.push_back(id);
  }
  return identifiers;
}

// A mistyped base, block or array size nearly always lands on a neighbour.
TEST(Database, NoTwoEntriesOfAChipShareAPlaceButTheKnownAliases) {
  // Maps each place to the class that took it first.
  std::map<U64, const char*> owners;
  std::set<std::string> aliases;
  eachLayout(allClasses, [&](const Class& each, U32 chipType, U8 variant) {
    const auto shape = each.over(chipType, variant);
    const Layout& layout = *each.definition.find(chipType, variant);
    for (const U16 identifier : identifiersOf(each, *shape)) {
      for (U16 array = 0; array < layout.arrays; ++array) {
        // The first and last entries stand for the whole table. The set merges them when there is
        // only one entry, which would otherwise collide with itself.
        for (const U32 entry : std::set<U32>{0, layout.entries - 1}) {
          U32 address;
          U8 acctype, dstblk;
          ASSERT_TRUE(shape->getSchanAddress(address, acctype, dstblk, identifier, entry, array));
          // The address takes the low 32 bits, and the rest is packed above it without overlap.
          // Chip type 9, a register, dstblk 3 and acctype 1 give 9 << 17 | 0x301 = 0x120301 as the
          // upper half. The variant is left out, so two variants at one address count as a clash.
          const U64 place =
              U64(chipType << 17 | shape->isTable() << 16 | dstblk << 8 | acctype) << 32 | address;
          // Only the later class is noted, not the first owner, so the expected names depend on
          // the order of the class lists.
          if (!owners.emplace(place, each.definition.name).second) aliases.insert(each.definition.name);
        }
      }
    }
  });
  // The comparison is exact, so an alias that disappears fails the test just as a new one does.
  EXPECT_THAT(aliases,
              testing::ElementsAre("CduIndiscardPort1", "CduIndiscardPriorityPort1", "EgqDcm1", "EgqDcm2",
                                   "EgqDcm3", "EgqDcm4", "EgqDcm5", "EgqDcm6", "EgqDcm7"));
}

TEST(Database, NoClassAnswersForAChipTypeThatIsNone) {
  for (const Class& each : allClasses) {
    for (const U32 chipType : {0, 1, 14, 17, 34, 38, 41, 45, 255}) {
      const auto shape = each.over(chipType, 0);
      // These values must survive the call, which shows that a failed look-up leaves its outputs
      // alone.
      U32 address = 1;
      U8 acctype = 2, dstblk = 3;
      ASSERT_FALSE(shape->getSchanAddress(address, acctype, dstblk, 0, 0, 0)) << each.definition.name;
      ASSERT_EQ(std::tuple(address, acctype, dstblk), std::tuple(1u, 2, 3));
      ASSERT_EQ(shape->fieldWidth(each.definition.fields[0].field.id()), 0) << each.definition.name;
    }
  }
}

TEST(StringObj, MakesEveryClassByNameOverZeroedStorageOfItsOwn) {
  EXPECT_EQ(namedClasses.size(), 153u);
  EXPECT_EQ(allClasses.size(), 163u);
  eachLayout(namedClasses, [](const Class& each, U32 chipType, U8 variant) {
    const auto made = stringObj(each.definition.name, ChipType(chipType));
    ASSERT_TRUE(made);
    const auto& object = *made;
    // Because object is a reference to a polymorphic base, typeid gives the class that was really
    // made.
    EXPECT_EQ(Kiro::typeName(typeid(object)),
              Kiro::concat("Hardware::", each.definition.name, "::WithStorage"));
    EXPECT_EQ(made->chipType(), chipType);
    EXPECT_EQ(made->variant(), 0);
    // The object is made for variant 0, yet its storage must be large enough for the variant
    // visited too.
    EXPECT_GE(made->len(), each.over(chipType, variant)->widthInBytes());
    EXPECT_EQ(Bytes(made->buf(), made->buf() + made->len()), Bytes(made->len()));
    // Dirties the storage, so that a later object that shared it, or reused the memory without
    // clearing it, would fail the check for zeros.
    std::fill_n(made->buf(), made->len(), 0xff);
  });
  static_assert(!std::is_copy_constructible_v<MibR64::WithStorage>);
}

TEST(StringObj, GivesNothingForAnyOtherName) {
  for (const char* name : {"mibrpfc0", "MibRPFC0 ", "Hardware::MibRPFC0", "MibRPFC", "", "erppSigData"}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(stringObj(name, chipTypeJericho)) << name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed(false) invalid name given");
  }
}

TEST(StringObj, EveryClassThrowsAtANameItLacksAndKeepsItsValue) {
  for (const Class& each : namedClasses) {
    // One chip type does for all the classes because a name is refused before the chip type is
    // looked at.
    const auto made = stringObj(each.definition.name, chipTypeJericho2);
    std::fill_n(made->buf(), made->len(), 0xa5);
    const Bytes value(made->buf(), made->buf() + made->len());
    testing::internal::CaptureStderr();
    EXPECT_THROW(made->stringField("Count", 0), Kiro::ReflectionException) << each.definition.name;
    EXPECT_THROW(made->stringFieldIs("", 1), Kiro::ReflectionException) << each.definition.name;
    // One capture spans both calls, so the two messages come out joined.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed(false) fieldName not found.Failed(false) fieldName not found or is const.");
    EXPECT_EQ(Bytes(made->buf(), made->buf() + made->len()), value) << each.definition.name;
  }
}

TEST(Database, OnlyASharedDescriptorAllocatesAndOnlyOnce) {
  // Built outside the lambda so that making the strings is not counted.
  const Kiro::String narrow = "tmDestinationStampEnable", wide = "newSystemHeader";
  const auto use = [&] {
    SnifSysHeaderInfoTable::WithStorage entry(chipTypeJericho2);
    U32 address;
    U8 acctype, dstblk;
    entry.newSystemHeaderIs(entry.newSystemHeader());
    entry.stringFieldIs(narrow, entry.stringField(wide, 7));
    entry.setField64(FieldId::headerSize, entry.fieldCount() + entry.isHeaderSizeValid());
    entry.getAllFields(), entry.allFieldsMask(), entry.sdkDefinedId(), entry.entryBytes();
    entry.getSchanAddress(address, acctype, dstblk, 1, 127, 0);
  };
  use();  // the trace handle lists itself on its first use
  EXPECT_EQ(Testing::allocationsIn(use), 0u);
  // The single allocation has to cover the object, its storage and the shared count together.
  EXPECT_EQ(Testing::allocationsIn([] { stringObj("CdmibMem", chipTypeJericho2); }), 1u);
}

}  // namespace
}  // namespace Hardware::RegModel
