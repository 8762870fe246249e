// A shadow on simulated chips, and a descriptor whose layout a test chooses.
#pragma once

#include <algorithm>

#include "brontel/shadow/SchanAccelShadowSm.h"
#include "sim/System.h"
#include "support/Expect.h"

namespace ShadowTesting {

using namespace Hardware::Zodo::SchanAccelShadow;
using Hardware::Zodo::FapId;
using Hardware::Zodo::FapRevision;
using Kiro::Ptr;
using Outcome = BatchNotifiee::PtrConst;
using Sim::Words;

// The shadow memory, which can also put a fresh copy of each entry in its place, telling no one, so that the
// one that the machine or an agent reached ends.
struct ReplaceableShadow : ShadowStatus {
  void entriesReplaced() {
    for (const auto& [id, entry] : shadowMem_) {
      Ptr<ShadowEntry> fresh = Kiro::make<ShadowEntry>(id, entry->sizeInBytes());
      std::copy_n(entry->memPtr(), entry->sizeInWords(), fresh->memPtr());
      fresh->regVersionStatusIs(entry->regVersionStatus());
      shadowMem_.exchange(id, fresh);
    }
  }
};

// The identifier is the block, the array index the access type and the entry the address, moved by
// `shift` entries: a test moves the descriptor as a subclass whose layout changes would.
template <class Base>
class DescriptorOver : public Base {
 public:
  static constexpr U32 absentEntry = 0xdead;

  explicit DescriptorOver(Words value, bool table = false)
      : Base(Hardware::chipTypeJericho2, reinterpret_cast<U8*>(value.data()), U32(value.size()) * 4, false, 0,
             0),
        words(std::move(value)),
        table_(table) {}

  U16 width() const override { return U16(words.size()); }
  bool isTable() const override { return table_; }
  bool getSchanAddress(U32& address, U8& acctype, U8& dstblk, U16 identifier, U32 tableEntry,
                       U16 arrayIndex) const override {
    address = tableEntry + shift, acctype = U8(arrayIndex), dstblk = U8(identifier);
    return tableEntry != absentEntry;
  }

  void setField64(U32, U64) override {}
  U16 fieldWidth(U32) const override { return 0; }
  U16 fieldOffset(U32) const override { return 0; }
  U16 fieldCount() const override { return 0; }
  Raw4096 allFieldsMask() const override { return {}; }
  U16 instanceCount() const override { return 1; }

  Words words;
  U32 shift = 0;

 private:
  bool table_;
};
using Descriptor = DescriptorOver<AsicUtils::BcmAsicBase>;

inline RegId reg(U32 chip, U32 address) { return {FapId(chip), 2, 5, address, false}; }

inline Sim::Location locationOf(const RegId& id) {
  return {id.isTable(), id.accType(), id.dstBlk(), id.addr()};
}

inline Words wordsOf(const Ptr<const ShadowEntry>& entry) {
  return entry ? Words(entry->memPtr(), entry->memPtr() + entry->sizeInWords()) : Words();
}

struct Write {
  RegId id;
  Words value;
};

// The agent's side alone.
struct Batches {
  Ptr<ShadowBatchConfig> open(const std::vector<Write>& writes = {}) const {
    Ptr<ShadowBatchConfig> batch = ShadowConfig::batchConfigFactory(config, status);
    for (const auto& [id, value] : writes) {
      batch->newWriteCmd(std::make_shared<Descriptor>(value, id.isTable()), id.fapId(), id.dstBlk(),
                         id.addr(), id.accType());
    }
    return batch;
  }
  Outcome commit(const std::vector<Write>& writes) const { return open(writes)->commit(); }

  const Ptr<ShadowConfig> config = shadowConfigFactory();
  const Ptr<ShadowStatus> status = Kiro::make<ReplaceableShadow>();
};

struct Rig : Batches {
  static constexpr U32 chips = 3;
  // What the write of one word takes of the ring; three of them fit a command batch.
  static constexpr U64 oneWrite = 40;

  Ptr<SchanAccelShadowSm> makeSm(U64 usableBytes) const {
    return schanAccelShadowSmFactory(config, status, usableBytes, ring->config(), ring->status(),
                                     system.readiness, request, bypass);
  }

  static void runRing() { Kiro::activityLoop().runUntilIdle(); }
  bool completeOne() const { return system.ringSm->completeBatch(); }
  Words shadowed(const RegId& id) const { return wordsOf(status->shadowMem(id)); }
  Words onChip(const RegId& id) const { return system.chip(id.fapId().value()).entry(locationOf(id)); }

  // The number of commands in each batch that waits for the ring.
  std::vector<U32> waiting() const {
    std::vector<U32> sizes;
    for (const auto& [key, batch] : ring->config()->cmdBatchEntries()) sizes.push_back(batch->cmds());
    return sizes;
  }

  // For when the ring is idle and the agent holds no batch.
  void expectNothingLeft() const {
    EXPECT_EQ(config->batchIdAllocatorStatus()->numbersInUse(), 0u);
    EXPECT_EQ(config->batchConfigs(), 0u);
    EXPECT_EQ(config->regConfigInfos(), 0u);
    EXPECT_EQ(sm->batchStatuss(), 0u);
    for (const auto& [id, cache] : sm->regBatchCacheEntries()) EXPECT_EQ(cache->batchIds(), 0u) << id;
    for (const auto& [id, entry] : status->shadowMemEntries()) EXPECT_EQ(entry->regVersionStatus(), 0u) << id;
  }

  Sim::RunningSystem system{{{0, FapRevision::fapRevJericho2()},
                             {1, FapRevision::fapRevArad()},
                             {2, FapRevision::fapRevJericho2c()}}};
  const Ptr<SchanAccel::CmdRingConfigStatusPair> ring = system.addClient("shadow");
  const Ptr<DownloadRequest> request = downloadRequestFactory();
  const Ptr<Hardware::Zodo::BypassHardware> bypass = Hardware::Zodo::bypassHardwareFactory();
  Ptr<SchanAccelShadowSm> sm = makeSm(3 * oneWrite);
};

}  // namespace ShadowTesting
