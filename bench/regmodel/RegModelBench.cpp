#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "brontel/regmodel/FwdActProfileTable.h"
#include "brontel/regmodel/MibReceive.h"
#include "brontel/regmodel/PortTables.h"
#include "platform/kiro/Inline.h"
#include "support/Compare.h"

namespace {

using namespace Hardware;
using Bench::opaque;
using benchmark::ClobberMemory;
using benchmark::DoNotOptimize;
using benchmark::State;

alignas(U32) U8 message[36];

// A field of the trap entry, and where a hand-written access finds it.
struct Destination {  // in three bytes, which the library must reach in two pieces
  static constexpr const char* name = "destinationValue";
  static constexpr U32 firstByte = 0, shift = 2, ones = 0x1fffff;
  static void set(FwdActProfileTable& entry, U32 value) { entry.destinationValueIs(value); }
  static U32 get(const FwdActProfileTable& entry) { return entry.destinationValue(); }
  static bool valid(const FwdActProfileTable& entry) { return entry.isDestinationValueValid(); }
};
struct OutLif {  // in four bytes
  static constexpr const char* name = "outLif0Value";
  static constexpr U32 firstByte = 4, shift = 3, ones = 0x3fffff;
  static void set(FwdActProfileTable& entry, U32 value) { entry.outLif0ValueIs(value); }
  static U32 get(const FwdActProfileTable& entry) { return entry.outLif0Value(); }
  static bool valid(const FwdActProfileTable& entry) { return entry.isOutLif0ValueValid(); }
};

// A trap entry as a hand-written driver would keep it: its bytes, the chip type and variant that their
// layout is for, and, worked out once when it is made, the chip type's bit, or none for a variant other
// than 0, against which an access tests the chip types that have the field.
struct PlainEntry {
  U8* bytes;
  U16 length;
  U8 chipType;
  U8 variant;
  U32 plainChipTypeBit;
};

// Whether a hand-written driver traces its field accesses. Its address escapes, so that the compiler cannot
// take it to be false.
bool traceFields = false;

// The chip types whose trap entry has both fields, as a set of bits: all that have the memory.
constexpr U32 trapFieldChipTypes = 0x1f << 9 | 0x3 << 15;

PlainEntry plainEntry(U8* bytes, U16 length, U8 chipType, U8 variant) {
  return {bytes, length, chipType, variant, variant == 0 && chipType < 32 ? U32(1) << chipType : 0};
}

KIRO_INLINE inline bool plainHasField(const PlainEntry& entry) {
  return (entry.plainChipTypeBit & trapFieldChipTypes) != 0;
}

// What a field access checks before it shifts and masks, as the library's does: a trace, the chip type and
// the variant, and that the entry holds the word that the field is reached through.
template <class Field>
KIRO_INLINE inline U8* checkedWord(const PlainEntry& entry, const char* access) {
  if (traceFields) [[unlikely]]
    std::fprintf(stderr, "%s %s chip type %u variant %u\n", access, Field::name, entry.chipType,
                 entry.variant);
  if (!plainHasField(entry)) std::abort();
  if (entry.length < Field::firstByte + sizeof(U32)) std::abort();
  return entry.bytes + Field::firstByte;
}

template <class Field>
KIRO_INLINE inline void plainSet(const PlainEntry& entry, U32 value) {
  U8* const bytes = checkedWord<Field>(entry, "set");
  if (value > Field::ones) std::abort();
  U32 word;
  std::memcpy(&word, bytes, sizeof word);
  word = (word & ~(Field::ones << Field::shift)) | value << Field::shift;
  std::memcpy(bytes, &word, sizeof word);
}

template <class Field>
KIRO_INLINE inline U32 plainGet(const PlainEntry& entry) {
  U32 word;
  std::memcpy(&word, checkedWord<Field>(entry, "get"), sizeof word);
  return word >> Field::shift & Field::ones;
}

// The hand-written accesses change the same bits as the library's and read the same values, on every chip
// type that has the field, and refuse the chip types and variants that the library's refuse: where its
// validity test finds no field.
template <class Field>
bool sameFieldAsLibrary() {
  for (const U8 chipType : {9, 10, 11, 12, 13, 15, 16}) {
    for (const U32 value : {0u, 1u, Field::ones / 3, Field::ones}) {
      alignas(U32) U8 bytes[sizeof message], byHand[sizeof message];
      std::memset(bytes, 0xa5, sizeof bytes);
      std::memset(byHand, 0xa5, sizeof byHand);
      FwdActProfileTable entry(ChipType(chipType), bytes, sizeof bytes, false, 0);
      const PlainEntry plain = plainEntry(byHand, sizeof byHand, chipType, 0);
      // By name, which takes the same setter and getter, so that the timed loops' accessors have no other
      // use.
      entry.stringFieldIs(Field::name, value);
      plainSet<Field>(plain, value);
      if (std::memcmp(bytes, byHand, sizeof bytes) != 0 ||
          entry.stringField(Field::name, 0) != plainGet<Field>(plain))
        return false;
    }
  }
  for (U32 chipType = 0; chipType < 64; ++chipType) {
    for (const U8 variant : {0, 1, 2}) {
      const FwdActProfileTable entry(ChipType(chipType), nullptr, 0, false, variant);
      if (Field::valid(entry) != plainHasField(plainEntry(nullptr, 0, U8(chipType), variant))) return false;
    }
  }
  return true;
}

// Once in a process, out of line, so that the timed loop before it is laid out as it would be without it.
template <class Field>
[[gnu::noinline]] void requireSameFieldAsLibrary() {
  static const bool same = Bench::holdsApart(sameFieldAsLibrary<Field>);
  KIRO_ASSERT(same);
}

// Each iteration makes sixteen accesses, each counted as an item, so that the loop's own cost, which is
// near that of a shift and a mask, does not weigh. After every access the compiler must forget the entry
// and the descriptor.
constexpr int accesses = 16;

template <class Field>
void setter(State& state) {
  FwdActProfileTable entry(opaque(chipTypeJericho2), opaque(&message[0]), sizeof message, false, 0);
  DoNotOptimize(&entry);
  U32 value = 0;
  for (auto _ : state) {
#pragma GCC unroll accesses
    for (int access = 0; access < accesses; ++access) {
      Field::set(entry, opaque(++value & Field::ones));
      ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * accesses);
  requireSameFieldAsLibrary<Field>();
}

PlainEntry plainEntry() {
  return plainEntry(opaque(&message[0]), sizeof message, opaque(U8(chipTypeJericho2)), 0);
}

template <class Field>
void checkedShiftAndMaskIn(State& state) {
  PlainEntry entry = plainEntry();
  DoNotOptimize(&entry);
  DoNotOptimize(&traceFields);
  U32 value = 0;
  for (auto _ : state) {
#pragma GCC unroll accesses
    for (int access = 0; access < accesses; ++access) {
      plainSet<Field>(entry, opaque(++value & Field::ones));
      ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * accesses);
}

template <class Field>
void getter(State& state) {
  FwdActProfileTable entry(opaque(chipTypeJericho2), opaque(&message[0]), sizeof message, false, 0);
  DoNotOptimize(&entry);
  for (auto _ : state) {
#pragma GCC unroll accesses
    for (int access = 0; access < accesses; ++access) DoNotOptimize(Field::get(entry));
  }
  state.SetItemsProcessed(state.iterations() * accesses);
  requireSameFieldAsLibrary<Field>();
}

template <class Field>
void checkedShiftAndMaskOut(State& state) {
  const PlainEntry entry = plainEntry();
  DoNotOptimize(&entry);
  DoNotOptimize(&traceFields);
  for (auto _ : state) {
#pragma GCC unroll accesses
    for (int access = 0; access < accesses; ++access) DoNotOptimize(plainGet<Field>(entry));
  }
  state.SetItemsProcessed(state.iterations() * accesses);
}

// The checks and their order are the descriptor's: the chip type and the variant, which give false (the
// descriptor's line for it is traced at a level that is off); then the entry, the array and the core, each
// of which stops.
BENCH_OUT_OF_LINE bool trapAddress(U32 chipType, U8 variant, U32& address, U8& acctype, U8& dstblk, U16 core,
                                   U32 entry, U16 arrayIndex) {
  const auto chipTypeServed = [&] {
    switch (chipType) {
      case 9 ... 13:
      case 15 ... 16: return true;
      default: return false;
    }
  };
  if (!chipTypeServed() || variant != 0) return false;
  if (entry >= 512) std::abort();
  if (arrayIndex != 0) std::abort();
  switch (chipType) {
    case 9 ... 12:
      if (core > 1) std::abort();
      address = 0x20e0000 + entry, dstblk = core ? 9 : 2, acctype = core ? 28 : 14;
      return true;
    case 13:
      if (core > 0) std::abort();
      address = 0x20e0000 + entry, dstblk = 9, acctype = 8;
      return true;
    default:
      if (core > 0) std::abort();
      address = 0x20f0000 + entry, dstblk = 18, acctype = 2;
      return true;
  }
}

// A port is found in the CLP table or the XLP table, and must be in exactly one, so both are asked; chip
// type 13 has only the CLPORT table, whose blocks are packed with half their access type.
BENCH_OUT_OF_LINE bool counterAddress(U32 chipType, U8 variant, U32& address, U8& acctype, U8& dstblk,
                                      U16 port, U32 entry, U16 arrayIndex) {
  const auto lookUp = [&](const auto& clp, const auto& xlp) {
    if (entry != 0) std::abort();
    const auto holds = [port](const auto& table) { return port < table.size() && table[port].block >= 0; };
    const bool inClp = holds(clp), inXlp = holds(xlp);
    if (!inClp && !inXlp) std::abort();
    if (arrayIndex != 0) std::abort();
    if (inClp && inXlp) std::abort();
    const SocBlkPortEntry& found = inXlp ? xlp[port] : clp[port];
    address = 0x400 + found.index, dstblk = U8(found.block), acctype = 0;
    return true;
  };
  if (variant == 0) {
    switch (chipType) {
      case 2 ... 3: return lookUp(socBlkClpPortTable2to3, socBlkXlpPortTable2to3);
      case 4 ... 5: return lookUp(socBlkClpPortTable4to5, socBlkXlpPortTable4to5);
      case 6 ... 7: return lookUp(socBlkClpPortTable6to7, socBlkXlpPortTable6to7);
      case 8: return lookUp(socBlkClpPortTable8, socBlkXlpPortTable8);
      case 13: {
        if (entry != 0) std::abort();
        if (port >= socBlkClportPortTable13.size() || socBlkClportPortTable13[port].block < 0) std::abort();
        if (arrayIndex != 0) std::abort();
        const auto [index, block] = socBlkClportPortTable13[port];
        address = 0x400 + index, dstblk = U8(block >> socBlkClportBlockShift);
        acctype = U8(block % (1 << socBlkClportBlockShift) * 2);
        return true;
      }
      default: break;
    }
  }
  return false;
}

// The descriptor's virtual look-up gives the hand-written one's answer, or the benchmark stops.
template <auto function>
void requireSameAddress(const AsicUtils::BcmAsicBase& descriptor, ChipType chipType, U16 identifier,
                        U32 entry) {
  U32 address = 0, addressByHand = 0;
  U8 acctype = 0, dstblk = 0, acctypeByHand = 0, dstblkByHand = 0;
  const bool found = descriptor.getSchanAddress(address, acctype, dstblk, identifier, entry, 0);
  const bool foundByHand = function(chipType, descriptor.variant(), addressByHand, acctypeByHand,
                                    dstblkByHand, identifier, entry, 0);
  KIRO_ASSERT(found == foundByHand && address == addressByHand && acctype == acctypeByHand &&
              dstblk == dstblkByHand);
}

template <class Class, auto function>
Bench::Function virtualAddress(ChipType chipType, U16 identifier) {
  return [=](State& state) {
    const Class descriptor(chipType, nullptr, 0, false, 0);
    const AsicUtils::BcmAsicBase* base = opaque(&descriptor);
    U32 address;
    U8 acctype, dstblk;
    for (auto _ : state) DoNotOptimize(base->getSchanAddress(address, acctype, dstblk, identifier, 0, 0));
    requireSameAddress<function>(descriptor, chipType, identifier, 0);
    // A variant that the chip type lacks gives false on both sides, with the outputs left alone.
    requireSameAddress<function>(Class(chipType, nullptr, 0, false, 1), chipType, identifier, 0);
  };
}

template <auto function>
Bench::Function plainAddress(ChipType chipType, U16 identifier) {
  return [=](State& state) {
    U32 address;
    U8 acctype, dstblk;
    for (auto _ : state) DoNotOptimize(function(chipType, 0, address, acctype, dstblk, identifier, 0, 0));
  };
}

// The cores and entries of a two-core chip's memory, in an order that a fill's could have and a predictor
// does not learn; the library and its baseline walk the same ones.
struct Request {
  U16 core;
  U32 entry;
};
constexpr std::array<Request, 1024> requests = [] {
  std::array<Request, 1024> all{};
  U32 state = 1;
  for (Request& request : all) {
    state = state * 1664525 + 1013904223;
    request = {U16(state >> 31), state >> 8 & 511};
  }
  return all;
}();

template <class Class, auto function>
Bench::Function virtualAddresses(ChipType chipType) {
  return [=](State& state) {
    const Class descriptor(chipType, nullptr, 0, false, 0);
    const AsicUtils::BcmAsicBase* base = opaque(&descriptor);
    U32 address, next = 0;
    U8 acctype, dstblk;
    for (auto _ : state) {
      const Request& request = requests[next++ % requests.size()];
      DoNotOptimize(base->getSchanAddress(address, acctype, dstblk, request.core, request.entry, 0));
    }
    for (const Request& request : requests)
      requireSameAddress<function>(descriptor, chipType, request.core, request.entry);
  };
}

template <auto function>
Bench::Function plainAddresses(ChipType chipType) {
  return [=](State& state) {
    U32 address, next = 0;
    U8 acctype, dstblk;
    for (auto _ : state) {
      const Request& request = requests[next++ % requests.size()];
      DoNotOptimize(function(chipType, 0, address, acctype, dstblk, request.core, request.entry, 0));
    }
  };
}

const Bench::Compare comparisons[] = {
    {"regmodel/field-setter", 1.2, setter<OutLif>, checkedShiftAndMaskIn<OutLif>},
    {"regmodel/field-getter", 1.2, getter<OutLif>, checkedShiftAndMaskOut<OutLif>},
    {"regmodel/three-byte-setter", 1.2, setter<Destination>, checkedShiftAndMaskIn<Destination>},
    {"regmodel/three-byte-getter", 1.2, getter<Destination>, checkedShiftAndMaskOut<Destination>},
    {"regmodel/memory-address", 3, virtualAddress<FwdActProfileTable, trapAddress>(chipTypeQumran2a, 0),
     plainAddress<trapAddress>(chipTypeQumran2a, 0)},
    {"regmodel/memory-addresses", 3, virtualAddresses<FwdActProfileTable, trapAddress>(chipTypeJericho2),
     plainAddresses<trapAddress>(chipTypeJericho2)},
    {"regmodel/counter-address", 3, virtualAddress<MibR1023, counterAddress>(chipTypeJerichoPlus, 41),
     plainAddress<counterAddress>(chipTypeJerichoPlus, 41)},
};

}  // namespace
