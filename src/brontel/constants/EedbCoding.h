// Converts between the index of an EEDB entry and the pointer by which the chips address it.
//
// In the Arad and Jericho codings the pointer is the index moved past the first banks and doubled; in
// the direct coding it is the index itself. The arithmetic wraps at 32 bits.
//
//   const U32 pointer = encodeEedbIndex(index, status);
#pragma once

#include "platform/chip/Status.h"

U32 errmFirstBank(Hardware::Zodo::FapType fapType);

// Stops the process for an unknown family.
U32 errmBankSz(Hardware::Zodo::FapType fapType);

// Takes the bank sizes from ERRM_BANK_SIZE in a simulation, and otherwise restores the defaults. A
// negative size stops the process. There is no lock: no other thread may convert or refresh meanwhile.
void errmBankSzRefresh(Hardware::Zodo::FapType fapType);

namespace Hardware::Zodo {

// In the coding that the system's chips call for.
U32 encodeEedbIndex(U32 index, const Status::PtrConst& zodoStatus);

// `aradCoding` wins, and reads only 16 bits of the pointer. If no flag decides, it is the Jericho coding.
U32 decodeEedbIndex(U32 pointer, bool aradCoding, bool directCoding, bool directCodingOff);

}  // namespace Hardware::Zodo
