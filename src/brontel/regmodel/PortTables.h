// Which MAC block serves a port, and the port's place in it.
//
//   socBlkXlpPortBlock(4, 41) == 77 && socBlkXlpPortBlockIndex(4, 41) == 1
//
// A look-up gives -1 for a port that no block of that kind serves, and for a chip type without such blocks.
#pragma once

#include <array>

#include "platform/kiro/Types.h"

namespace Hardware {

// Both are -1 for a port that is absent.
struct SocBlkPortEntry {
  S16 index;
  S16 block;
};

// By port number.
extern const std::array<SocBlkPortEntry, 33> socBlkXlpPortTable2to3;
extern const std::array<SocBlkPortEntry, 142> socBlkXlpPortTable4to5;
extern const std::array<SocBlkPortEntry, 121> socBlkXlpPortTable6to7;
extern const std::array<SocBlkPortEntry, 82> socBlkXlpPortTable8;
extern const std::array<SocBlkPortEntry, 29> socBlkClpPortTable2to3;
extern const std::array<SocBlkPortEntry, 25> socBlkClpPortTable4to5;
extern const std::array<SocBlkPortEntry, 17> socBlkClpPortTable6to7;
extern const std::array<SocBlkPortEntry, 142> socBlkClpPortTable8;
extern const std::array<SocBlkPortEntry, 117> socBlkGportPortTable6to7;
extern const std::array<SocBlkPortEntry, 128> socBlkClportPortTable13;

// A CLPORT block is packed: shifted left by this much, with half its access type in the bits below.
inline constexpr U32 socBlkClportBlockShift = 4;

int socBlkXlpPortBlockIndex(int chipType, unsigned int port);
int socBlkXlpPortBlock(int chipType, unsigned int port);
int socBlkXlpMinBlock(int chipType);

int socBlkClpPortBlockIndex(int chipType, unsigned int port);
int socBlkClpPortBlock(int chipType, unsigned int port);
int socBlkClpMinBlock(int chipType);

int socBlkGportPortBlockIndex(int chipType, unsigned int port);
int socBlkGportPortBlock(int chipType, unsigned int port);
int socBlkGportMinBlock(int chipType);

int socBlkClportPortBlockIndex(int chipType, unsigned int port);
int socBlkClportPortBlock(int chipType, unsigned int port);
int socBlkClportMinBlock(int chipType);

}  // namespace Hardware
