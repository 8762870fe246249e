#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "brontel/regmodel/EgqDcm.h"
#include "brontel/schan/SchanFapCmds.h"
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

// The descriptor of every write, shared by the library and the hand-written shadow: a one-word entry whose
// value has bits in both of its low bytes.
AsicUtilsObj_shared_ptr_const oneWordValue() {
  const auto value = std::make_shared<Hardware::EgqDcm0::WithStorage>(Hardware::chipTypeJericho);
  value->byteIs(0, 0x35);
  value->byteIs(1, 0x12);
  return value;
}

constexpr U64 usableRingBytes = 64 * 1024;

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

  const AsicUtilsObj_shared_ptr_const& value() const { return value_; }
  const ShadowStatus& status() const { return *status_; }

 private:
  AsicUtilsObj_shared_ptr_const value_ = oneWordValue();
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

// The same job as a good engineer would write it without our runtime. A batch stages its writes in a
// vector. The commit names each write's register through the descriptor, raises the register's version,
// copies the value into the shadow, notes the version that the batch waits for and forms the message into
// a bounded vector that stands for the ring; whenever that is full, and at the end, a completion loop
// records each message's version as confirmed, clears the batch's wait and, once none is left, calls the
// batch back. It tests a trace level for each write and for each confirmation. Releasing the batch drops the
// version counters that only it held, and with each the version confirmed, since the count starts again.
class PlainShadow {
 public:
  struct Register {
    U32 chip;
    U8 accType, block;
    U32 address;
    bool operator==(const Register&) const = default;
  };
  struct Entry {
    std::vector<U32> words;
    U32 confirmedVersion = 0;
  };

  explicit PlainShadow(U32 registers) {
    for (U32 first = 0; first < registers; first += 1000) write(first, 1000);
  }

  void write(U32 first, U32 writes) {
    Batch batch;
    batch.staged.reserve(writes);
    for (U32 n = first; n < first + writes; ++n) {
      const Place place(n);
      batch.staged.push_back({value_, place.chip, place.core, place.entry});
    }
    bool done = false;
    commit(batch, [&done] { done = true; });
    release(batch);
    if (!done) std::abort();
  }

  const AsicUtilsObj_shared_ptr_const& value() const { return value_; }
  const Entry* entry(const Register& reg) const {
    const auto found = shadow_.find(reg);
    return found == shadow_.end() ? nullptr : &found->second;
  }
  // The messages of the last time that the ring ran.
  std::span<const SchanAccel::schan_xmsg_t> ring() const { return {ring_.data(), inRing_}; }

 private:
  struct RegisterHash {
    size_t operator()(const Register& reg) const {
      // In a word of either size: the registers that share an address differ in their block or chip.
      return reg.address ^ U32(reg.block) << 24 ^ U32(reg.accType) << 18 ^ reg.chip << 12;
    }
  };
  template <class Value>
  using RegisterMap = std::unordered_map<Register, Value, RegisterHash>;

  struct Write {
    AsicUtilsObj_shared_ptr_const descriptor;
    U32 chip, core, entry;
  };
  struct Batch {
    std::vector<Write> staged;
    std::vector<Register> registers;
    RegisterMap<U32> waits;
    std::function<void()> done;
  };
  struct Counter {
    U32 version = 0;
    U32 holders = 0;
    Entry* entry = nullptr;
  };
  struct Sent {
    Batch* batch;
    Entry* entry;
    Register reg;
    U32 version;
  };

  void commit(Batch& batch, std::function<void()> done) {
    batch.done = std::move(done);
    batch.registers.reserve(batch.staged.size());
    batch.waits.reserve(batch.staged.size());
    inRing_ = 0;
    for (const Write& write : batch.staged) {
      if (Bench::traceLevel >= 9)
        std::fprintf(stderr, "commit chip %u core %u entry %u\n", write.chip, write.core, write.entry);
      const AsicUtils::BcmAsicBase& descriptor = *write.descriptor;
      Register reg{write.chip, 0, 0, 0};
      if (!descriptor.getSchanAddress(reg.address, reg.accType, reg.block, U16(write.core), write.entry, 0))
        std::abort();
      Counter& counter = versions_[reg];
      ++counter.holders;
      const U32 version = ++counter.version;
      batch.registers.push_back(reg);

      const std::span<const U8> bytes = descriptor.entryBytes();
      Entry& entry = shadow_[reg];
      counter.entry = &entry;
      entry.words.resize(bytes.size() / sizeof(U32));
      std::memcpy(entry.words.data(), bytes.data(), bytes.size());
      batch.waits[reg] = version;

      if (inRing_ == ring_.size()) {
        runRing();
        inRing_ = 0;
      }
      SchanAccel::schan_xmsg_t& message = ring_[inRing_++];
      message.clear();
      message.header.set(SchanAccel::SchanHeader{SchanAccel::writeOpcode(descriptor.isTable()), reg.accType,
                                                 reg.block, U32(bytes.size())}
                             .encode());
      message.address.set(reg.address);
      std::memcpy(message.data, bytes.data(), bytes.size());
      sent_.push_back({&batch, &entry, reg, version});
    }
    runRing();
  }

  // The chip confirms every message in the ring.
  void runRing() {
    for (const Sent& sent : sent_) {
      if (Bench::traceLevel >= 7) std::fprintf(stderr, "confirmed version %u\n", sent.version);
      sent.entry->confirmedVersion = sent.version;
      Batch& batch = *sent.batch;
      const auto wait = batch.waits.find(sent.reg);
      if (wait == batch.waits.end() || wait->second > sent.version) continue;
      batch.waits.erase(wait);
      if (batch.waits.empty()) batch.done();
    }
    sent_.clear();
  }

  void release(Batch& batch) {
    for (const Register& reg : batch.registers) {
      const auto counter = versions_.find(reg);
      if (--counter->second.holders != 0) continue;
      counter->second.entry->confirmedVersion = 0;
      versions_.erase(counter);
    }
    batch = {};
  }

  AsicUtilsObj_shared_ptr_const value_ = oneWordValue();
  RegisterMap<Counter> versions_;
  RegisterMap<Entry> shadow_;
  std::vector<SchanAccel::schan_xmsg_t> ring_ =
      std::vector<SchanAccel::schan_xmsg_t>(usableRingBytes / sizeof(SchanAccel::schan_xmsg_t));
  size_t inRing_ = 0;
  std::vector<Sent> sent_;
};

// Batches that move through all the shadowed registers, in a stride that no cache can follow.
template <class Shadow, U32 registers, U32 writes>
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

// After the same batch, the hand-written shadow holds the library's bytes and confirmed versions, and its
// ring the messages that the library's write commands form.
bool sameAsLibrary() {
  constexpr U32 writes = 1000;
  const Shadow library(writes);
  const PlainShadow plain(writes);
  const U32 firstInRing = writes - U32(plain.ring().size());
  for (U32 n = 0; n < writes; ++n) {
    const Place place(n);
    const RegId regId = regIdFromAsicUtils(library.value(), FapId(place.chip), place.core, place.entry, 0);
    const Kiro::Ptr<ShadowEntry> entry = library.status().shadowMem(regId);
    const PlainShadow::Entry* plainEntry =
        plain.entry({place.chip, regId.accType(), regId.dstBlk(), regId.addr()});
    if (!entry || !plainEntry || entry->regVersionStatus() != plainEntry->confirmedVersion ||
        entry->sizeInBytes() != plainEntry->words.size() * sizeof(U32) ||
        std::memcmp(entry->memPtr(), plainEntry->words.data(), entry->sizeInBytes()) != 0)
      return false;
    if (n < firstInRing) continue;
    SchanAccel::schan_xmsg_t message{};
    Kiro::make<SchanFapWriteCmd>(FapId(place.chip), FapRevision::fapRevJericho(),
                                 SchanInfo{place.core, place.entry, 0}, library.value())
        ->fillCmdIntoBuf(reinterpret_cast<U8*>(&message));
    if (std::memcmp(&message, &plain.ring()[n - firstInRing], sizeof message) != 0) return false;
  }
  return true;
}

void plainWrites(State& state) {
  batches<PlainShadow, 1000, 1000>(state);
  KIRO_ASSERT(sameAsLibrary());
}

double bytesForEachRegister() {
  const auto heapInUse = [] { return double(mallinfo2().uordblks + mallinfo2().hblkhd); };
  const double before = heapInUse();
  const Shadow shadow(million);
  return (heapInUse() - before) / million;
}

const Bench::Compare comparisons[] = {
    {"shadow/write", 1.2, batches<Shadow, 1000, 1000>, plainWrites},
    {"shadow/batch-of-100000", 3, batches<Shadow, 100000, 100000>, batches<Shadow, 100000, 1000>},
    {"shadow/batch-among-a-million", 3, batches<Shadow, million, 10>, batches<Shadow, 1000, 10>},
};
const Bench::Figure memory("shadow/bytes-for-each-register", 512, bytesForEachRegister);

}  // namespace
