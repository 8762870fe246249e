// The facts that the interface counter descriptions are built from.
#pragma once

#include <optional>
#include <span>

#include "platform/asicutils/BcmAsicBase.h"
#include "platform/chip/FapRevision.h"

namespace Hardware::Zodo::IntfCounters {

// Makes a descriptor without a buffer, for its caller to delete.
using MakeDescriptor = AsicUtils::BcmAsicBase* (*)(ChipType, U8 variant);

template <class Class>
AsicUtils::BcmAsicBase* make(ChipType chipType, U8 variant) {
  return new Class(chipType, nullptr, 0, false, variant);
}

// The counters that the CDU memory does not hold are gathered in a row beyond its last.
inline constexpr U32 rowWithoutMemory = 13;
inline constexpr U32 alignmentErrorCounter = 83;

struct MacCounter {
  const char* name;
  U32 counterEnum;
  MakeDescriptor port;
  MakeDescriptor gport;  // null if the GPORT blocks do not count it
  U32 row;
  U32 field;
  const char* gportName = name;
};

struct DropRegister {
  FapRevMajor firstMajor;
  FapRevMajor lastMajor;
  U32 group;
  const char* name;
  MakeDescriptor make;
  U8 variant;
  U32 count;
  std::optional<U32> overflow = {};
};

// Row by row, and within a row in the order of the fields.
std::span<const MacCounter> macCounters();
// The same counters in the order in which the register builders add them.
std::span<const MacCounter* const> macCountersByPort();
std::span<const MacCounter* const> macCountersByGport();
std::span<const DropRegister> dropRegisters();

}  // namespace Hardware::Zodo::IntfCounters
