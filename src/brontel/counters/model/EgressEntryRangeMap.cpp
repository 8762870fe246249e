/*
 * Works out, for one revision, where each egress counter kind starts and how many entries it has,
 * and answers address and offset queries from the result. The kinds array drives the layout:
 * handleInitialized() skips the kinds whose predicate says no and stacks the rest without gaps,
 * then checkLayout() holds the sum against the expected size. The queries share a map through
 * rangeMapFactory(), and the profile offsets are converted from entries to groups.
 */
#include "brontel/counters/model/EgressEntryRangeMap.h"

#include <cctype>

#include "brontel/counters/BrontelCounterUtils.h"
#include "brontel/counters/model/CrpsTrace.h"
#include "brontel/counters/model/EgressEntryKinds.h"
#include "brontel/counters/model/PerRevision.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

using RangeMap = CrpsCounters::EgressEntryRangeMap;
using Traits = CrpsCounters;

bool always(const Traits&) { return true; }
// With egqTm both queue kinds drop out of this memory, and what follows them moves down.
bool withoutEgqTm(const Traits& traits) { return !useEgqTm(traits.fapRevMajor()); }
bool withSpecialAcls(const Traits& traits) { return traits.specialEgAclCountersShareableWithAcl(); }
bool withEcn(const Traits& traits) { return traits.ecnCountersShareableWithAcl(); }

struct Kind {
  Traits::EgressEntryType type;
  bool (*isLaidOut)(const Traits&);
  U32 (*numEntries)(FapRevMajor);
};

// In the order in which they lie in memory.
constexpr Kind kinds[] = {
    {Traits::egressCountQueue, withoutEgqTm, Traits::EgressQueueCounters::numEntries},
    {Traits::egressAclMlag, withSpecialAcls, Traits::EgressAclMlagCounters::numEntries},
    {Traits::egressMtu, withSpecialAcls, Traits::EgressMtuCounters::numEntries},
    {Traits::egressAclAggregate, always, Traits::EgressAclAggregateCounters::numEntries},
    {Traits::egressMcastRoutedTtl1, withSpecialAcls, Traits::EgressMcastRoutedTtl1Counters::numEntries},
    {Traits::egressAclReserved, always, Traits::EgressAclReservedRegion::numEntries},
    {Traits::egressAclPerRule, always, Traits::EgressAclPerRuleCounters::numEntries},
    {Traits::egressDefaultDrop, always, Traits::EgressAclDefaultDropCounters::numEntries},
    {Traits::egressEcn, withEcn, Traits::EgressEcnCounters::numEntries},
    {Traits::egressCountQueueReservedPorts, withoutEgqTm,
     Traits::EgressQueueReservedPortsCounters::numEntries},
};

// The revision's map, which must lay the type out.
Kiro::Ptr<const RangeMap> mapWith(Traits::EgressEntryType id, FapRevMajor fapRevMajor,
                                  const char* operation) {
  KIRO_TRACE(crpsTraceHandle, 8, operation, " id ", id, " fapRevMajor ", fapRevMajor);
  auto map = RangeMap::rangeMapFactory(fapRevMajor);
  KIRO_VERIFY_AS(map->rangeHas(id), "range", "Unknown Egress CRPS Entry Range ", id);
  return map;
}

// A counter profile gives its offset in groups, not in entries.
U32 baseInGroups(Traits::EgressEntryType type, FapRevMajor fapRevMajor) {
  // Unlike mapWith(), this does not ask whether the type is laid out, so an absent kind gives 0.
  const U32 base = RangeMap::rangeMapFactory(fapRevMajor)->base(type);
  // Each kind takes whole groups, so the division leaves no remainder: at 2 entries a group, base
  // 21504 becomes 10752.
  return base / Traits::egressEntryGroupSize(fapRevMajor);
}

}  // namespace

void CrpsCounters::EgressEntryRange::validate() const {
  if (entryType_ > maxId()) {
    Kiro::throwRangeException(
        "EgressEntryRange::entryType < EgressEntryRange::minId or > EgressEntryRange::maxId not allowed");
  }
}

// An entry type read as a number is refused by validate(), as from values, not for want of a literal.
void CrpsCounters::EgressEntryRange::parseFields(Kiro::TextIterator& at, Kiro::TextIterator end) {
  parseFieldsWith(at, end, []<class Field>(Kiro::TextIterator& next, Kiro::TextIterator end, Field*) {
    if constexpr (std::is_same_v<Field, EgressEntryType>) {
      // The number is converted without a check, so that one past maxId() reaches validate(). The
      // U8 cast is needed because std::isdigit is undefined for a negative char.
      if (next != end && std::isdigit(U8(*next))) return Field(Kiro::parse<U32>(next, end));
    }
    return Kiro::parse<Field>(next, end);
  });
}

Kiro::Ptr<RangeMap> CrpsCounters::egressEntryRangeMapFactory(FapRevMajor fapRevMajor) {
  return Kiro::make<RangeMap>(fapRevMajor);
}

Kiro::Ptr<const RangeMap> RangeMap::rangeMapFactory(FapRevMajor fapRevMajor) {
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " fapRevMajor ", fapRevMajor);
  KIRO_ASSERT(fapRevMajor != FapRevMajor::majorUnknown_);
  return onePerRevision(fapRevMajor, egressEntryRangeMapFactory);
}

// Runs from the constructor and can be called again by name. It counts from 0 and overwrites the
// slots, so a second run gives the same layout.
void RangeMap::handleInitialized() {
  // Called by name, its traces may meet a sink that lets go of the map.
  const Hold self(*this);
  KIRO_ASSERT(fapRevMajor() != FapRevMajor::majorUnknown_);
  const PtrConst traits = crpsCountersFactory(fapRevMajor_);
  U32 total = 0;
  U32 rangeCount = 0;
  for (const Kind& kind : kinds) {
    if (!kind.isLaidOut(*traits)) continue;
    const U32 entries = kind.numEntries(fapRevMajor_);
    rangeIs(kind.type, {kind.type, entries});
    // The base is the sum so far, so it is taken before the kind is added. With group size 2,
    // queue counters at 0 fill 21504 entries, MLAG starts at 21504, and its 176 entries put MTU at
    // 21680.
    baseIs(kind.type, total);
    total += entries;
    ++rangeCount;
    KIRO_TRACE(crpsTraceHandle, 8, rangeCount, ") entryType ", kind.type, " numEntries ", entries);
  }
  // Set before the check, which reads it through numEntries().
  numEntries_ = total;
  checkLayout(*traits, rangeCount);
  for (const Kind& kind : kinds) {
    KIRO_TRACE(crpsTraceHandle, 8, __func__, " entryType ", kind.type, " range ", range(kind.type), " base ",
               base(kind.type));
  }
  initializedIs(true);
}

// Holds the sum of the kinds against what the hardware has room for.
void RangeMap::checkLayout(const CrpsCounters& traits, U32 rangeCount) const {
  const bool egqTm = useEgqTm(fapRevMajor_);
  // Mirrors the predicates in kinds, and must change with them: 2 queue kinds, 3 special ACL kinds
  // and the ECN kind can be missing. With egqTm and the rest present, 10 - 2 = 8 ranges are
  // expected.
  const U32 absent = (egqTm ? 2 : 0) + (withSpecialAcls(traits) ? 0 : 3) + (withEcn(traits) ? 0 : 1);
  KIRO_ASSERT_AS(
      EgressEntryRange::numRanges() - absent == rangeCount,
      "Hardware::Zodo::CrpsCounters::maxEgressEntryType() + 1 - egqTmRangeAdjustment == rangeCount");
  KIRO_ASSERT(numEntries() > 0);
  if (egqTm) {
    // Default drop takes the one entry at its index and ECN follows directly. On Jericho ECN
    // starts at 4096, so that index is 4095.
    KIRO_ASSERT_AS(traits.egAclDefaultDropIndex() + 1 + range(egressEcn).numEntries() == numEntries(),
                   "( ( crpsCounters->egAclDefaultDropIndex() + 1 ) + numEgressEcnEntries ) == numEntries()");
  } else {
    // Here the kinds share the space of the queues of every port, so growing one means shrinking
    // another by as much.
    KIRO_ASSERT_AS(numEntries() == EgressQueueAllCounters::numEntries(fapRevMajor_),
                   "numEntries() == EgressQueueAllCounters::numEntries( fapRevMajor() )");
    KIRO_ASSERT(ranges() == rangeCount);
  }
}

auto CrpsCounters::egressEntryRange(EgressEntryType id, FapRevMajor fapRevMajor) -> EgressEntryRange {
  return mapWith(id, fapRevMajor, __func__)->range(id);
}

U32 CrpsCounters::egressEntryRangeBase(EgressEntryType id, FapRevMajor fapRevMajor) {
  return mapWith(id, fapRevMajor, __func__)->base(id);
}

auto CrpsCounters::egressEntryFinder(U32 entryAddr, FapRevMajor fapRevMajor) -> EgressEntryType {
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " entryAddr ", entryAddr, " fapRevMajor ", fapRevMajor);
  const auto map = RangeMap::rangeMapFactory(fapRevMajor);
  // Walks by type number, not through kinds, and tests only the end of each range. That is enough
  // as long as the numbers rise with the place in memory: with MLAG at 21504 to 21679, address
  // 21600 lies past the queue counters' end but before MLAG's. An empty kind then ends where the
  // one before it does, so it is not returned.
  for (const auto [type, range] : map->rangeEntries()) {
    if (entryAddr < map->base(type) + range.numEntries()) return type;
  }
  KIRO_VERIFY_FAIL("entryAddr < egressRangeMap->numEntries()", "Unknown Egress CRPS Entry Address ",
                   entryAddr);
}

U32 CrpsCounters::numEgressEntries() const {
  KIRO_TRACE(crpsTraceHandle, 8, __func__);
  return RangeMap::rangeMapFactory(fapRevMajor())->numEntries();
}

U32 CrpsCounters::egqAceCounterProfileOffset() const {
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " fapRevMajor ", fapRevMajor());
  return baseInGroups(egressAclMlag, fapRevMajor());
}

U32 CrpsCounters::egqPpCounterProfileOffset() const {
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " fapRevMajor ", fapRevMajor());
  // With egqTm the queue counters are not in this memory, so the profile starts at ECN. Otherwise
  // it starts at the queue counters, whose base is 0 as they lie first.
  return baseInGroups(useEgqTm(fapRevMajor()) ? egressEcn : egressCountQueue, fapRevMajor());
}

U32 CrpsCounters::egqQpCounterProfileOffset() const {
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " fapRevMajor ", fapRevMajor());
  KIRO_VERIFY_AS(useEgqTm(fapRevMajor()), "useEgqTm( fapRevMajor() )",
                 "egqQpCounterProfileOffset should not be used on non-egqTm systems");
  // The total is used as a base, so the offset lies just past the last kind, again in groups.
  const U32 total = RangeMap::rangeMapFactory(fapRevMajor())->numEntries();
  return total / egressEntryGroupSize(fapRevMajor());
}

KIRO_TYPE(CrpsCounters::EgressEntryRange) { KIRO_REFLECT(maxEntry); }
KIRO_TYPE(CrpsCounters::EgressEntryRangeMap) {
  type.factory(CrpsCounters::egressEntryRangeMapFactory);
  KIRO_REFLECT(fapRevMajor, range, base, numEntries, rangeMapFactory, handleInitialized, initialized);
}

}  // namespace Hardware::Zodo
