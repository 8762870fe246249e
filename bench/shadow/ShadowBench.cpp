#include <malloc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory_resource>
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
  // The batches that the shadow has handed to the ring.
  U64 ringBatches() const { return client_->config()->enqueueVersion(); }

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

// Memory that the plain shadow gives back is kept for the next block of its size, a power of two, as the
// library keeps its records and tables: a free list for each size.
class FreeLists final : public std::pmr::memory_resource {
 public:
  FreeLists() = default;
  FreeLists(const FreeLists&) = delete;
  FreeLists& operator=(const FreeLists&) = delete;
  ~FreeLists() override {
    for (Free*& list : lists_) {
      while (Free* const block = list) {
        list = block->next;
        ::operator delete(block);
      }
    }
  }

 private:
  struct Free {
    Free* next;
  };

  // A list for each size to 2 GiB; a larger block comes from the heap and goes back to it.
  static U32 shelf(size_t bytes) { return U32(std::bit_width(std::max<size_t>(bytes, sizeof(Free)) - 1)); }
  static constexpr U32 shelves = 32;

  void* do_allocate(size_t bytes, size_t) override {
    const U32 at = shelf(bytes);
    if (at >= shelves) return ::operator new(bytes);
    if (Free* const block = lists_[at]) {
      lists_[at] = block->next;
      return block;
    }
    return ::operator new(size_t(1) << at);
  }
  void do_deallocate(void* memory, size_t bytes, size_t) override {
    const U32 at = shelf(bytes);
    if (at >= shelves) return ::operator delete(memory);
    Free* const block = static_cast<Free*>(memory);
    Free*& list = lists_[at];
    block->next = list;
    list = block;
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::array<Free*, shelves> lists_{};
};

// The same job as a good engineer would write it without our runtime, in standard containers whose memory
// comes from free lists, as the library's comes from its recycled memory. A batch queues each write, names
// its register through the descriptor and copies the value into the batch's own copy of that register, kept
// until the commit. The commit drops those copies, names each write's register again, raises the
// register's version and notes the version that the write waits for. Then the shadow takes the batch as
// the library's state machine does: it names each register a third time, since the descriptor may give
// another address by then, copies the value into the shadow, adds the batch to the register's set of
// waiting batches, notes the version that the batch waits for, checks that the register's version grows,
// and looks up the chip's revision, which must be known. It hands the messages to the ring in batches, each
// as many as the part of the ring that the shadow may use holds, by the ring bytes of each message; the
// ring, as the library's null ring does, forms none of them, and the chip confirms them: each raises its
// register's confirmed version and clears the wait of each batch in the register's set whose version it
// reaches; a batch whose last wait goes is called back. Releasing the batch drops the version counters
// that only it held, and with each its confirmed version, since the count starts again. It tests a trace
// level for each write queued and taken, for the commit and for each confirmation. What it skips, its own
// callers would not ask of it: notifications, access by name, batch ids, the failure of a batch whose chip
// leaves, the bypass and downloads.
class PlainShadow {
 public:
  struct Register {
    U32 chip;
    U8 accType, block;
    U32 address;
    bool isTable;
    bool operator==(const Register&) const = default;
  };

  // A register's value: one word, as most are, in place, and a wider one in a vector.
  class Words {
   public:
    using allocator_type = std::pmr::polymorphic_allocator<>;
    explicit Words(const allocator_type& pool) : wider_(pool) {}

    // Sized by its first value; a value of another size stops the process.
    void copy(const AsicUtils::BcmAsicBase& descriptor) {
      const std::span<const U8> value = descriptor.entryBytes();
      if (bytes_ == 0) {
        bytes_ = U32(value.size());
        if (bytes_ != sizeof(U32)) wider_.resize(bytes_ / sizeof(U32));
      } else if (bytes_ != value.size()) {
        std::abort();
      }
      if (bytes_ == sizeof(U32)) {
        std::memcpy(&onlyWord_, value.data(), sizeof(U32));
      } else {
        std::memcpy(wider_.data(), value.data(), bytes_);
      }
    }
    const U32* data() const { return bytes_ == sizeof(U32) ? &onlyWord_ : wider_.data(); }
    U32 bytes() const { return bytes_; }

   private:
    U32 bytes_ = 0;
    U32 onlyWord_ = 0;
    std::pmr::vector<U32> wider_;
  };

  struct Entry {
    using allocator_type = std::pmr::polymorphic_allocator<>;
    explicit Entry(const allocator_type& pool) : words(pool) {}
    Words words;
    U32 confirmedVersion = 0;
  };

  explicit PlainShadow(U32 registers) {
    for (U32 chip = 0; chip <= Place(registers).chip; ++chip) revisions_[chip] = FapRevision::fapRevJericho();
    for (U32 first = 0; first < registers; first += 1000) write(first, 1000);
  }

  void write(U32 first, U32 writes) {
    Batch batch(&pool_);
    for (U32 n = first; n < first + writes; ++n) {
      const Place place(n);
      newWriteCmd(batch, value_, place.chip, place.core, place.entry);
    }
    bool done = false;
    commit(batch, [&done] { done = true; });
    runRing();
    release(batch);
    if (!done) std::abort();
  }

  const AsicUtilsObj_shared_ptr_const& value() const { return value_; }
  const Entry* entry(const Register& reg) const {
    const auto found = shadow_.find(reg);
    return found == shadow_.end() ? nullptr : &found->second;
  }
  U64 ringBatches() const { return ringBatches_; }

 private:
  struct RegisterHash {
    size_t operator()(const Register& reg) const {
      // In a word of either size: the registers that share an address differ in their block or chip.
      return reg.address ^ U32(reg.block) << 24 ^ U32(reg.accType) << 18 ^ reg.chip << 12 ^
             U32(reg.isTable) << 31;
    }
  };
  template <class Value>
  using RegisterMap = std::pmr::unordered_map<Register, Value, RegisterHash>;

  struct Write {
    AsicUtilsObj_shared_ptr_const descriptor;
    U32 chip, core, entry;
  };
  struct Counter {
    U32 version = 0;
    U32 holders = 0;
  };
  struct Batch {
    explicit Batch(std::pmr::memory_resource* pool)
        : writes(pool), uncommitted(pool), versions(pool), counters(pool), waits(pool) {}
    std::pmr::vector<Write> writes;
    RegisterMap<Words> uncommitted;                             // until the commit
    std::pmr::vector<U32> versions;                             // of each write
    std::pmr::vector<RegisterMap<Counter>::iterator> counters;  // of each write's register
    RegisterMap<U32> waits;  // the version that each register not yet confirmed needs
    std::function<void()> done;
  };
  struct Sent {
    Register reg;
    U32 version;
    U32 ringBytes;
    Entry* entry;
    std::pmr::vector<Batch*>* waiting;
  };

  static Register name(const Write& write) {
    Register reg{write.chip, 0, 0, 0, write.descriptor->isTable()};
    if (!write.descriptor->getSchanAddress(reg.address, reg.accType, reg.block, U16(write.core), write.entry,
                                           0))
      std::abort();
    return reg;
  }

  void newWriteCmd(Batch& batch, const AsicUtilsObj_shared_ptr_const& descriptor, U32 chip, U32 core,
                   U32 entry) {
    if (Bench::traceLevel >= 9) std::fprintf(stderr, "write chip %u core %u entry %u\n", chip, core, entry);
    const Write& write = batch.writes.emplace_back(Write{descriptor, chip, core, entry});
    batch.uncommitted.try_emplace(name(write)).first->second.copy(*descriptor);
  }

  void commit(Batch& batch, std::function<void()> done) {
    if (Bench::traceLevel >= 9) std::fprintf(stderr, "commit %zu writes\n", batch.writes.size());
    batch.uncommitted.clear();
    batch.done = std::move(done);
    batch.versions.reserve(batch.writes.size());
    batch.counters.reserve(batch.writes.size());
    for (const Write& write : batch.writes) {
      const auto counter = versions_.try_emplace(name(write)).first;
      ++counter->second.holders;
      batch.versions.push_back(++counter->second.version);
      batch.counters.push_back(counter);
    }
    take(batch);
  }

  // What the library's state machine does with a committed batch.
  void take(Batch& batch) {
    batch.waits.reserve(batch.writes.size());
    for (size_t at = 0; at < batch.writes.size(); ++at) {
      const Write& write = batch.writes[at];
      if (Bench::traceLevel >= 9)
        std::fprintf(stderr, "take chip %u core %u entry %u\n", write.chip, write.core, write.entry);
      const Register reg = name(write);
      Entry& entry = shadow_.try_emplace(reg).first->second;
      entry.words.copy(*write.descriptor);
      std::pmr::vector<Batch*>& waiting = waiting_.try_emplace(reg).first->second;
      if (std::find(waiting.begin(), waiting.end(), &batch) == waiting.end()) waiting.push_back(&batch);
      U32& waited = batch.waits[reg];
      if (batch.versions[at] <= waited) std::abort();
      waited = batch.versions[at];
      const auto revision = revisions_.find(write.chip);
      if (revision == revisions_.end() || revision->second == FapRevision()) std::abort();
      pending_.push_back({reg, waited, ringBytes(entry.words.bytes() / sizeof(U32)), &entry, &waiting});
    }
  }
  // What a message to write that many words takes of the ring: its request, or the response, which takes
  // its place, and the ring's own words.
  static U32 ringBytes(size_t words) {
    const U32 request = SchanAccel::schan_xmsg_t::wordsBeforeData + U32(words);
    return U32(SchanAccel::ringWords(SchanAccel::SchanResponse::wordsBeforeData, request) * sizeof(U32));
  }

  // Hands the pending messages to the ring in batches of as many as fit the part of it that the shadow may
  // use, and the chip confirms each batch.
  void runRing() {
    size_t first = 0;
    U64 bytesInBatch = 0;
    for (size_t at = 0; at < pending_.size(); ++at) {
      const U64 bytes = pending_[at].ringBytes;
      if (bytes > usableRingBytes) std::abort();
      if (bytesInBatch + bytes > usableRingBytes) {
        confirmAll(first, at);
        first = at;
        bytesInBatch = 0;
      }
      bytesInBatch += bytes;
    }
    confirmAll(first, pending_.size());
    pending_.clear();
  }

  void confirmAll(size_t first, size_t end) {
    ++ringBatches_;
    for (size_t at = first; at < end; ++at) confirm(pending_[at]);
  }

  void confirm(const Sent& sent) {
    if (Bench::traceLevel >= 7) std::fprintf(stderr, "confirmed version %u\n", sent.version);
    sent.entry->confirmedVersion = sent.version;
    std::pmr::vector<Batch*>& waiting = *sent.waiting;
    for (size_t at = 0; at < waiting.size();) {
      Batch& batch = *waiting[at];
      const auto wait = batch.waits.find(sent.reg);
      if (wait == batch.waits.end()) std::abort();
      if (sent.version < wait->second) {
        ++at;
        continue;
      }
      waiting[at] = waiting.back();
      waiting.pop_back();
      batch.waits.erase(wait);
      if (batch.waits.empty()) batch.done();
    }
  }

  void release(Batch& batch) {
    for (const auto counter : batch.counters) {
      if (--counter->second.holders != 0) continue;
      if (const auto entry = shadow_.find(counter->first); entry != shadow_.end())
        entry->second.confirmedVersion = 0;
      versions_.erase(counter);
    }
  }

  // Declared first, so that it outlives every container that takes from it.
  FreeLists pool_;
  AsicUtilsObj_shared_ptr_const value_ = oneWordValue();
  std::pmr::unordered_map<U32, FapRevision> revisions_{&pool_};  // of the chips that are ready
  RegisterMap<Counter> versions_{&pool_};
  RegisterMap<Entry> shadow_{&pool_};
  RegisterMap<std::pmr::vector<Batch*>> waiting_{&pool_};  // few wait for the same register at once
  std::pmr::vector<Sent> pending_{&pool_};
  U64 ringBatches_ = 0;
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

// After the same batches, the hand-written shadow holds the library's bytes and confirmed versions, and
// has handed its writes to the ring in as many batches: two batches of 1,000 writes, and one of 2,000, which
// the ring cannot take at once.
bool sameAsLibrary() {
  constexpr U32 writes = 2000;
  Shadow library(writes);
  PlainShadow plain(writes);
  const U64 libraryBatches = library.ringBatches(), plainBatches = plain.ringBatches();
  library.write(0, writes);
  plain.write(0, writes);
  if (libraryBatches != 2 || plainBatches != 2 || library.ringBatches() - libraryBatches != 2 ||
      plain.ringBatches() - plainBatches != 2)
    return false;
  for (U32 n = 0; n < writes; ++n) {
    const Place place(n);
    const RegId regId = regIdFromAsicUtils(library.value(), FapId(place.chip), place.core, place.entry, 0);
    const Kiro::Ptr<ShadowEntry> entry = library.status().shadowMem(regId);
    const PlainShadow::Entry* plainEntry =
        plain.entry({place.chip, regId.accType(), regId.dstBlk(), regId.addr(), regId.isTable()});
    if (!entry || !plainEntry || entry->regVersionStatus() != plainEntry->confirmedVersion ||
        entry->sizeInBytes() != plainEntry->words.bytes() ||
        std::memcmp(entry->memPtr(), plainEntry->words.data(), entry->sizeInBytes()) != 0)
      return false;
  }
  return true;
}

void plainWrites(State& state) {
  batches<PlainShadow, 1000, 1000>(state);
  // Once in a process, and apart from it, so that the repetitions after the first find the heap as it was.
  static const bool same = Bench::holdsApart(sameAsLibrary);
  KIRO_ASSERT(same);
}

double bytesForEachRegister() {
  const auto heapInUse = [] { return double(mallinfo2().uordblks + mallinfo2().hblkhd); };
  const double before = heapInUse();
  const Shadow shadow(million);
  return (heapInUse() - before) / million;
}

const Bench::Compare comparisons[] = {
    {"shadow/write", 1.5, batches<Shadow, 1000, 1000>, plainWrites},
    {"shadow/batch-of-100000", 3, batches<Shadow, 100000, 100000>, batches<Shadow, 100000, 1000>},
    {"shadow/batch-among-a-million", 3, batches<Shadow, million, 10>, batches<Shadow, 1000, 10>},
};
const Bench::Figure memory("shadow/bytes-for-each-register", 512, bytesForEachRegister);

}  // namespace
