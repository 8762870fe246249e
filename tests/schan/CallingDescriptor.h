// A descriptor of one word whose own code calls out: an agent's, or the register that a programmer reads.
// Each answer calls out last, as an agent's code that holds nothing may.
#pragma once

#include "schan/FakeDescriptor.h"
#include "support/Sweep.h"

namespace Testing {

struct CallingDescriptor : FakeDescriptor {
  CallingDescriptor() : FakeDescriptor(false, {0x1234}) {}
  U16 width() const override { return calledOut(FakeDescriptor::width()); }
  bool isTable() const override { return calledOut(FakeDescriptor::isTable()); }
  bool getSchanAddress(U32& address, U8& acctype, U8& dstblk, U16 identifier, U32 tableEntry,
                       U16 arrayIndex) const override {
    return calledOut(
        FakeDescriptor::getSchanAddress(address, acctype, dstblk, identifier, tableEntry, arrayIndex));
  }
};

}  // namespace Testing
