/*
 * Fills two configuration objects from the static counter tables, and gives names to chips. Each
 * constructor runs its handleInitialized(), which hands a table and a shortest span to describe();
 * that enters the rows, then the queues, and sets the initialized flag last.
 */
#include "brontel/counters/AradDropCounterInfo.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

using Trimo::Counters::CounterId;

constexpr U32 minute = 60, hour = 60 * minute, day = 24 * hour, week = 7 * day;

void describe(Trimo::Counters::DropCounterConfig& config, std::span<const DropCounterRow> rows,
              U32 shortestSpan) {
  const Kiro::PtrInterface::Hold self(config);
  for (const DropCounterRow& row : rows) {
    // The id is the distance from the first row, so the loop must bind by reference: a copy would
    // have an unrelated address.
    const CounterId id(&row - rows.data());
    config.counterInfoIs(id, {id, row.name, row.kind, row.number});
    config.counterNameToIdIs(row.name, id);
    config.counterIdToNameIs(id, row.name);
  }
  U32 index = 0;
  // Spans are in seconds. Queue 0 gets 60 for drop counters or 300 for flow trends; queues 1 to 4
  // get 600, 3600, 86400 and 604800.
  for (const U32 span : {shortestSpan, 10 * minute, hour, day, week}) config.queueInfoIs(index++, span);
  config.initializedIs(true);
}

}  // namespace

AradDropCounterInfo::AradDropCounterInfo(const Status::PtrConst& zodoStatus) : zodoStatus_(zodoStatus) {
  AradDropCounterInfo::handleInitialized();
}

void AradDropCounterInfo::handleInitialized() {
  describe(*this, {dropCounterInfo, dropCounterInfoLength}, minute);
}

Kiro::String AradDropCounterInfo::getChipName(Trimo::Counters::ChipType chipType, U32 chipId) const {
  const char* prefix = "";
  Kiro::String name;
  if (chipType == Trimo::Counters::chipTypeFap_) {
    prefix = "FapId";
    name = zodoStatus_->fapName(FapId(chipId));
  } else if (chipType == Trimo::Counters::chipTypeFe_) {
    prefix = "FeId";
    name = zodoStatus_->feName(FeId(chipId));
  }
  // Without a name from the status, chip 3 becomes "FapId:3" or "FeId:3", and ":3" for another
  // type.
  return name.empty() ? Kiro::concat(prefix, ':', chipId) : name;
}

AradFlowTrendInfo::AradFlowTrendInfo() { AradFlowTrendInfo::handleInitialized(); }

void AradFlowTrendInfo::handleInitialized() {
  describe(*this, {flowTrendInfo, flowTrendInfoLength}, 5 * minute);
}

Kiro::Ptr<AradDropCounterInfo> aradDropCounterInfoFactory(const Status::PtrConst& zodoStatus) {
  return Kiro::make<AradDropCounterInfo>(zodoStatus);
}

Kiro::Ptr<AradFlowTrendInfo> aradFlowTrendInfoFactory() { return Kiro::make<AradFlowTrendInfo>(); }

KIRO_TYPE(AradFlowTrendInfo) { type.factory(aradFlowTrendInfoFactory); }
KIRO_TYPE(AradDropCounterInfo) {
  type.factory(aradDropCounterInfoFactory);
  KIRO_REFLECT(zodoStatus);
}

}  // namespace Hardware::Zodo
