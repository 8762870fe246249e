// What a register or memory is on some chip types and variants, and how its entries are addressed.
#pragma once

#include <span>

#include "brontel/regmodel/Call.h"
#include "brontel/regmodel/PortTables.h"
#include "platform/kiro/Inline.h"

namespace Hardware::RegModel {

// How the S-channel reaches one instance.
struct Route {
  U8 block;
  U8 acctype;
  U32 offset;  // from the layout's base
};

// What an identifier names.
enum class Addressing : U8 {
  core,  // an instance of a memory
  port,  // a port, which the port tables place in its block
  unit,  // an instance of a register
  lane,  // one of the consecutive copies that each instance has
};

struct Target {
  U32 address;
  U8 acctype;
  U8 dstblk;
};

struct Layout {
  static constexpr int sdkVersions = 5;
  static constexpr S32 noSdkId = -1;

  Scope scope;
  U16 width;
  U16 fieldCount;
  const U32* mask;  // as many words as the class's widest layout has
  U16 instances;
  U32 entries;
  U32 arrays;
  U32 base;
  const Route* routes = nullptr;  // one for each instance
  std::span<const SocBlkPortEntry> ports[2] = {};
  U16 lanes = 0;
  U16 identifiers = 0;  // a first, looser limit on a lane's identifier
  S32 sdkIds[sdkVersions] = {};

  // Stops at an argument that is out of range. Each kind of addressing is always inline, so that a class's
  // own folds into its getSchanAddress with its numbers.
  KIRO_INLINE Target target(Call call, Addressing addressing, U16 identifier, U32 tableEntry,
                            U16 arrayIndex) const {
    if (addressing == Addressing::core) {
      Target found{};
      byCore(call, identifier, tableEntry, arrayIndex, found);
      return found;
    }
    if (tableEntry != 0) call.refuse("tableEntry == 0");
    if (addressing == Addressing::port) return byPort(call, identifier, arrayIndex);
    return addressing == Addressing::unit ? byUnit(call, identifier, arrayIndex)
                                          : byLane(call, identifier, arrayIndex);
  }

  // The same by core, where every argument is in range; else false, with nothing said.
  KIRO_INLINE bool coreTargetInRange(U16 core, U32 tableEntry, U16 arrayIndex, Target& found) const {
    return byCore(Quietly{}, core, tableEntry, arrayIndex, found);
  }

 private:
  // Stands for a Call where an argument out of range only ends the look-up.
  struct Quietly {
    void refuse(const char*) const {}
    void refuse(const char*, U32) const {}
  };

  template <class Refusal>
  KIRO_INLINE static bool inRange(Refusal on, U32 index, U32 count, const char* only, const char* below) {
    if (index < count) [[likely]]
      return true;
    count == 1 ? on.refuse(only) : on.refuse(below, count);
    return false;
  }

  Target along(const Route& route, U32 index) const {
    return {base + route.offset + index, route.acctype, route.block};
  }

  // A Call refuses the first argument out of range; Quietly gives up there.
  template <class Refusal>
  KIRO_INLINE bool byCore(Refusal on, U16 core, U32 tableEntry, U16 arrayIndex, Target& found) const {
    if (!inRange(on, tableEntry, entries, "tableEntry == 0", "tableEntry < ") ||
        !inRange(on, arrayIndex, arrays, "arrayIndex == 0", "arrayIndex < "))
      return false;
    if (core >= instances) [[unlikely]] {
      on.refuse("identifier <= ", instances - 1);
      return false;
    }
    found = along(routes[core], arrayIndex * entries + tableEntry);
    return true;
  }

  KIRO_INLINE Target byPort(Call call, U16 port, U16 arrayIndex) const {
    const auto holds = [port](std::span<const SocBlkPortEntry> table) {
      return port < table.size() && table[port].block >= 0;
    };
    const bool inFirst = holds(ports[0]), inSecond = holds(ports[1]);
    if (!inFirst && !inSecond) call.refuse("foundCount > 0");
    if (arrayIndex != 0) call.refuse("arrayIndex == 0");
    if (inFirst && inSecond) call.refuse("foundCount <= 1");

    const std::span<const SocBlkPortEntry> table = ports[inSecond];
    const auto [index, block] = table[port];
    if (table.data() != socBlkClportPortTable13.data()) return {base + index, 0, U8(block)};
    return {base + index, U8(block % (1 << socBlkClportBlockShift) * 2), U8(block >> socBlkClportBlockShift)};
  }

  KIRO_INLINE Target byUnit(Call call, U16 unit, U16 arrayIndex) const {
    if (arrayIndex >= arrays) call.refuse("arrayIndex < ", arrays);
    if (unit >= instances) call.refuse("identifier < ", instances);
    return along(routes[unit], arrayIndex);
  }

  KIRO_INLINE Target byLane(Call call, U16 identifier, U16 arrayIndex) const {
    if (arrayIndex != 0) call.refuse("arrayIndex == 0");
    if (identifier >= identifiers) call.refuse("identifier < ", identifiers);
    if (identifier / lanes >= instances) call.refuse("false && \"Identifier out of range\"");
    return along(routes[identifier / lanes], identifier % lanes);
  }
};

}  // namespace Hardware::RegModel
