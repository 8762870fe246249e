/*
 * Expands short lists of port runs into constant arrays indexed by port number, then files each
 * array under the chip types it serves. A look-up function hands its chip type and port to the
 * BlockKind of its block family, which answers from the array or with -1. Layout addresses some
 * ports straight from the same arrays, so a changed run shows in both places. The arrays must
 * stand above the BlockKind constants, whose constructors read them during compilation.
 */
#include "brontel/regmodel/PortTables.h"

#include <initializer_list>
#include <span>

namespace Hardware {
namespace {

constexpr SocBlkPortEntry absent{-1, -1};

// The ports first, first + step, ... last, which the blocks take in turn, an equal number each.
struct Run {
  int first;
  int last;
  std::initializer_list<int> blocks;
  int step = 1;
};

constexpr int everyFourth = 4;

template <size_t length>
constexpr std::array<SocBlkPortEntry, length> portTable(std::initializer_list<Run> runs, U32 blockShift = 0) {
  // Filled with absent first, so that a port outside the runs, or one that a step passes over,
  // reads as -1.
  std::array<SocBlkPortEntry, length> table;
  table.fill(absent);
  for (const Run& run : runs) {
    // Both ends count: 37 to 81 by fours is (81 - 37) / 4 + 1 = 12 ports, so three blocks get four
    // each.
    const int ports = (run.last - run.first) / run.step + 1;
    // The blocks must divide the ports evenly. With 13 ports and 3 blocks, perBlock would be 4 and
    // the last port would ask for a fourth block, past the list's end, which constant evaluation
    // rejects.
    const int perBlock = ports / int(run.blocks.size());
    for (int nth = 0; nth < ports; ++nth) {
      // In the run from 37 to 81 over blocks 77, 81 and 85, port 57 has nth 5, so its index is 5 %
      // 4 = 1 and its block is number 5 / 4 = 1 of the list, 81.
      table[run.first + nth * run.step] = {S16(nth % perBlock),
                                           S16(run.blocks.begin()[nth / perBlock] << blockShift)};
    }
  }
  return table;
}

}  // namespace

// clang-format off
constexpr std::array<SocBlkPortEntry, 33> socBlkXlpPortTable2to3 = portTable<33>({
    {13, 16, {27}},
    {29, 32, {28}}});
// A table's length is its highest port plus one, here 141 + 1. Ports 0 to 24 and 82 to 84 belong
// to no run and stay absent.
constexpr std::array<SocBlkPortEntry, 142> socBlkXlpPortTable4to5 = portTable<142>({
    {25, 36, {74, 75, 76}},
    {37, 81, {77, 81, 85}, everyFourth},
    {85, 96, {89, 90, 91}},
    {97, 141, {92, 96, 100}, everyFourth}});
constexpr std::array<SocBlkPortEntry, 121> socBlkXlpPortTable6to7 = portTable<121>({
    {17, 61, {71, 75, 79}, everyFourth},
    {65, 68, {83}},
    {69, 113, {84, 88, 92}, everyFourth},
    {117, 120, {96}}});
constexpr std::array<SocBlkPortEntry, 82> socBlkXlpPortTable8 = portTable<82>({
    {25, 36, {81, 82, 83}},
    {37, 81, {84, 88, 92}, everyFourth}});
constexpr std::array<SocBlkPortEntry, 29> socBlkClpPortTable2to3 = portTable<29>({
    {1, 12, {24}},
    {17, 28, {25}}});
constexpr std::array<SocBlkPortEntry, 25> socBlkClpPortTable4to5 = portTable<25>({
    {1, 24, {68, 69, 70, 71, 72, 73}}});
constexpr std::array<SocBlkPortEntry, 17> socBlkClpPortTable6to7 = portTable<17>({
    {1, 16, {67, 68, 69, 70}}});
constexpr std::array<SocBlkPortEntry, 142> socBlkClpPortTable8 = portTable<142>({
    {1, 24, {75, 76, 77, 78, 79, 80}},
    {85, 96, {96, 97, 98}},
    {97, 141, {99, 103, 107}, everyFourth}});
constexpr std::array<SocBlkPortEntry, 117> socBlkGportPortTable6to7 = portTable<117>({
    {17, 64, {72, 73, 76, 77, 80, 81}},
    {69, 116, {85, 86, 89, 90, 93, 94}}});
// Blocks are stored shifted by 4, so 71 becomes 1136 and the largest, 94, becomes 1504, which
// still fits an S16.
constexpr std::array<SocBlkPortEntry, 128> socBlkClportPortTable13 = portTable<128>({
    {32, 79, {71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82}},
    {80, 127, {83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94}}}, socBlkClportBlockShift);
// clang-format on

namespace {

// The tables of one kind of block.
class BlockKind {
 public:
  struct Table {
    int firstChipType;
    int lastChipType;
    std::span<const SocBlkPortEntry> ports;
  };

  constexpr BlockKind(std::initializer_list<Table> tables) {
    for (const Table& table : tables) {
      Chip chip{table.ports};
      for (const SocBlkPortEntry& port : table.ports) {
        // A negative minBlock means that none has been found yet. Absent ports are skipped, since
        // their -1 would otherwise win as the smallest.
        if (port.block >= 0 && (chip.minBlock < 0 || port.block < chip.minBlock)) chip.minBlock = port.block;
      }
      for (int chipType = table.firstChipType; chipType <= table.lastChipType; ++chipType)
        chips_[chipType] = chip;
    }
  }

  // A negative chip type or port turns into a huge U32, so the same two comparisons catch it and
  // give absent.
  SocBlkPortEntry entry(U32 chipType, U32 port) const {
    return chipType < chips_.size() && port < chips_[chipType].ports.size() ? chips_[chipType].ports[port]
                                                                            : absent;
  }
  int minBlock(U32 chipType) const {
    return chipType < chips_.size() ? chips_[chipType].minBlock : absent.block;
  }

 private:
  struct Chip {
    std::span<const SocBlkPortEntry> ports = {};
    int minBlock = absent.block;
  };

  // Indexed by chip type, 0 to 13. A type that no table names keeps an empty span, so each port
  // look-up on it fails the size check.
  std::array<Chip, 14> chips_ = {};
};

constexpr BlockKind xlp{{2, 3, socBlkXlpPortTable2to3},
                        {4, 5, socBlkXlpPortTable4to5},
                        {6, 7, socBlkXlpPortTable6to7},
                        {8, 8, socBlkXlpPortTable8}};
constexpr BlockKind clp{{2, 3, socBlkClpPortTable2to3},
                        {4, 5, socBlkClpPortTable4to5},
                        {6, 7, socBlkClpPortTable6to7},
                        {8, 8, socBlkClpPortTable8}};
constexpr BlockKind gport{{6, 7, socBlkGportPortTable6to7}};
constexpr BlockKind clport{{13, 13, socBlkClportPortTable13}};

}  // namespace

int socBlkXlpPortBlockIndex(int chipType, unsigned int port) { return xlp.entry(chipType, port).index; }
int socBlkXlpPortBlock(int chipType, unsigned int port) { return xlp.entry(chipType, port).block; }
int socBlkXlpMinBlock(int chipType) { return xlp.minBlock(chipType); }

int socBlkClpPortBlockIndex(int chipType, unsigned int port) { return clp.entry(chipType, port).index; }
int socBlkClpPortBlock(int chipType, unsigned int port) { return clp.entry(chipType, port).block; }
int socBlkClpMinBlock(int chipType) { return clp.minBlock(chipType); }

int socBlkGportPortBlockIndex(int chipType, unsigned int port) { return gport.entry(chipType, port).index; }
int socBlkGportPortBlock(int chipType, unsigned int port) { return gport.entry(chipType, port).block; }
int socBlkGportMinBlock(int chipType) { return gport.minBlock(chipType); }

int socBlkClportPortBlockIndex(int chipType, unsigned int port) { return clport.entry(chipType, port).index; }
// The block comes back as stored, still shifted: port 36 gives 72 << 4 = 1152, and the minimum
// below is 71 << 4 = 1136.
int socBlkClportPortBlock(int chipType, unsigned int port) { return clport.entry(chipType, port).block; }
int socBlkClportMinBlock(int chipType) { return clport.minBlock(chipType); }

}  // namespace Hardware
