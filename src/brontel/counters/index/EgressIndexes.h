// The entries of the egress counter memory and of the egress traffic manager.
//
// A field that a revision has no layout for stops the process when it is read or set.
#pragma once

#include "brontel/counters/index/EntryIndex.h"
#include "brontel/counters/model/EgressEntryKinds.h"
#include "brontel/counters/model/QueueCounters.h"

namespace Hardware::Zodo {

class EgressCrpsIndex : public Kiro::Holder<EgressCrpsIndex> {
 public:
  using Holder::Holder;

  static U32 egressRangeBase(CrpsCounters::EgressEntryType rangeId, FapRevMajor fapRevMajor) {
    return CrpsCounters::egressEntryRangeBase(rangeId, fapRevMajor);
  }
};

// An index into the range of one kind of egress entry.
template <class Self, class Kind>
class EgressRangeIndex : public EgressCrpsIndex, public RevisionIndex<Self> {
  using Index = RevisionIndex<Self>;

 public:
  using Index::Index;
  // The index's own, not those of the empty base.
  using Index::eachField, Index::hash, Index::text, Index::validate;

  // Asked for only when needed, since an index may exist on a revision that does not lay its range out.
  U32 base() const { return egressRangeBase(Kind().entryType(), this->fapRevMajor_); }
  IndexLimit limit() const { return {Kind::maxEntry(this->fapRevMajor_), Self::limitText}; }
};

class EgressQueueCrpsIndex
    : public EgressRangeIndex<EgressQueueCrpsIndex, CrpsCounters::EgressQueueAllCounters> {
 public:
  using EgressRangeIndex::EgressRangeIndex;
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:197";

  BRONTEL_BIT_FIELD(offset, U32, fapPortId, 7, 14);
  BRONTEL_BIT_FIELD(offset, Counters::TrafficClass, tc, 4, 6);
  BRONTEL_BIT_FIELD(offset, U8, dropPrecedence, 2, 3);
  BRONTEL_BIT_FIELD(offset, CrpsCounters::DestinationClass, destinationClass, 1, 1);
  BRONTEL_BIT_FIELD(offset, CrpsCounters::AdmissionResult, admissionResult, 0, 0);
  U32 storageAddr() const { return entryAddr(); }
};

class EgressEcnCounterCrpsIndex
    : public EgressRangeIndex<EgressEcnCounterCrpsIndex, CrpsCounters::EgressEcnCounters> {
 public:
  using EgressRangeIndex::EgressRangeIndex;
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:288";

  BRONTEL_BIT_FIELD(offset, U32, fapPortId, 6, 13);
  BRONTEL_BIT_FIELD(offset, Counters::TrafficClass, tc, 3, 5);
  BRONTEL_BIT_FIELD(offset, U8, dropPrecedence, 1, 2);
  BRONTEL_BIT_FIELD(offset, CrpsCounters::DestinationClass, destinationClass, 0, 0);
};

class EgressAclMlagCrpsIndex
    : public EgressRangeIndex<EgressAclMlagCrpsIndex, CrpsCounters::EgressAclMlagCounters> {
 public:
  using EgressRangeIndex::EgressRangeIndex;
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:221";

  U32 acePtrIndex() const;
  // There is one for each system port of the chip; any other stops the process.
  void acePtrIndexIs(U32 acePtrIndex) &;
};

class EgressMtuCrpsIndex : public EgressRangeIndex<EgressMtuCrpsIndex, CrpsCounters::EgressMtuCounters> {
 public:
  using EgressRangeIndex::EgressRangeIndex;
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:234";
};

class EgressAclAggregateCrpsIndex
    : public EgressRangeIndex<EgressAclAggregateCrpsIndex, CrpsCounters::EgressAclAggregateCounters> {
 public:
  using EgressRangeIndex::EgressRangeIndex;
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:245";
};

class EgressMcastRoutedTtl1CrpsIndex
    : public EgressRangeIndex<EgressMcastRoutedTtl1CrpsIndex, CrpsCounters::EgressMcastRoutedTtl1Counters> {
 public:
  using EgressRangeIndex::EgressRangeIndex;
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:256";

  U32 acePtrIndex() const;
  void acePtrIndexIs(U32 acePtrIndex) &;
};

class EgressAclPerRuleCrpsIndex
    : public EgressRangeIndex<EgressAclPerRuleCrpsIndex, CrpsCounters::EgressAclPerRuleCounters> {
 public:
  using EgressRangeIndex::EgressRangeIndex;
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:269";

  // The rule's number, counted from the first per-rule ACL entry pointer.
  U32 bitmapIndex() const;
  void bitmapIndexIs(U32 bitmapIndex) &;
  U32 acePtrIndex() const;
  void acePtrIndexIs(U32 acePtrIndex) &;
  CrpsIndex asCrpsIndex() const { return {base(), offset_}; }
};

class EgressTmCrpsIndex : public RevisionIndex<EgressTmCrpsIndex> {
 public:
  using RevisionIndex::RevisionIndex;
  IndexLimit limit() const {
    return {CrpsCounters::EgressTmQueueCounters::maxEntry(fapRevMajor_), "Expr @CrpsEntryIndex:140"};
  }

  BRONTEL_BIT_FIELD(offset, U16, qPair, layout().qPair);
  BRONTEL_BIT_FIELD(offset, Counters::TrafficClass, tcLsb, layout().tcLsb);
  BRONTEL_BIT_FIELD(offset, CrpsCounters::DestinationClass, destinationClass, layout().destinationClass);
  BRONTEL_BIT_FIELD(offset, CrpsCounters::AdmissionResult, admissionResult, layout().admissionResult);
  // The counter store keeps every revision's entries in Jericho's layout.
  U32 storageAddr() const;

 private:
  struct Layout {
    BitRange qPair, tcLsb, destinationClass, admissionResult;
  };
  static constexpr Layout jerichoLayout{{4, 12}, {2, 3}, {1, 1}, {0, 0}};
  static constexpr Layout jericho2Layout{{3, 11}, {1, 2}, {12, 12}, {0, 0}};

  const Layout& layout() const;
};

class EgressTmMtuCrpsIndex : public PlainIndex<EgressTmMtuCrpsIndex> {
 public:
  using PlainIndex::PlainIndex;
  U32 base() const { return CrpsCounters::EgressTmMtuCounters::base(); }
  IndexLimit limit() const {
    return {CrpsCounters::EgressTmMtuCounters::maxEntry(), "CrpsCounters::EgressTmMtuCounters::maxEntry"};
  }
};

}  // namespace Hardware::Zodo
