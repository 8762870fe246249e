// The system's chips, cards and ports, as the agent that owns them publishes them.
//
// It enforces no rule between its collections; SystemDescription.h fills them consistently.
#pragma once

#include <functional>

#include "platform/bruvik/IntfId.h"
#include "platform/chip/FapRevision.h"
#include "platform/chip/Fapmask.h"
#include "platform/chip/Ids.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

KIRO_ENUM(CardKind, cardKindUnknown_, cardKindLinecard_, cardKindFabric_, cardKindSupervisor_);

// A card and the switch chips on it. Its genTime changes when the card is replaced.
class CardInfo : public Kiro::Value<CardInfo> {
 public:
  KIRO_VALUE(CardInfo, (CardKind, kind), (U16, firstFapId), (U32, numFaps), (Kiro::Seconds, genTime));
};

// A chassis slot: it holds the fabric elements from firstFeId to firstFeId + feIdSpan, both included.
class SlotInfo : public Kiro::Value<SlotInfo> {
 public:
  KIRO_VALUE(SlotInfo, (FeId, firstFeId), (U32, feIdSpan));
};

// Where a front-panel port is. The default one is nowhere.
class PortMap : public Kiro::Value<PortMap> {
 public:
  KIRO_VALUE(PortMap, (FapId, fapId), (FapPortId, fapPortId));
};

class CoreMap : public Kiro::Value<CoreMap> {
 public:
  KIRO_VALUE(CoreMap, (LocalCoreId, localCoreId));
};

class Status : public Kiro::PtrInterface {
 public:
  using PtrConst = Kiro::Ptr<const Status>;

  // Rises with every change of an attribute below, before any watcher hears of it. A reader that keeps what
  // it works out from the status compares this with the count it had then, wherever it uses what it kept.
  // It wraps, as the counter engine's version does, at 2^32.
  U32 changes() const { return changes_; }

  // Switch chips. They are numbered below numFaps, perhaps with gaps.
  KIRO_ATTRIBUTE(U16, numFaps);
  KIRO_COLLECTION(FapId, FapRevision, fapRevision, Kiro::Order::key);
  KIRO_COLLECTION(FapId, FapType, fapType, Kiro::Order::key);
  KIRO_COLLECTION(FapId, U32, fapNumCores, Kiro::Order::key);
  KIRO_COLLECTION(FapId, Kiro::String, fapName, Kiro::Order::key);
  KIRO_COLLECTION(Kiro::String, FapId, fapNameToId, Kiro::Order::key);
  KIRO_COLLECTION(FapRevision, SchanAccel::Fapmask, fapmaskForRevision);
  KIRO_COLLECTION(FapRevMajor, FapType, supportedFapRevMajor, Kiro::Order::key);
  // The family of the oldest chip, which the system as a whole behaves as.
  KIRO_ATTRIBUTE(FapType, systemFapType);

  KIRO_COLLECTION(SystemCoreId, FapId, coreIdToFapId);
  KIRO_COLLECTION(SystemCoreId, LocalCoreId, systemCoreIdToLocalCoreId);

  // Fabric elements, cards and slots.
  KIRO_COLLECTION(FeId, Kiro::String, feName, Kiro::Order::key);
  KIRO_COLLECTION(Kiro::String, FeId, feNameToId, Kiro::Order::key);
  KIRO_COLLECTION(Kiro::String, CardInfo, cardInfo, Kiro::Order::key);
  KIRO_COLLECTION(Kiro::String, SlotInfo, slotInfo, Kiro::Order::key);
  KIRO_ATTRIBUTE(bool, fabricCapacityEventsEnabled);

  // The port map. Its owner changes the collections and then raises the version.
  KIRO_COLLECTION(Bruvik::IntfId, SystemPhyPortId, intfToSpid, Kiro::Order::key);
  KIRO_COLLECTION(SystemPhyPortId, PortMap, portMap);
  KIRO_COLLECTION(SystemPhyPortId, CoreMap, coreMap);
  KIRO_ATTRIBUTE(bool, portMapValid);
  KIRO_COUNTER(U32, portMapVersion);

  KIRO_ATTRIBUTE(bool, forceJerichoEedbCoding);
  KIRO_ATTRIBUTE(U32, minEgressRaclLabel);
  KIRO_ATTRIBUTE(U32, maxEgressRaclLabel);

 private:
  // Every mutator above stores through one of these.
  template <class Attribute, class T>
  void assign(Attribute attribute, T& field, std::type_identity_t<T> value) {
    if (field != value) ++changes_;
    PtrInterface::assign(attribute, field, std::move(value));
  }
  template <class Attribute, class... Key>
  void notify(Attribute attribute, const Key&... key) {
    ++changes_;
    PtrInterface::notify(attribute, key...);
  }

  U32 changes_ = 0;
};

Kiro::Ptr<Status> statusFactory();

// The largest value of `function` over the major revisions present, of one family or, with
// fapTypeUnknown_, of all. 0 for a null or empty status.
U32 maxForFapRevMajors(const Status::PtrConst& status, FapType family,
                       const std::function<U32(FapRevMajor)>& function);

// Every chip has room for this many in the numbering of system cores and TCAMs.
inline constexpr U32 coreIdsPerFap = LocalCoreId::max() + 1;

// Null for a core that the status does not list.
SystemTcamId fapLocalCoreIdToSystemTcamId(const Status::PtrConst& status, FapId fapId, LocalCoreId coreId);

// A chip named "Jericho3/1" is on "Linecard3". One without a slot in its name is on "FixedSystem".
Kiro::String fapNameToLinecardName(const Kiro::String& fapName);

}  // namespace Hardware::Zodo
