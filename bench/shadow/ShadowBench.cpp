#include <malloc.h>

#include <unordered_map>

#include "brontel/regmodel/EgqDcm.h"
#include "brontel/shadow/SchanAccelShadowSm.h"
#include "platform/schanaccel/CmdRingSm.h"
#include "support/Compare.h"

namespace {

using namespace Hardware::Zodo;
using namespace Hardware::Zodo::SchanAccelShadow;
using benchmark::State;

constexpr U32 million = 1000000;

// The n-th of as many one-word entries as are wanted: a memory of both cores of chip after chip.
struct Place {
  static constexpr U32 entries = 512, cores = 2, perChip = entries * cores;

  explicit Place(U32 n) : chip(n / perChip), core(n / entries % cores), entry(n % entries) {}
  U32 chip, core, entry;
};

// A shadow on the null ring.
class Shadow {
 public:
  explicit Shadow(U32 registers) {
    for (U32 chip = 0; chip <= Place(registers).chip; ++chip) {
      ready_->fapInfoIs(FapId(chip), {"", FapRevision::fapRevJericho(), {}});
    }
    for (U32 first = 0; first < registers; first += 1000) write(first, 1000);
  }

  // One batch, from its first write until it is done and let go.
  void write(U32 first, U32 writes) {
    const auto batch = ShadowConfig::batchConfigFactory(config_, status_);
    for (U32 n = first; n < first + writes; ++n) {
      const Place place(n);
      batch->newWriteCmd(value_, FapId(place.chip), place.core, place.entry, 0);
    }
    const BatchNotifiee::PtrConst outcome = batch->commit();
    Kiro::activityLoop().runUntilIdle();
    KIRO_ASSERT(outcome->succeeded());
  }

 private:
  static constexpr U64 usableRingBytes = 64 * 1024;

  AsicUtilsObj_shared_ptr_const value_ =
      std::make_shared<Hardware::EgqDcm0::WithStorage>(Hardware::chipTypeJericho);
  Kiro::Ptr<ShadowConfig> config_ = shadowConfigFactory();
  Kiro::Ptr<ShadowStatus> status_ = shadowStatusFactory();
  Kiro::Ptr<ZodoCmdletRequiredStatus> ready_ = zodoCmdletRequiredStatusFactory();
  Kiro::Ptr<SchanAccel::CmdRingConfigStatusPairs> clients_ = SchanAccel::cmdRingConfigStatusPairsFactory();
  Kiro::Ptr<SchanAccel::CmdRingConfigStatusPair> client_ =
      clients_->pairIs("shadow", SchanAccel::cmdRingConfigFactory(), SchanAccel::cmdRingStatusFactory());
  Kiro::Ptr<SchanAccel::NullCmdRingSm> ring_ = SchanAccel::NullCmdRingSm::NullCmdRingSmIs("null", clients_);
  Kiro::Ptr<SchanAccelShadowSm> sm_ =
      schanAccelShadowSmFactory(config_, status_, usableRingBytes, client_->config(), client_->status(),
                                ready_, nullptr, bypassHardwareFactory());
};

// Batches that move through all the shadowed registers, in a stride that no cache can follow.
template <U32 registers, U32 writes>
void batches(State& state) {
  static Shadow shadow(registers);
  static U32 next = 0;
  constexpr U32 prime = 7919;
  for (auto _ : state) {
    next = (next + prime) % (registers / writes);
    shadow.write(next * writes, writes);
  }
  state.SetItemsProcessed(state.iterations() * writes);
}

void storeAndFormatByHand(State& state) {
  constexpr U32 writes = 1000, base = 0x260000, firstBlock = 46;
  std::unordered_map<U64, U32> shadow;
  std::vector<SchanAccel::schan_xmsg_t> messages(writes);
  for (auto _ : state) {
    for (U32 n = 0; n < writes; ++n) {
      const Place place(Bench::opaque(n));
      const U32 address = base + place.entry, block = firstBlock + place.core, value = n;
      shadow[U64(place.chip) << 48 | U64(block) << 32 | address] = value;
      SchanAccel::schan_xmsg_t& message = messages[n] = {};
      message.header.set(SchanAccel::opcodeWriteMemory << 26 | block << 16 | sizeof value << 8);
      message.address.set(address);
      std::memcpy(message.data, &value, sizeof value);
      benchmark::DoNotOptimize(message);
    }
  }
  state.SetItemsProcessed(state.iterations() * writes);
}

double bytesForEachRegister() {
  const auto heapInUse = [] { return double(mallinfo2().uordblks + mallinfo2().hblkhd); };
  const double before = heapInUse();
  const Shadow shadow(million);
  return (heapInUse() - before) / million;
}

const Bench::Compare comparisons[] = {
    {"shadow/write", 30, batches<1000, 1000>, storeAndFormatByHand},
    {"shadow/batch-of-100000", 3, batches<100000, 100000>, batches<100000, 1000>},
    {"shadow/batch-among-a-million", 3, batches<million, 10>, batches<1000, 10>},
};
const Bench::Figure memory("shadow/bytes-for-each-register", 512, bytesForEachRegister);

}  // namespace
