// The entries that count a port's or a VSI's packets by protocol.
//
// Jericho2 gives each of them three entries in a row; the older families have bits for the protocol.
// Decoding on a revision with neither layout stops the process.
#pragma once

#include "brontel/counters/index/EntryIndex.h"
#include "platform/counters/FeatureId.h"

namespace Hardware::Zodo {

// By port. It has no limit.
class IpCountersCrpsIndex : public RevisionIndex<IpCountersCrpsIndex> {
 public:
  using RevisionIndex::RevisionIndex;
  IpCountersCrpsIndex(Kiro::TextIterator& at, Kiro::TextIterator end) : RevisionIndex(majorUnknown_) {
    parseFields(at, end);
  }
  static constexpr bool eachField(auto&& visit) {
    return RevisionIndex::eachField(visit) && visit("coreId", &IpCountersCrpsIndex::coreId_);
  }

  U8 coreId() const { return coreId_; }
  void coreIdIs(U8 value) & { coreId_ = value; }

  BRONTEL_BIT_FIELD(offset, U8, inPpPort, 5, 12);
  FlexCounters::IpCounterType ipType() const;
  // 256 for the entries of Jericho2 that belong to no port.
  U32 fapPortId() const;

 private:
  U8 coreId_ = 0;
};

class VsiCountersCrpsIndex : public SizedIndex<VsiCountersCrpsIndex> {
 public:
  using SizedIndex::SizedIndex;
  static U32 numEntries(FapRevMajor fapRevMajor);
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:346";

  BRONTEL_BIT_FIELD(offset, U16, vsiBits, 0, 11);
  BRONTEL_BIT_FIELD(offset, U8, ipTypeBits, 12, 13);
  U16 vsi() const;
  FlexCounters::IpCounterType ipType() const;
};

class EgressVsiCountersCrpsIndex : public SizedIndex<EgressVsiCountersCrpsIndex> {
 public:
  using SizedIndex::SizedIndex;
  static U32 numEntries(FapRevMajor fapRevMajor);
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:363";

  U16 vsi() const;
  FlexCounters::IpCounterType ipType() const;
};

}  // namespace Hardware::Zodo
