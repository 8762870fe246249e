// The kinds of counter that share the egress counter memory, and how many entries each takes.
//
//   CrpsCounters::EgressAclMlagCounters::numEntries(majorArad_)   // 176
//
// Each counted thing takes one group of egressEntryGroupSize() entries, so a revision that has no group
// size stops the process.
#pragma once

#include "brontel/counters/model/CrpsCounters.h"

namespace Hardware::Zodo {

// What every kind has. Self says in numEntries() how large it is.
template <class Self, CrpsCounters::EgressEntryType ownType>
class EgressEntryKind : public Kiro::Value<Self> {
 public:
  KIRO_FIELDS(EgressEntryKind, entryType);
  EgressEntryKind() = default;
  // Replaces the kind's own type in this one object; the sizes stay those of Self, since they are
  // static.
  explicit EgressEntryKind(CrpsCounters::EgressEntryType entryType) : entryType_(entryType) {}

  CrpsCounters::EgressEntryType entryType() const { return entryType_; }
  void entryTypeIs(CrpsCounters::EgressEntryType value) { entryType_ = value; }

  // Counted from the start of the kind, not of the memory: 176 entries give 175. It needs a kind
  // with at least one entry, as 0 - 1 wraps round.
  static U32 maxEntry(FapRevMajor major) { return Self::numEntries(major) - 1; }

  static void reflectAttributes(auto& type) {
    type.template constructor<CrpsCounters::EgressEntryType>();
    type.attribute("entryType", &Self::entryType, &Self::entryTypeIs);
    // EgressQueueCountersBase has no numEntries(), and naming maxEntry() for it would instantiate
    // a body that does not compile. The test works because Self is complete by the time this body
    // is instantiated.
    if constexpr (requires { &Self::numEntries; }) {
      type.operation("numEntries", &Self::numEntries);
      type.operation("maxEntry", &maxEntry);
    }
  }

 protected:
  // Kinds state their size in groups and leave the revision to this step: 88 groups are 176
  // entries on Arad and 88 on Jericho.
  static U32 entriesFor(U32 groups, FapRevMajor major) {
    return groups * CrpsCounters::egressEntryGroupSize(major);
  }

 private:
  CrpsCounters::EgressEntryType entryType_ = ownType;
};

// A kind that counts each queue: by port, traffic class, drop precedence and destination class.
template <class Self, CrpsCounters::EgressEntryType ownType>
class EgressQueueKind : public EgressEntryKind<Self, ownType> {
 public:
  using EgressEntryKind<Self, ownType>::EgressEntryKind;

  // The levels nest: a drop precedence spans 2 destination classes of one queue, a traffic class 8
  // / 2 = 4 drop precedences, and a port 64 / 8 = 8 traffic classes.
  KIRO_CONSTANTS((U32, queuesPerDestinationClass, 1), (U32, queuesPerDropPrecedence, 2),
                 (U32, queuesPerTc, 8), (U32, queuesPerPort, 64));

  static U32 entriesPerQueue(FapRevMajor major) { return CrpsCounters::egressEntryGroupSize(major); }
  static U32 entriesPerDestinationClass(FapRevMajor major) {
    return queuesPerDestinationClass() * entriesPerQueue(major);
  }
  static U32 entriesPerDropPrecedence(FapRevMajor major) {
    return queuesPerDropPrecedence() * entriesPerQueue(major);
  }
  static U32 entriesPerTc(FapRevMajor major) { return queuesPerTc() * entriesPerQueue(major); }
  static U32 entriesPerPort(FapRevMajor major) { return queuesPerPort() * entriesPerQueue(major); }
};

// The queues of so many ports.
template <class Self, CrpsCounters::EgressEntryType ownType, U32 ports>
class EgressPortsKind : public EgressQueueKind<Self, ownType> {
 public:
  using EgressQueueKind<Self, ownType>::EgressQueueKind;

  static constexpr U32 numPortsPerFap() { return ports; }
  static constexpr U32 numQueues() { return ports * Self::queuesPerPort(); }
  // A kind may hide this with its own numEntries(), as the ECN kind does; maxEntry() and the
  // registration ask Self and so see that one.
  static U32 numEntries(FapRevMajor major) { return ports * Self::entriesPerPort(major); }
};

// A kind that counts one thing for the whole chip.
template <class Self, CrpsCounters::EgressEntryType ownType>
class EgressChipKind : public EgressEntryKind<Self, ownType> {
 public:
  using EgressEntryKind<Self, ownType>::EgressEntryKind;

  static U32 entriesPerFap(FapRevMajor major) { return Self::entriesFor(1, major); }
  static U32 numEntries(FapRevMajor major) { return entriesPerFap(major); }
};

// A kind that counts each ACL entry pointer of a span.
template <class Self, CrpsCounters::EgressEntryType ownType>
class EgressAceKind : public EgressEntryKind<Self, ownType> {
 public:
  using EgressEntryKind<Self, ownType>::EgressEntryKind;

  // The size of one pointer's group only. How many pointers the span holds is left to the derived
  // kind, which supplies numEntries().
  static U32 entriesPerAcePtr(FapRevMajor major) { return Self::entriesFor(1, major); }
};

class CrpsCounters::EgressEntryInfo : public Kiro::Value<EgressEntryInfo> {
 public:
  KIRO_VALUE(EgressEntryInfo, (EgressEntryType, entryType));
};

// Gives the queue arithmetic without a port count, so it has no numEntries() and no total size.
class CrpsCounters::EgressQueueCountersBase
    : public EgressQueueKind<EgressQueueCountersBase, egressCountQueue> {
 public:
  using EgressQueueKind::EgressQueueKind;
};

// With 168 ports this is 10752 queues, which take 21504 entries on Arad. The 20 reserved ports are
// a kind of their own, as their entries lie apart, at the end of the memory.
class CrpsCounters::EgressQueueCounters : public EgressPortsKind<EgressQueueCounters, egressCountQueue, 168> {
 public:
  using EgressPortsKind::EgressPortsKind;

  // Counts of entries and of counters differ by the source's countersPerEntry(). On Arad a traffic
  // class has 8 * 2 = 16 entries, hence 16 times that many counters.
  static U32 countersPerTc(FapRevMajor major) {
    return entriesPerTc(major) * egressCrps().countersPerEntry();
  }
  static U32 countersPerPort(FapRevMajor major) {
    return entriesPerPort(major) * egressCrps().countersPerEntry();
  }
};

class CrpsCounters::EgressQueueReservedPortsCounters
    : public EgressPortsKind<EgressQueueReservedPortsCounters, egressCountQueueReservedPorts, 20> {
 public:
  using EgressPortsKind::EgressPortsKind;
};

// Every port, with those whose entries the other kinds have taken.
class CrpsCounters::EgressQueueAllCounters
    : public EgressPortsKind<EgressQueueAllCounters, egressCountQueue, maxUsedFapPorts()> {
 public:
  using EgressPortsKind::EgressPortsKind;
};

class CrpsCounters::EgressEcnCounters : public EgressPortsKind<EgressEcnCounters, egressEcn, 128> {
 public:
  using EgressPortsKind::EgressPortsKind;

  // 0 on a revision that cannot count ECN marks.
  static U32 numEntries(FapRevMajor major);
};

class CrpsCounters::EgressAclMlagCounters : public EgressEntryKind<EgressAclMlagCounters, egressAclMlag> {
 public:
  using EgressEntryKind::EgressEntryKind;

  static U32 entriesPerPort(FapRevMajor major) { return entriesFor(1, major); }
  // The span runs from this kind's start to that of the MTU counters, so moving either constant
  // resizes it. It is 88 groups, which at 2 entries each make the 176 of Arad.
  static U32 numEntries(FapRevMajor major) { return entriesFor(mtu - mlagBase, major); }
};

class CrpsCounters::EgressMtuCounters : public EgressChipKind<EgressMtuCounters, egressMtu> {
 public:
  using EgressChipKind::EgressChipKind;
};

class CrpsCounters::EgressAclAggregateCounters
    : public EgressChipKind<EgressAclAggregateCounters, egressAclAggregate> {
 public:
  using EgressChipKind::EgressChipKind;
};

class CrpsCounters::EgressMcastRoutedTtl1Counters
    : public EgressChipKind<EgressMcastRoutedTtl1Counters, egressMcastRoutedTtl1> {
 public:
  using EgressChipKind::EgressChipKind;
};

class CrpsCounters::EgressAclReservedRegion
    : public EgressAceKind<EgressAclReservedRegion, egressAclReserved> {
 public:
  using EgressAceKind::EgressAceKind;

  // Needs the revision's traits, since the span depends on where they put the per-rule counters.
  static U32 reservedCounters(FapRevMajor major);
  static U32 numEntries(FapRevMajor major);
};

class CrpsCounters::EgressAclPerRuleCounters
    : public EgressAceKind<EgressAclPerRuleCounters, egressAclPerRule> {
 public:
  using EgressAceKind::EgressAceKind;

  static U32 aclCounters(FapRevMajor major);
  static U32 numEntries(FapRevMajor major);
};

class CrpsCounters::EgressAclDefaultDropCounters
    : public EgressAceKind<EgressAclDefaultDropCounters, egressDefaultDrop> {
 public:
  using EgressAceKind::EgressAceKind;

  static U32 numEntries(FapRevMajor major) { return entriesPerAcePtr(major); }
};

// Where the Jericho2 family's egress ACL counters start.
class CrpsCounters::EgAclCounterBase : public Kiro::Holder<EgAclCounterBase> {
 public:
  using Holder::Holder;
  // Only the aggregate start is written here; the others are read from baseRow, so a change of
  // that row carries over to them.
  KIRO_CONSTANTS((U32, aggregate, 0), (U32, reserved, baseRow.egAclReservedBaseIndex),
                 (U32, perRule, baseRow.egAclPerRuleBaseIndex),
                 (U32, defaultDrop, baseRow.egAclDefaultDropIndex));
};

}  // namespace Hardware::Zodo
