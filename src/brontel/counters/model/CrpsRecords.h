// The keys, addresses and lists that the traits answer with.
#pragma once

#include "brontel/counters/model/CrpsCounters.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

// A set of sources.
class CrpsCounters::CrpsSourceList : public Kiro::PtrInterface {
 public:
  KIRO_SET(CrpsSource, crpsSource);
};

// What one segment of counter memory belongs to.
class CrpsCounters::FapAndCrpsSource : public Kiro::Value<FapAndCrpsSource> {
 public:
  KIRO_VALUE(FapAndCrpsSource, (FapId, fapId), (CrpsSource, crpsSource));

  Counters::CrpsSourceType sourceType() const { return crpsSource_.sourceType(); }
  U16 sourceId() const { return crpsSource_.sourceId(); }
};

// What a register's descriptor needs to give its S-channel address.
class CrpsCounters::SchanAddressInfo : public Kiro::Value<SchanAddressInfo> {
 public:
  KIRO_VALUE(SchanAddressInfo, (U32, variant), (U32, identifier), (U32, tableEntry), (U32, arrayIndex));
};

// An engine's place in the engine database of the Jericho2 family.
class CrpsCounters::EngineDbBankIndex : public Kiro::Value<EngineDbBankIndex> {
 public:
  KIRO_VALUE(EngineDbBankIndex, (U8, dbBank), (bool, hasSecondIndex), (U8, firstIndex), (U8, secondIndex));
};

}  // namespace Hardware::Zodo
