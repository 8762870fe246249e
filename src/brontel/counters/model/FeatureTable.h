// What the model knows of each counter feature, in one row. To add a feature, add its row.
//
//   if (CrpsFeatures::has(featureId, CrpsFeatures::ingress)) ...
#pragma once

#include <span>

#include "platform/chip/FapRevision.h"
#include "platform/counters/CrpsSource.h"
#include "platform/counters/FeatureId.h"

namespace Hardware::Zodo {

class CrpsCounters;

namespace CrpsFeatures {

enum Flag : U32 {
  ingress = 1 << 0,
  egress = 1 << 1,
  flexTable = 1 << 2,     // kept in the flexible counter table
  plumoTable = 1 << 3,    // the same, but only while the toggle ZodoAclCountersPlumo is on
  sharedRange = 1 << 4,   // shares its range of counter memory
  onJericho2 = 1 << 5,    // may be given engines on the Jericho2 family
  atStart = 1 << 6,       // static: has its engines from the start
  byDefault = 1 << 7,     // dynamic, but has engines unless configured not to
  noCli = 1 << 8,         // dynamic, but not configured from the command line
  metering = 1 << 9,      // meters, where the others count
  familyLayout = 1 << 10  // has a group layout only where a family gives it one
};

// Bit n stands for major revision n.
using Revisions = U32;

constexpr Revisions revisions(FapRevMajor first, FapRevMajor last) { return (2U << last) - (1U << first); }

inline constexpr Revisions arads = revisions(majorArad_, majorAradPlus_);
inline constexpr Revisions qumranAx = revisions(majorQumranAx_, majorQumranAx_);
inline constexpr Revisions beforeJericho2 = revisions(majorArad_, majorQumranAx_);
inline constexpr Revisions jericho2s = revisions(majorJericho2_, majorQumran2a_);

struct Row {
  FlexCounters::FeatureId id;
  Counters::CrpsSource source;
  U32 (*logicalEntries)(const CrpsCounters& traits);
  U32 flags;
  Revisions unsupported = 0;
  bool (*toggle)() = nullptr;
  const char* availableTrace = nullptr;

  bool available() const { return !toggle || toggle(); }
};

// Every feature of the table has a lower number.
inline constexpr U32 idLimit = FlexCounters::SampledFlowTracking_ + 1;

// In the order in which the allocation information lists them.
std::span<const Row> rows();

// Null for a feature that the counter processors never count. A toggle makes no difference here.
const Row* find(FlexCounters::FeatureId id);
bool has(FlexCounters::FeatureId id, Flag flag);

}  // namespace CrpsFeatures
}  // namespace Hardware::Zodo
