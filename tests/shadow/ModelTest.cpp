// The shadow against a plain account of what it promises, kept here without its code: random batches of
// registers and two-word table entries, whose descriptors change value and place before the commit and
// after it, commits, batches and outcomes let go of, completions, full and block downloads, chips that leave
// (failing the batches that wait for them) and come back, and the bypass switched now and then. Watchers of
// the commits and of the outcomes act again from inside them. After every step the shadow memory, the
// version counters, the waits, the outcomes, the downloads counted and what each chip was sent agree with
// the account.
//
// BRONTEL_SHADOW_MODEL_STEPS=1000000 makes the run longer and BRONTEL_SHADOW_MODEL_SEED=7 another one; a
// failure names its step.
#include <deque>
#include <map>
#include <random>
#include <set>

#include "Rig.h"
#include "support/Watcher.h"

namespace ShadowTesting {
namespace {

using Waits = std::map<RegId, U32>;

// One write as the agent queued it. Each descriptor belongs to one batch. Moved after the commit, it moves
// what the ring sends, which asks it again when it fills the message, and nothing else.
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
  bool failed = false;  // a chip that it waited for left
  Testing::Watcher<const BatchNotifiee> watcher{nullptr};

  bool alive() const { return config || outcome || inRing != 0; }
};

// One command: a write, which the ring fills from its descriptor, or a download's copy of an entry.
struct Command {
  Queued write;
  Write copied;

  Write sent() const { return write.descriptor ? Write{write.place(), write.descriptor->words} : copied; }
};

// What the ring was handed: the commands, and the version of each register's last write. A download's
// belong to no batch.
struct CommandBatch {
  Batch* batch;
  std::vector<Command> commands;
  Waits written;
  U32 bytes = 0;
};

// What a command of that many words takes of the ring: its words and the ring's own, an even count.
U32 ringBytes(size_t words) {
  const U32 ring = U32(words) + 9;
  return 4 * (ring + ring % 2);
}

class Model : Rig {
 public:
  explicit Model(U32 seed) : random_(seed) {
    // After the machine's own watcher, which has taken the batch by then.
    published_.on(&ShadowConfig::batchConfigAttr, [this](U32 id) {
      if (config->batchConfigHas(id) && pick(4) == 0) reenter();
    });
  }

  void run(U32 steps) {
    for (U32 step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
      SCOPED_TRACE(Kiro::concat("step ", step));
      act();
      check();
    }
    bypass->enabledIs(false);
    reentering_ = true;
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

  bool present(FapId chip) const { return system.readiness->fapInfoHas(chip); }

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
      case 16:
        if (pick(3) == 0) return moveCommitted();
        if (pick(3) == 0) return pick(4) == 0 ? downloadAll() : downloadBlock();
        if (pick(2) == 0) return changeChip(FapId(pick(chips)));
        [[fallthrough]];
      default:
        if (!ring_.empty()) complete();
        return;
    }
  }

  // What a watcher does from inside the commit or the completion: nothing that a later step of the one
  // in progress undoes. So it commits only with the bypass off, and the batch waits for the ring rather
  // than confirming versions in the middle of another's completion.
  void reenter() {
    if (std::exchange(reentering_, true)) return;
    const std::vector<Batch*> opened = open();
    Batch* const some = opened.empty() ? nullptr : opened[pick(opened.size())];
    switch (pick(4)) {
      case 0:
        if (some) queue(*some);
        break;
      case 1: moveCommitted(); break;
      case 2:
        if (some && !bypass->enabled()) commit(*some);
        break;
      default:
        // Not the batch whose commit has yet to return its outcome.
        if (batches_.empty()) break;
        if (Batch& batch = anyBatch(); &batch != committing_) letGo(batch, pick(2) == 0, true);
    }
    reentering_ = false;
  }

  void openOne() {
    Batch& batch = *batches_.emplace_back(std::make_unique<Batch>());
    batch.config = ShadowConfig::batchConfigFactory(config, status);
    batch.id = batch.config->batchId();
  }

  // Through a descriptor of the batch's or a new one, to a chip that is there; few enough registers that
  // writes keep meeting. A table's entries are two words wide.
  void queue(Batch& batch) {
    const FapId chip(pick(chips));
    if (!present(chip)) return;
    const bool table = pick(3) == 0;
    ++lastValue_;
    Queued write{
        batch.writes.empty() || pick(3) != 0
            ? std::make_shared<Descriptor>(table ? Words{lastValue_, ~lastValue_} : Words{lastValue_}, table)
            : batch.writes[pick(batch.writes.size())].descriptor,
        chip, pick(2), pick(2), 1};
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

  // After the commit, only what the ring sends can tell.
  void moveCommitted() {
    std::vector<Queued*> committed;
    for (const auto& batch : batches_) {
      if (!batch->committed) continue;
      for (Queued& write : batch->writes) committed.push_back(&write);
    }
    if (committed.empty()) return;
    Descriptor& descriptor = *committed[pick(committed.size())]->descriptor;
    if (pick(2) == 0) descriptor.words[0] = ++lastValue_;
    if (pick(2) == 0) descriptor.shift = pick(2);
  }

  void commit(Batch& batch) {
    for (const Queued& write : batch.writes) {
      if (!present(write.fapId)) return;
    }
    batch.cache.clear();
    for (const Queued& write : batch.writes) {
      const RegId id = write.place();
      batch.versions.push_back(++counters_[id]);
      batch.counted.insert(id);
    }
    batch.committed = true;
    expectTaken(batch);
    Batch* const outer = std::exchange(committing_, &batch);
    batch.outcome = batch.config->commit();
    committing_ = outer;
    if (pick(2) != 0) return;
    batch.watcher.notifierIs(batch.outcome);
    if (pick(2) == 0) {
      batch.watcher.on(&BatchNotifiee::statusAttr, [this] { reenter(); });
    } else {
      batch.watcher.on(&BatchNotifiee::doneAttr, [this] { reenter(); });
    }
  }

  // What the machine does when the commit publishes the batch.
  void expectTaken(Batch& batch) {
    if (batch.writes.empty()) return void(batch.done = true);
    Waits& waits = waits_[batch.id];
    std::vector<CommandBatch> made{{&batch, {}, {}}};
    for (size_t at = 0; at < batch.writes.size(); ++at) {
      const RegId id = batch.writes[at].place();
      const Words& value = batch.writes[at].descriptor->words;
      shadowed(id, value);
      waiting_[id].insert(batch.id);
      waits[id] = batch.versions[at];
      add(made, {batch.writes[at], {}}, value.size()).written[id] = batch.versions[at];
    }
    if (bypass->enabled()) {
      for (const CommandBatch& commands : made) resolve(commands);
      return;
    }
    batch.inRing += U32(made.size());
    enqueue(made);
  }

  // A command goes into the last command batch, or a new one if the ring could not take it with the rest.
  CommandBatch& add(std::vector<CommandBatch>& made, Command command, size_t words) {
    const U32 bytes = ringBytes(words);
    if (made.back().bytes + bytes > 3 * oneWrite) made.push_back({made.back().batch, {}, {}});
    made.back().commands.push_back(std::move(command));
    made.back().bytes += bytes;
    return made.back();
  }

  void enqueue(const std::vector<CommandBatch>& made) {
    ring_.insert(ring_.end(), made.begin(), made.end());
    enqueued_ += U32(made.size());
  }

  void shadowed(const RegId& id, const Words& value) {
    if (!shadow_.contains(id)) order_.push_back(id);
    shadow_[id].first = value;
  }

  // Each entry that the filter takes, in the shadow's order, in command batches of their own; with the bypass
  // on nothing is sent.
  void download(const std::function<bool(const RegId&)>& filter) {
    std::vector<CommandBatch> made{{nullptr, {}, {}}};
    for (const RegId& id : order_) {
      if (filter(id)) add(made, {{}, {id, shadow_[id].first}}, shadow_[id].first.size());
    }
    if (!bypass->enabled()) enqueue(made);
  }

  // It ends once the ring has completed all that was enqueued by then; one that overlaps ends with it.
  void downloadAll() {
    request->fullDownloadVersionInc();
    if (shadow_.empty()) return void(++downloads_);
    download([](const RegId&) { return true; });
    downloadUntil_ = enqueued_;
    downloadAwaited_ = true;
  }

  void downloadBlock() {
    const RegId block{FapId(pick(chips)), U8(pick(2)), U8(pick(2)), RegId::nullAddr(), pick(3) == 0};
    request->regBlockIdIs(block);
    request->blockDownloadVersionInc();
    download([&block](RegId id) {
      id.addrIs(RegId::nullAddr());
      return id == block;
    });
  }

  // A chip that leaves takes its entries out of the shadow and gives up every wait for them: each batch
  // that waited fails, and ends with its last wait.
  void changeChip(FapId chip) {
    if (!present(chip)) return system.returnChip(chip.value());
    std::vector<RegId> gone;
    for (const RegId& id : order_) {
      if (id.fapId() == chip) gone.push_back(id);
    }
    std::erase_if(order_, [chip](const RegId& id) { return id.fapId() == chip; });
    for (const RegId& id : gone) {
      shadow_.erase(id);
      for (const U32 waiter : waiting_[id]) failed(waiter);
    }
    system.removeChip(chip.value());
    for (const RegId& id : gone) {
      for (const U32 waiter : std::set<U32>(waiting_[id])) giveUp(id, waiter);
    }
  }

  void failed(U32 id) {
    for (const auto& batch : batches_) batch->failed |= batch->id == id && batch->alive();
  }

  // The batch no longer waits for the register, and is done if it waits for nothing.
  void giveUp(const RegId& id, U32 waiter) {
    Waits& waits = waits_[waiter];
    waits.erase(id);
    waiting_[id].erase(waiter);
    if (!waits.empty()) return;
    waits_.erase(waiter);
    for (const auto& batch : batches_) batch->done |= batch->id == waiter && batch->alive();
  }

  // The ring fills each message as it sends it, to the chips that are there.
  void complete() {
    const CommandBatch commands = ring_.front();
    std::vector<Write> sent;
    for (const Command& command : commands.commands) {
      if (present(command.sent().id.fapId())) sent.push_back(command.sent());
    }
    ASSERT_TRUE(completeOne());
    ring_.pop_front();
    ++completed_;
    for (const Write& write : sent) sent_[write.id.fapId().value()].push_back(write);
    if (commands.batch) {
      resolve(commands);
      --commands.batch->inRing;
      released(*commands.batch);
    }
    if (downloadAwaited_ && downloadUntil_ <= completed_) {
      downloadAwaited_ = false;
      ++downloads_;
    }
  }

  // A register is confirmed at the version of its last write in the command batch, and so is each batch
  // that waits for that version or an earlier one.
  void resolve(const CommandBatch& commands) {
    for (const auto& [id, version] : commands.written) {
      if (!shadow_.contains(id)) continue;
      shadow_[id].second = version;
      for (const U32 waiter : std::set<U32>(waiting_[id])) {
        if (version >= waits_[waiter][id]) giveUp(id, waiter);
      }
    }
  }

  void letGo(Batch& batch, bool ofTheBatch, bool ofTheOutcome) {
    if (!batch.alive()) return;
    if (ofTheBatch) batch.config = nullptr;
    if (ofTheOutcome) batch.outcome = nullptr, batch.watcher.notifierDel();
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
    std::vector<RegId> order;
    for (const auto& [id, entry] : status->shadowMemEntries()) order.push_back(id);
    EXPECT_EQ(order, order_);
    EXPECT_EQ(status->fullDownloadCompletedVersion(), downloads_);
    EXPECT_EQ(sm->fullDownloadRequested(), downloadAwaited_);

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
        EXPECT_EQ(batch->outcome->status(), !batch->done    ? BatchNotifiee::statusPending_
                                            : batch->failed ? BatchNotifiee::statusFailure_
                                                            : BatchNotifiee::statusSuccess_)
            << "batch " << batch->id;
      }
    }
  }

  std::mt19937 random_;
  Testing::Watcher<ShadowConfig> published_{config};
  bool reentering_ = false;
  Batch* committing_ = nullptr;
  std::vector<std::unique_ptr<Batch>> batches_;
  std::deque<CommandBatch> ring_;
  U32 enqueued_ = 0, completed_ = 0;
  U32 downloads_ = 0, downloadUntil_ = 0;
  bool downloadAwaited_ = false;
  std::map<RegId, std::pair<Words, U32>> shadow_;  // the value and the version confirmed
  std::vector<RegId> order_;                       // the shadow's, that of the first write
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
