// The shadow against a plain account of what it promises, kept here without its code: random batches
// whose descriptors change value and place before the commit, commits, batches and outcomes let go of,
// completions, and the bypass switched now and then. After every step the shadow memory, the version
// counters, the waits and what each chip was sent agree with the account.
//
// BRONTEL_SHADOW_MODEL_STEPS=1000000 makes the run longer and BRONTEL_SHADOW_MODEL_SEED=7 another one; a
// failure names its step.
#include <deque>
#include <map>
#include <random>
#include <set>

#include "Rig.h"

namespace ShadowTesting {
namespace {

using Waits = std::map<RegId, U32>;

// One write as the agent queued it. Each descriptor belongs to one batch and stays put once it is committed,
// so that the ring, which asks it again when it fills the message, finds what the commit found.
struct Queued {
  std::shared_ptr<Descriptor> descriptor;
  FapId fapId;
  U32 identifier, tableIndex, arrayIndex;

  // Where the descriptor says the write goes, as it stands now.
  RegId place() const {
    return {fapId, U8(arrayIndex), U8(identifier), tableIndex + descriptor->shift, descriptor->isTable()};
  }
};

struct Batch {
  Ptr<ShadowBatchConfig> config;
  Outcome outcome;
  U32 id = 0;
  bool committed = false;
  std::vector<Queued> writes;
  std::map<RegId, Words> cache;  // the value last queued for each register
  std::vector<U32> versions;     // what the commit gave each write
  std::set<RegId> counted;       // the registers whose counters it holds
  U32 inRing = 0;                // its command batches that the ring has not completed
  bool done = false;

  bool alive() const { return config || outcome || inRing != 0; }
};

// What the ring was handed: each command's register and value, and the version of each register's last write.
struct CommandBatch {
  Batch* batch;
  std::vector<Write> commands;
  Waits written;
};

class Model : Rig {
 public:
  explicit Model(U32 seed) : random_(seed) {}

  void run(U32 steps) {
    for (U32 step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
      SCOPED_TRACE(Kiro::concat("step ", step));
      act();
      check();
    }
    bypass->enabledIs(false);
    for (const auto& batch : batches_) {
      if (!batch->committed) letGo(*batch, true, true);
    }
    while (!ring_.empty() && !testing::Test::HasFailure()) complete();
    for (const auto& batch : batches_) letGo(*batch, true, true);
    check();
    EXPECT_FALSE(completeOne());
    expectNothingLeft();
  }

 private:
  U32 pick(size_t choices) { return random_() % U32(choices); }
  Batch& anyBatch() { return *batches_[pick(batches_.size())]; }

  std::vector<Batch*> open() {
    std::vector<Batch*> found;
    for (const auto& batch : batches_) {
      if (batch->config && !batch->committed) found.push_back(batch.get());
    }
    return found;
  }

  void act() {
    std::erase_if(batches_, [](const auto& batch) { return !batch->alive(); });
    const std::vector<Batch*> opened = open();
    Batch* const some = opened.empty() ? nullptr : opened[pick(opened.size())];
    switch (pick(20)) {
      case 0:
      case 1:
        if (opened.size() < 4) return openOne();
        [[fallthrough]];
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
        if (some) return queue(*some);
        return openOne();
      case 7:
      case 8:
      case 9:
        if (some) return move(*some);
        return;
      case 10:
      case 11:
        if (some) return commit(*some);
        return;
      case 12:
      case 13:
        if (!batches_.empty()) letGo(anyBatch(), pick(2) == 0, pick(2) == 0);
        return;
      case 14:
      case 15: bypass->enabledIs(pick(3) == 0); return;
      default:
        if (!ring_.empty()) complete();
        return;
    }
  }

  void openOne() {
    Batch& batch = *batches_.emplace_back(std::make_unique<Batch>());
    batch.config = ShadowConfig::batchConfigFactory(config, status);
    batch.id = batch.config->batchId();
  }

  // Through a descriptor of the batch's or a new one; few enough registers that writes keep meeting.
  void queue(Batch& batch) {
    Queued write{batch.writes.empty() || pick(3) != 0
                     ? std::make_shared<Descriptor>(Words{++lastValue_}, pick(3) == 0)
                     : batch.writes[pick(batch.writes.size())].descriptor,
                 FapId(pick(chips)), pick(2), pick(2), 1};
    batch.config->newWriteCmd(write.descriptor, write.fapId, write.identifier, write.tableIndex,
                              write.arrayIndex);
    batch.cache[write.place()] = write.descriptor->words;
    batch.writes.push_back(std::move(write));
  }

  void move(Batch& batch) {
    if (batch.writes.empty()) return;
    Descriptor& descriptor = *batch.writes[pick(batch.writes.size())].descriptor;
    if (pick(2) == 0) descriptor.words[0] = ++lastValue_;
    if (pick(2) == 0) descriptor.shift = pick(2);
  }

  void commit(Batch& batch) {
    batch.cache.clear();
    for (const Queued& write : batch.writes) {
      const RegId id = write.place();
      batch.versions.push_back(++counters_[id]);
      batch.counted.insert(id);
    }
    batch.committed = true;
    expectTaken(batch);
    batch.outcome = batch.config->commit();
  }

  // What the machine does when the commit publishes the batch.
  void expectTaken(Batch& batch) {
    if (batch.writes.empty()) return void(batch.done = true);
    Waits& waits = waits_[batch.id];
    std::vector<CommandBatch> made;
    for (size_t at = 0; at < batch.writes.size(); ++at) {
      const RegId id = batch.writes[at].place();
      const Words& value = batch.writes[at].descriptor->words;
      shadow_[id].first = value;
      waiting_[id].insert(batch.id);
      waits[id] = batch.versions[at];
      if (made.empty() || made.back().commands.size() == 3) made.push_back({&batch, {}, {}});
      made.back().commands.push_back({id, value});
      made.back().written[id] = batch.versions[at];
    }
    if (bypass->enabled()) {
      for (const CommandBatch& commands : made) resolve(commands);
      return;
    }
    batch.inRing += U32(made.size());
    ring_.insert(ring_.end(), made.begin(), made.end());
  }

  void complete() {
    ASSERT_TRUE(completeOne());
    const CommandBatch commands = ring_.front();
    ring_.pop_front();
    for (const auto& [id, value] : commands.commands) sent_[id.fapId().value()].push_back({id, value});
    resolve(commands);
    --commands.batch->inRing;
    released(*commands.batch);
  }

  // A register is confirmed at the version of its last write in the command batch, and so is each batch
  // that waits for that version or an earlier one.
  void resolve(const CommandBatch& commands) {
    for (const auto& [id, version] : commands.written) {
      if (!shadow_.contains(id)) continue;
      shadow_[id].second = version;
      for (const U32 waiter : std::set<U32>(waiting_[id])) {
        Waits& waits = waits_[waiter];
        if (version < waits[id]) continue;
        waits.erase(id);
        waiting_[id].erase(waiter);
        if (!waits.empty()) continue;
        waits_.erase(waiter);
        for (const auto& batch : batches_) batch->done |= batch->id == waiter && batch->alive();
      }
    }
  }

  void letGo(Batch& batch, bool ofTheBatch, bool ofTheOutcome) {
    if (!batch.alive()) return;
    if (ofTheBatch) batch.config = nullptr;
    if (ofTheOutcome) batch.outcome = nullptr;
    released(batch);
  }

  // A batch goes with its last holder, and with it the counters that no other batch holds; the shadow of
  // such a register counts again from 0.
  void released(Batch& batch) {
    if (!batch.committed || batch.alive() || batch.counted.empty()) return;
    if (const auto waits = waits_.find(batch.id); waits != waits_.end()) {
      for (const auto& [id, version] : waits->second) waiting_[id].erase(batch.id);
      waits_.erase(waits);
    }
    for (const RegId& id : std::exchange(batch.counted, {})) {
      const bool held = std::ranges::any_of(batches_, [&](const auto& other) {
        return other.get() != &batch && other->alive() && other->counted.contains(id);
      });
      if (held) continue;
      counters_.erase(id);
      if (shadow_.contains(id)) shadow_[id].second = 0;
    }
  }

  void check() {
    std::map<RegId, std::pair<Words, U32>> shadow;
    for (const auto& [id, entry] : status->shadowMemEntries())
      shadow[id] = {wordsOf(entry), entry->regVersionStatus()};
    EXPECT_EQ(shadow, shadow_);

    std::map<RegId, U32> counters;
    for (const auto& [id, counter] : config->regConfigInfoEntries()) counters[id] = counter->regVersionCfg();
    EXPECT_EQ(counters, counters_);

    std::map<U32, Waits> waits;
    for (const auto& [id, record] : sm->batchStatusEntries()) {
      for (const auto& [regId, version] : record->regStatusEntries()) waits[id][regId] = version;
    }
    EXPECT_EQ(waits, waits_);
    std::map<RegId, std::set<U32>> waiters;
    for (const auto& [id, cache] : sm->regBatchCacheEntries()) {
      waiters[id];
      for (const auto& [batchId, present] : cache->batchIdEntries()) waiters[id].insert(batchId);
    }
    EXPECT_EQ(waiters, waiting_);

    std::vector<U32> inRing;
    for (const CommandBatch& commands : ring_) inRing.push_back(U32(commands.commands.size()));
    EXPECT_EQ(waiting(), inRing);
    for (U32 chip = 0; chip < chips; ++chip) {
      std::vector<std::pair<Sim::Location, Words>> seen, sent;
      for (const auto& message : system.chip(chip).messages())
        seen.emplace_back(message.location, message.data);
      for (const auto& [id, value] : sent_[chip]) sent.emplace_back(locationOf(id), value);
      EXPECT_EQ(seen, sent) << "chip " << chip;
    }

    for (const auto& batch : batches_) {
      if (batch->config && !batch->committed) {
        std::map<RegId, Words> cache;
        for (const auto& [id, entry] : batch->config->uncommittedCacheEntries()) cache[id] = wordsOf(entry);
        EXPECT_EQ(cache, batch->cache) << "batch " << batch->id;
      }
      if (batch->config && batch->committed) {
        std::vector<U32> versions;
        for (const auto& [key, version] : batch->config->regStatusVersionToWaitForEntries()) {
          versions.push_back(version);
        }
        EXPECT_EQ(versions, batch->versions) << "batch " << batch->id;
      }
      if (batch->outcome) {
        EXPECT_EQ(batch->outcome->done(), batch->done) << "batch " << batch->id;
        EXPECT_EQ(batch->outcome->status(),
                  batch->done ? BatchNotifiee::statusSuccess_ : BatchNotifiee::statusPending_)
            << "batch " << batch->id;
      }
    }
  }

  std::mt19937 random_;
  std::vector<std::unique_ptr<Batch>> batches_;
  std::deque<CommandBatch> ring_;
  std::map<RegId, std::pair<Words, U32>> shadow_;  // the value and the version confirmed
  std::map<RegId, U32> counters_;
  std::map<U32, Waits> waits_;
  std::map<RegId, std::set<U32>> waiting_;  // a register once waited for stays, perhaps with nobody
  std::map<U32, std::vector<Write>> sent_;
  U32 lastValue_ = 0;
};

U32 setting(const char* name, U32 otherwise) {
  const char* value = std::getenv(name);
  return value ? U32(std::stoul(value)) : otherwise;
}

TEST(Model, TheShadowKeepsTheAccountOfItsBatches) {
  Model(setting("BRONTEL_SHADOW_MODEL_SEED", 1)).run(setting("BRONTEL_SHADOW_MODEL_STEPS", 3000));
}

}  // namespace
}  // namespace ShadowTesting
