/*
 * Hands out batch ids and keeps the tables of raw pointers through which committed batches and
 * version counters are found. Construction sets up the id allocator, and the factory draws a
 * number from it for each new batch. A commit first gets a counter for each write and stores the
 * batch last; the batch's cleanup removes it and releases its number.
 */
#include "brontel/shadow/ShadowConfig.h"

#include "brontel/shadow/RegConfigInfo.h"
#include "brontel/shadow/ShadowBatchConfig.h"
#include "brontel/shadow/Traces.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo::SchanAccelShadow {

Kiro::Ptr<ShadowConfig> shadowConfigFactory() { return Kiro::make<ShadowConfig>(); }

void ShadowConfig::handleInitialized() {
  const Hold self(*this);
  KIRO_TRACE(shadowTrace, 9, "ShadowConfig::handleInitialized");
  const auto config = batchIdAllocatorConfigIs({0, maxBatchId});
  config->expiryTimeIs(0.0);
  // Needs the config and status made first. A repeated call passes the same objects again, so with
  // an unchanged clock the allocator stays.
  batchIdAllocatorIs(config, batchIdAllocatorStatusIs(), Kiro::activityManager()->clock());
}

Kiro::Ptr<ShadowBatchConfig> ShadowConfig::batchConfigFactory(
    const Kiro::Ptr<ShadowConfig>& givenConfig, const Kiro::Ptr<const ShadowStatus>& givenStatus) {
  // Held here, as the trace's sink may let go of the caller's.
  const Kiro::Ptr<ShadowConfig> shadowConfig = givenConfig;
  const Kiro::Ptr<const ShadowStatus> shadowStatus = givenStatus;
  KIRO_TRACE(shadowTrace, 9, "ShadowConfig::batchConfigFactory");
  KIRO_ASSERT(shadowConfig);
  KIRO_ASSERT(shadowConfig->batchIdAllocator());
  const S64 number = shadowConfig->batchIdAllocator()->getNumber();
  KIRO_CHECK(number != shadowConfig->batchIdAllocator()->invalidNumber(), "batchConfigFactory",
             " Allocator exhausted, number: ", number);
  // The number is signed and 64 bits wide, so the cast below needs this range: -1 would turn into
  // 4294967295.
  KIRO_CHECK(number >= 0 && number <= Kiro::maxU32(), "batchConfigFactory", " Number out of range: ", number);
  // Not yet in batchConfig: commit() stores it there.
  Kiro::Ptr<ShadowBatchConfig> batch = shadowBatchConfigFactory(U32(number), shadowConfig, shadowStatus);
  KIRO_TRACE(shadowTrace, 9, "ShadowConfig::batchConfigFactory batchId: ", number);
  return batch;
}

Kiro::Ptr<Nesk::NumAllocator> ShadowConfig::batchIdAllocatorIs(
    const Kiro::Ptr<const Nesk::NumAllocatorConfig>& config,
    const Kiro::Ptr<Nesk::NumAllocatorStatus>& status, const Kiro::Ptr<const Kiro::Clock>& clock) {
  Kiro::Ptr<Nesk::NumAllocator> allocator = batchIdAllocator_;
  // Compares identities, not contents. Live batches release their numbers to whichever allocator
  // is current, so it is replaced only when one of its three parts is another object.
  if (!allocator || allocator->config() != config || allocator->status() != status ||
      allocator->clock() != clock) {
    allocator = Nesk::NumAllocator::NumAllocatorIs(config, status, clock);
  }
  assign(batchIdAllocatorAttr, batchIdAllocator_, allocator);
  return allocator;
}

Kiro::Ptr<Nesk::NumAllocatorConfig> ShadowConfig::batchIdAllocatorConfigIs(const Nesk::Range& range) {
  const Hold self(*this);
  auto config =
      batchIdAllocatorConfig_ ? batchIdAllocatorConfig_ : Kiro::make<Nesk::NumAllocatorConfig>(range);
  // Changes a config that already exists in place, so an allocator built on it still matches by
  // pointer.
  config->rangeIs(range);
  assign(batchIdAllocatorConfigAttr, batchIdAllocatorConfig_, config);
  return config;
}

Kiro::Ptr<Nesk::NumAllocatorStatus> ShadowConfig::batchIdAllocatorStatusIs() {
  auto status = batchIdAllocatorStatus_ ? batchIdAllocatorStatus_ : Kiro::make<Nesk::NumAllocatorStatus>();
  assign(batchIdAllocatorStatusAttr, batchIdAllocatorStatus_, status);
  return status;
}

void ShadowConfig::batchConfigIs(ShadowBatchConfig* batch) {
  if (!batch) Kiro::throwMutatorArgNullPointerException(typeid(*this), "batchConfig");
  const U32 batchId = batch->batchId();
  // Stored before the watchers hear of it, so they can look the id up.
  if (batchConfig_.set(batchId, batch)) notify(batchConfigAttr, batchId);
}

void ShadowConfig::regConfigInfoIs(RegConfigInfo* counter) {
  if (!counter) Kiro::throwMutatorArgNullPointerException(typeid(*this), "regConfigInfo");
  const RegId regId = counter->regId();
  if (regConfigInfo_.set(regId, counter)) notify(regConfigInfoAttr, regId);
}

// If a batch writes one register twice, the first write makes the counter and the second finds it.
Kiro::Ptr<RegConfigInfo> ShadowConfig::regConfigInfoOrNew(const RegId& regId) {
  decltype(regConfigInfo_)::Miss miss;
  if (RegConfigInfo* const* counter = regConfigInfo_.find(regId, miss)) return *counter;
  // Made as regConfigInfoFactory makes it, with the one reference to this that it keeps.
  Kiro::Ptr<RegConfigInfo> counter = Kiro::make<RegConfigInfo>(regId, Kiro::Ptr<ShadowConfig>(this));
  RegConfigInfo* stored = counter.get();  // its constructor calls no one, so it is the one stored
  // The table holds a bare pointer, so the local reference keeps the counter alive while watchers
  // run and until the caller takes it.
  regConfigInfo_.add(regId, stored, miss);
  notify(regConfigInfoAttr, regId);
  return counter;
}

KIRO_TYPE(ShadowConfig) {
  type.factory(shadowConfigFactory);
  KIRO_REFLECT(batchConfigFactory, batchIdAllocator, batchIdAllocatorConfig, batchIdAllocatorStatus,
               batchConfig, regConfigInfo, handleInitialized);
}

}  // namespace Hardware::Zodo::SchanAccelShadow
