// The entries of the ingress queues and of the ingress TCAM.
#pragma once

#include "brontel/counters/index/EntryIndex.h"
#include "brontel/counters/model/CrpsCounters.h"

namespace Hardware::Zodo {

class IngressVoqCrpsIndex : public PlainIndex<IngressVoqCrpsIndex> {
 public:
  using PlainIndex::PlainIndex;
  IndexLimit limit() const;

  BRONTEL_BIT_FIELD(offset, U32, voqId, 1, 31);
  BRONTEL_BIT_FIELD(offset, CrpsCounters::AdmissionResult, admissionResult, 0, 0);
  U32 storageAddr() const { return offset_; }
};

class IngressMaxQueueSizeCrpsIndex : public PlainIndex<IngressMaxQueueSizeCrpsIndex> {
 public:
  using PlainIndex::PlainIndex;
  IndexLimit limit() const;

  BRONTEL_BIT_FIELD(offset, U32, voqId, 0, 31);
};

class IngressAclCrpsIndex : public SizedIndex<IngressAclCrpsIndex> {
 public:
  using SizedIndex::SizedIndex;
  static U32 numEntries(FapRevMajor fapRevMajor);
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:81";

  CrpsIndex asCrpsIndex() const { return {base(), offset_}; }
};

class PdpCrpsIndex : public SizedIndex<PdpCrpsIndex> {
 public:
  using SizedIndex::SizedIndex;
  static U32 numEntries(FapRevMajor fapRevMajor);
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:94";
};

class QosCrpsIndex : public SizedIndex<QosCrpsIndex> {
 public:
  using SizedIndex::SizedIndex;
  static U32 numEntries(FapRevMajor fapRevMajor);
  static constexpr const char* limitText = "Expr @CrpsEntryIndex:108";
};

}  // namespace Hardware::Zodo
