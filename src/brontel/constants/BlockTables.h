// The names of each revision's blocks, by the address under which S-channel messages reach them.
//
//   fapRevBlockAddrToName.at(fapRev.fapRevMajorOnly()).at(46)    // "egq0" on Jericho
#pragma once

#include <map>

#include "platform/chip/FapRevision.h"

namespace Hardware::Zodo {

using BlockAddrToName = std::map<U32, Kiro::String>;

// Keyed by major-only revisions. The library fills it when it loads, and only reads it afterwards.
extern std::map<FapRevision, BlockAddrToName> fapRevBlockAddrToName;

}  // namespace Hardware::Zodo
