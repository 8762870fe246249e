/*
 * Holds the constant tables from which the counter descriptions are built, and checks them during
 * compilation. One table has a row for each MAC counter, and two lists of names put the same
 * counters into the orders of the port and the GPORT registers. inOrder turns a list of names into
 * pointers into the table, isComplete tests that no counter is missing or repeated, and the
 * assertions stop the build otherwise. Another table gives the drop counter registers with the
 * revisions they apply to. The functions at the end hand out views of this static data.
 */
#include "brontel/intfcounters/CounterTables.h"

#include <array>
#include <string_view>

#include "brontel/regmodel/CduDropCounters.h"
#include "brontel/regmodel/MibGport.h"
#include "brontel/regmodel/MibPfc.h"
#include "brontel/regmodel/MibReceive.h"
#include "brontel/regmodel/MibTransmit.h"
#include "brontel/regmodel/NbiThrownBursts.h"
#include "brontel/regmodel/NifDropCounters.h"

namespace Hardware::Zodo::IntfCounters {
namespace {

// A row gives the name, the counter number, the port and GPORT makers, the memory row, the field,
// and a GPORT name where that differs. RUCA is counter 112 in memory row 2, and is entered as RUC
// among the GPORT registers. The numbers run from 73 to 151 without gap or repeat, in the
// alphabetical order of the names; a repeated number would give two counters the same key in a
// description. Among counters of one memory row, the order here is the order in which they are
// added to its entry. The five with rowWithoutMemory have no field in the memory, hence their 0.
constexpr MacCounter macCounterTable[] = {
    {"R64", 81, make<MibR64>, make<MibGR64>, 0, FieldId::r64},
    {"R127", 74, make<MibR127>, make<MibGR127>, 0, FieldId::r127},
    {"R255", 78, make<MibR255>, make<MibGR255>, 0, FieldId::r255},
    {"R511", 80, make<MibR511>, make<MibGR511>, 0, FieldId::r511},
    {"R1023", 73, make<MibR1023>, make<MibGR1023>, 0, FieldId::r1023},
    {"R1518", 75, make<MibR1518>, make<MibGR1518>, 0, FieldId::r1518},
    {"RMGV", 91, make<MibRMGV>, make<MibGRMGV>, 0, FieldId::rmgv},
    {"R2047", 77, make<MibR2047>, make<MibGR2047>, 0, FieldId::r2047},
    {"R4095", 79, make<MibR4095>, make<MibGR4095>, 1, FieldId::r4095},
    {"R9216", 82, make<MibR9216>, make<MibGR9216>, 1, FieldId::r9216},
    {"R16383", 76, make<MibR16383>, nullptr, 1, FieldId::r16383},
    {"RBCA", 84, make<MibRBCA>, make<MibGRBCA>, 1, FieldId::rbca},
    {"RUCA", 112, make<MibRUCA>, make<MibGRUC>, 2, FieldId::ruca, "RUC"},
    {"RMCA", 90, make<MibRMCA>, make<MibGRMCA>, 2, FieldId::rmca},
    {"RXPF", 114, make<MibRXPF>, make<MibGRXPF>, 2, FieldId::rxpf},
    {"RXPP", 115, make<MibRXPP>, nullptr, 2, FieldId::rxpp},
    {"RFCS", 87, make<MibRFCS>, make<MibGRFCS>, 3, FieldId::rfcs},
    {"RERPKT", 86, make<MibRERPKT>, nullptr, 3, FieldId::rerpkt},
    {"RJBR", 89, make<MibRJBR>, make<MibGRJBR>, 3, FieldId::rjbr},
    {"RMTUE", 92, make<MibRMTUE>, make<MibGRMTUE>, 3, FieldId::rmtue},
    {"ROVR", 93, make<MibROVR>, make<MibGROVR>, 3, FieldId::rovr},
    {"RXUO", 116, make<MibRXUO>, make<MibGRXUO>, 4, FieldId::rxuo},
    {"RPFC0", 94, make<MibRPFC0>, nullptr, 4, FieldId::rpfc0},
    {"RPFCOFF0", 102, make<MibRPFCOFF0>, nullptr, 4, FieldId::rpfcoff0},
    {"RPFC1", 95, make<MibRPFC1>, nullptr, 4, FieldId::rpfc1},
    {"RPFCOFF1", 103, make<MibRPFCOFF1>, nullptr, 4, FieldId::rpfcoff1},
    {"RPFC2", 96, make<MibRPFC2>, nullptr, 5, FieldId::rpfc2},
    {"RPFCOFF2", 104, make<MibRPFCOFF2>, nullptr, 5, FieldId::rpfcoff2},
    {"RPFC3", 97, make<MibRPFC3>, nullptr, 5, FieldId::rpfc3},
    {"RPFCOFF3", 105, make<MibRPFCOFF3>, nullptr, 5, FieldId::rpfcoff3},
    {"RPFC4", 98, make<MibRPFC4>, nullptr, 5, FieldId::rpfc4},
    {"RPFCOFF4", 106, make<MibRPFCOFF4>, nullptr, 5, FieldId::rpfcoff4},
    {"RPFC5", 99, make<MibRPFC5>, nullptr, 5, FieldId::rpfc5},
    {"RPFCOFF5", 107, make<MibRPFCOFF5>, nullptr, 5, FieldId::rpfcoff5},
    {"RPFC6", 100, make<MibRPFC6>, nullptr, 6, FieldId::rpfc6},
    {"RPFCOFF6", 108, make<MibRPFCOFF6>, nullptr, 6, FieldId::rpfcoff6},
    {"RPFC7", 101, make<MibRPFC7>, nullptr, 6, FieldId::rpfc7},
    {"RPFCOFF7", 109, make<MibRPFCOFF7>, nullptr, 6, FieldId::rpfcoff7},
    {"RUND", 113, make<MibRUND>, make<MibGRUND>, 6, FieldId::rund},
    {"RFRG", 88, make<MibRFRG>, make<MibGRFRG>, 6, FieldId::rfrg},
    {"RRPKT", 111, make<MibRRPKT>, make<MibGRRPKT>, 6, FieldId::rrpkt},
    {"T64", 125, make<MibT64>, make<MibGT64>, 7, FieldId::t64},
    {"T127", 118, make<MibT127>, make<MibGT127>, 7, FieldId::t127},
    {"T255", 122, make<MibT255>, make<MibGT255>, 7, FieldId::t255},
    {"T511", 124, make<MibT511>, make<MibGT511>, 7, FieldId::t511},
    {"T1023", 117, make<MibT1023>, make<MibGT1023>, 7, FieldId::t1023},
    {"T1518", 119, make<MibT1518>, make<MibGT1518>, 7, FieldId::t1518},
    {"TMGV", 135, make<MibTMGV>, make<MibGTMGV>, 7, FieldId::tmgv},
    {"T2047", 121, make<MibT2047>, make<MibGT2047>, 7, FieldId::t2047},
    {"T4095", 123, make<MibT4095>, make<MibGT4095>, 8, FieldId::t4095},
    {"T9216", 126, make<MibT9216>, make<MibGT9216>, 8, FieldId::t9216},
    {"T16383", 120, make<MibT16383>, nullptr, 8, FieldId::t16383},
    {"TBCA", 127, make<MibTBCA>, make<MibGTBCA>, 8, FieldId::tbca},
    {"TPFC0", 137, make<MibTPFC0>, nullptr, 8, FieldId::tpfc0},
    {"TPFC1", 138, make<MibTPFC1>, nullptr, 8, FieldId::tpfc1},
    {"TPFC2", 139, make<MibTPFC2>, nullptr, 9, FieldId::tpfc2},
    {"TPFC3", 140, make<MibTPFC3>, nullptr, 9, FieldId::tpfc3},
    {"TPFC4", 141, make<MibTPFC4>, nullptr, 9, FieldId::tpfc4},
    {"TPFC5", 142, make<MibTPFC5>, nullptr, 9, FieldId::tpfc5},
    {"TPFC6", 143, make<MibTPFC6>, nullptr, 10, FieldId::tpfc6},
    {"TPFC7", 144, make<MibTPFC7>, nullptr, 10, FieldId::tpfc7},
    {"TUCA", 147, make<MibTUCA>, make<MibGTUC>, 10, FieldId::tuca, "TUC"},
    {"TUFL", 148, make<MibTUFL>, nullptr, 10, FieldId::tufl},
    {"TMCA", 133, make<MibTMCA>, make<MibGTMCA>, 11, FieldId::tmca},
    {"TXPF", 150, make<MibTXPF>, make<MibGTXPF>, 11, FieldId::txpf},
    {"TXPP", 151, make<MibTXPP>, nullptr, 11, FieldId::txpp},
    {"TFCS", 130, make<MibTFCS>, make<MibGTFCS>, 11, FieldId::tfcs},
    {"TERR", 129, make<MibTERR>, nullptr, 11, FieldId::terr},
    {"TOVR", 136, make<MibTOVR>, make<MibGTOVR>, 11, FieldId::tovr},
    {"TJBR", 131, make<MibTJBR>, make<MibGTJBR>, 11, FieldId::tjbr},
    {"TRPKT", 145, make<MibTRPKT>, nullptr, 12, FieldId::trpkt},
    {"RBYT", 85, make<MibRBYT>, make<MibGRBYT>, 12, FieldId::rbyt},
    {"RRBYT", 110, make<MibRRBYT>, make<MibGRRBYT>, 12, FieldId::rrbyt},
    {"TBYT", 128, make<MibTBYT>, make<MibGTBYT>, 12, FieldId::tbyt},
    {"RALN", alignmentErrorCounter, make<MibRALN>, make<MibGRALN>, rowWithoutMemory, 0},
    {"TLCL", 132, make<MibTLCL>, make<MibGTLCL>, rowWithoutMemory, 0},
    {"TMCL", 134, make<MibTMCL>, make<MibGTMCL>, rowWithoutMemory, 0},
    {"TSCL", 146, make<MibTSCL>, make<MibGTSCL>, rowWithoutMemory, 0},
    {"TXCL", 149, make<MibTXCL>, make<MibGTXCL>, rowWithoutMemory, 0},
};

// Counts the table, now 79 rows, and sizes both orders with it. A row added to the table leaves
// each order one place short. That place holds an empty name, which matches no counter, so the
// assertions below fail until both lists have the new name. A list with more names than rows does
// not compile.
constexpr U32 macCounterCount = std::size(macCounterTable);
using Order = std::array<std::string_view, macCounterCount>;

// The order in which the builders of the XLP, CLP and CLPORT registers, and of the GPORT registers, add
// their entries, which agents walk: mostly the receive counters, then the transmit counters.
constexpr Order portOrder = {
    "R64",      "R127",     "R255",     "R511",     "R1023",    "R1518",    "RMGV",  "R2047",    "R4095",
    "R9216",    "R16383",   "RUCA",     "RMCA",     "RBCA",     "RFCS",     "RXPF",  "RXPP",     "RPFC0",
    "RPFC1",    "RPFC2",    "RPFC3",    "RPFC4",    "RPFC5",    "RPFC6",    "RPFC7", "RPFCOFF0", "RPFCOFF1",
    "RPFCOFF2", "RPFCOFF3", "RPFCOFF4", "RPFCOFF5", "RPFCOFF6", "RPFCOFF7", "RXUO",  "RERPKT",   "ROVR",
    "RJBR",     "RMTUE",    "RUND",     "RFRG",     "RBYT",     "RRBYT",    "RRPKT", "T64",      "T127",
    "T255",     "T511",     "T1023",    "T1518",    "TMGV",     "T2047",    "T4095", "T9216",    "T16383",
    "TUCA",     "TMCA",     "TBCA",     "TXPF",     "TXPP",     "TPFC0",    "TPFC1", "TPFC2",    "TPFC3",
    "TPFC4",    "TPFC5",    "TPFC6",    "TPFC7",    "TJBR",     "TFCS",     "TOVR",  "TSCL",     "TMCL",
    "TLCL",     "TXCL",     "TERR",     "TRPKT",    "TUFL",     "TBYT",     "RALN",
};

// Those with a GPORT register first.
constexpr Order gportOrder = {
    "R64",      "R127",     "R255",     "R511",   "R1023",    "R1518",    "RMGV",     "R2047",    "R4095",
    "R9216",    "RUCA",     "RMCA",     "RBCA",   "RFCS",     "RXPF",     "RXUO",     "RALN",     "ROVR",
    "RJBR",     "RMTUE",    "RUND",     "RFRG",   "RBYT",     "RRBYT",    "RRPKT",    "T64",      "T127",
    "T255",     "T511",     "T1023",    "T1518",  "TMGV",     "T2047",    "T4095",    "T9216",    "TUCA",
    "TMCA",     "TBCA",     "TXPF",     "TJBR",   "TFCS",     "TOVR",     "TSCL",     "TMCL",     "TLCL",
    "TXCL",     "TBYT",     "R16383",   "RERPKT", "RXPP",     "RPFC0",    "RPFC1",    "RPFC2",    "RPFC3",
    "RPFC4",    "RPFC5",    "RPFC6",    "RPFC7",  "RPFCOFF0", "RPFCOFF1", "RPFCOFF2", "RPFCOFF3", "RPFCOFF4",
    "RPFCOFF5", "RPFCOFF6", "RPFCOFF7", "T16383", "TERR",     "TRPKT",    "TUFL",     "TXPP",     "TPFC0",
    "TPFC1",    "TPFC2",    "TPFC3",    "TPFC4",  "TPFC5",    "TPFC6",    "TPFC7",
};

using Counters = std::array<const MacCounter*, macCounterCount>;

// Finds the table row for each name by trying all rows, 79 for each of the 79 places. The search
// uses name and not gportName, so the GPORT order has to say RUCA even though the register is
// entered as RUC.
constexpr Counters inOrder(const Order& names) {
  // Starts with null in each place, so that a name without a row leaves a mark that isComplete can
  // find.
  Counters counters{};
  for (U32 place = 0; place < macCounterCount; ++place) {
    for (const MacCounter& counter : macCounterTable) {
      // Compares characters, as names[place] is a string_view. Counting from 0, RALN is row 74 of
      // the table; its address goes to place 78 for portOrder and to place 16 for gportOrder. The
      // scan continues after a match, so if two rows had the same name the later would win and the
      // earlier could not be reached, which isComplete then reports.
      if (names[place] == counter.name) counters[place] = &counter;
    }
  }
  return counters;
}

// Names each counter once.
constexpr bool isComplete(const Counters& counters) {
  // There are as many places as table rows. If 79 pointers into 79 rows contain no null and no
  // repeat, no row can be left out, so a separate search for missing counters is not needed.
  for (U32 place = 0; place < macCounterCount; ++place) {
    // A null comes from a misspelt name or from a place that the list did not fill.
    if (!counters[place]) return false;
    // Starts behind place, so that a counter is not compared with itself and each pair is compared
    // once: 79 * 78 / 2 = 3081 pairs.
    for (U32 later = place + 1; later < macCounterCount; ++later) {
      // Comparing addresses is enough, because inOrder gives equal names the same row.
      if (counters[later] == counters[place]) return false;
    }
  }
  return true;
}

// The compiler resolves the names, which is what allows static_assert to test the result.
constexpr Counters portCounters = inOrder(portOrder);
// The first 47 places hold counters with a GPORT maker. From place 47, R16383, to the end come the
// 32 whose gport is null. The assertion below does not test this split, so a new counter has to be
// put into the right part by hand.
constexpr Counters gportCounters = inOrder(gportOrder);
// initializePortCounterRegs dereferences these pointers without a test for null, and relies on
// this check. A name given twice would push another counter out of the description.
static_assert(isComplete(portCounters), "the port order misses a counter or names one twice");
// Protects initializeGportCounterRegs in the same way. Counters without a GPORT register must be
// named as well, since they too get an entry there, one with a null descriptor.
static_assert(isComplete(gportCounters), "the GPORT order misses a counter or names one twice");

// clang-format off
constexpr DropRegister dropRegisterTable[] = {
    {majorArad_, majorAradPlus_, 72, "NbiNumThrownBurstsRxPort0", make<NbiNumThrownBurstsRxPort>, 0,
     FieldId::numThrownBurstsCounterRxNPort0, FieldId::numThrownBurstsCounterRxNPort0Ovf},
    {majorArad_, majorAradPlus_, 72, "NbiNumThrownBurstsRxPort1", make<NbiNumThrownBurstsRxPort>, 1,
     FieldId::numThrownBurstsCounterRxNPort1, FieldId::numThrownBurstsCounterRxNPort1Ovf},
    {majorArad_, majorAradPlus_, 72, "NbiNumThrownBurstsRxPort2", make<NbiNumThrownBurstsRxPort>, 2,
     FieldId::numThrownBurstsCounterRxNPort2, FieldId::numThrownBurstsCounterRxNPort2Ovf},
    {majorArad_, majorAradPlus_, 72, "NbiNumThrownBurstsRxPort3", make<NbiNumThrownBurstsRxPort>, 3,
     FieldId::numThrownBurstsCounterRxNPort3, FieldId::numThrownBurstsCounterRxNPort3Ovf},
    {majorArad_, majorAradPlus_, 71, "NbiNumThrownBurstsRxHrf0", make<NbiNumThrownBurstsRxHrf>, 0,
     FieldId::numThrownBurstsCounterRxHrf0, FieldId::numThrownBurstsCounterRxHrf0Ovf},
    {majorArad_, majorAradPlus_, 71, "NbiNumThrownBurstsRxHrf1", make<NbiNumThrownBurstsRxHrf>, 1,
     FieldId::numThrownBurstsCounterRxHrf1, FieldId::numThrownBurstsCounterRxHrf1Ovf},

    {majorJericho_, majorQumranAx_, 69, "IndiscardPortVar0", make<IndiscardPort>, 0,
     FieldId::rxPktDropCounter},
    {majorJericho_, majorQumranAx_, 69, "IndiscardPortVar1", make<IndiscardPort>, 1,
     FieldId::rxPktDropCounter},
    {majorJericho_, majorQumranAx_, 70, "IndiscardPriorityPortVar0", make<IndiscardPriorityPort>, 0,
     FieldId::prdPktDropCntPort},
    {majorJericho_, majorJericho_, 70, "IndiscardPriorityPortVar1", make<IndiscardPriorityPort>, 1,
     FieldId::prdPktDropCntPortN, FieldId::prdPktDropCntOvfPortN},
    {majorJerichoPlus_, majorQumranAx_, 70, "IndiscardPriorityPortVar1", make<IndiscardPriorityPort>, 1,
     FieldId::prdPktDropCntPort},

    {majorJericho2_, majorJericho2_, 15, "CduIndiscardPortVar0Fifo0", make<CduIndiscardPort0>, 0,
     FieldId::rxNPktDropCounter},
    {majorJericho2_, majorJericho2c_, 15, "CduIndiscardPortVar1Fifo0", make<CduIndiscardPort0>, 1,
     FieldId::rxNPktDropCounter},
    {majorJericho2_, majorJericho2_, 17, "CduIndiscardPriorityPortVar0Fifo0", make<CduIndiscardPriorityPort0>, 0,
     FieldId::prdPktDropCntPortN},
    {majorJericho2_, majorJericho2c_, 17, "CduIndiscardPriorityPortVar1Fifo0", make<CduIndiscardPriorityPort0>, 1,
     FieldId::prdPktDropCntPortN},
    {majorJericho2_, majorJericho2_, 16, "CduIndiscardPortVar0Fifo1", make<CduIndiscardPort1>, 0,
     FieldId::rxNPktDropCounter},
    {majorJericho2_, majorJericho2c_, 16, "CduIndiscardPortVar1Fifo1", make<CduIndiscardPort1>, 1,
     FieldId::rxNPktDropCounter},
    {majorJericho2_, majorJericho2_, 18, "CduIndiscardPriorityPortVar0Fifo1", make<CduIndiscardPriorityPort1>, 0,
     FieldId::prdPktDropCntPortN},
    {majorJericho2_, majorJericho2c_, 18, "CduIndiscardPriorityPortVar1Fifo1", make<CduIndiscardPriorityPort1>, 1,
     FieldId::prdPktDropCntPortN},
};
// clang-format on

}  // namespace

// Includes the counters of rowWithoutMemory. A reader that wants one memory row selects by the row
// member.
std::span<const MacCounter> macCounters() { return macCounterTable; }
// The pointers lead to the same objects that macCounters() shows, so an edit of a table row
// reaches all three views. The data is static: views and pointers stay valid, and a caller has
// nothing to release.
std::span<const MacCounter* const> macCountersByPort() { return portCounters; }
// Some of these counters have a null gport, so a reader has to test the maker before calling it.
std::span<const MacCounter* const> macCountersByGport() { return gportCounters; }
// The rows belong to different revisions, and a reader has to pick those whose range from
// firstMajor to lastMajor, both included, holds its own. IndiscardPriorityPortVar1 has two rows
// because its fields differ: the one for majorJericho_ has an overflow field, the one from
// majorJerichoPlus_ has none. Ranges for the same group and variant must not overlap, or the
// second row would meet a key already taken. The order of the rows is also the order in which a
// group's registers are added.
std::span<const DropRegister> dropRegisters() { return dropRegisterTable; }

}  // namespace Hardware::Zodo::IntfCounters
