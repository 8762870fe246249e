// An agent that does everything at any moment, also from inside its watchers.
//
// BRONTEL_SHADOW_SEEDS=100000 makes the run longer; a failure names its seed.
#include <map>
#include <random>

#include "Rig.h"
#include "support/Watcher.h"

namespace ShadowTesting {
namespace {

// Keeps a model beside the shadow: expected_ is what the shadow must hold after a step, while
// bypassed_ and the chips' messages show where a finished write went. The seed alone decides the
// actions, so a failing run can be repeated.
class RandomAgent : Rig {
 public:
  explicit RandomAgent(U32 seed) : random_(seed) {
    downloads_.on(&ShadowStatus::fullDownloadCompletedVersionAttr, [this] {
      // Cleared before react(), which may ask for another download and set the flag again; the
      // other order would lose that request.
      downloadAwaited_ = false;
      react();
    });
  }

  void run(U32 steps) {
    for (U32 step = 0; step < steps && !testing::Test::HasFailure(); ++step) {
      pick(3) == 0 ? void(completeOne()) : act();
      checkShadow();
      EXPECT_TRUE(!downloadAwaited_ || sm->fullDownloadRequested());
      if (pick(60) == 0) settle();
    }
    settle();
    // The batches stay in batches_ to the end, so what they hold must go before
    // expectNothingLeft().
    for (const auto& batch : batches_) batch->letGo();
    expectNothingLeft();
  }

 private:
  // Allocated one by one, because the watchers capture a reference to their batch and batches_
  // moves its elements as it grows.
  struct Batch {
    void letGo() { config = nullptr, watcher.notifierDel(); }

    std::vector<Write> writes;
    Ptr<ShadowBatchConfig> config;
    Testing::Watcher<const BatchNotifiee> watcher{nullptr};
    size_t firstMessage[chips] = {};
    bool lostAChip = false;
    U32 endings = 0;
  };

  U32 pick(size_t choices) { return random_() % U32(choices); }
  bool ready(U32 chip) const { return system.readiness->fapInfoHas(FapId(chip)); }

  // Few enough that batches keep meeting.
  RegId anyRegister() { return {FapId(pick(chips)), 1, U8(pick(2)), pick(3), pick(2) == 0}; }

  void act() {
    switch (pick(16)) {
      case 0: return withdraw(pick(chips));
      case 1:
      case 2: return bringBack(pick(chips));
      case 3: return bypass->enabledIs(pick(4) == 0);
      case 4: return downloadAll();
      case 5: return downloadBlock();
      case 6: return corrupt();
      case 7: return batches_.empty() ? void() : void(batches_[pick(batches_.size())]->config = nullptr);
      case 8:
      case 9:
        return batches_.empty()
                   ? void()
                   : batches_[batches_.size() - 1 - pick(std::min<size_t>(batches_.size(), 4))]->letGo();
      default: return commitSome();
    }
  }

  void react() {
    // An action can end batches and so call watchers that react again; the depth limit bounds that
    // recursion. While settling, reactions start nothing new, so that the ring can run dry.
    if (settling_ || depth_ == 3) return;
    ++depth_;
    for (U32 actions = pick(4); actions > 0; --actions) act();
    --depth_;
  }

  void commitSome() {
    Batch& batch = *batches_.emplace_back(std::make_unique<Batch>());
    for (U32 writes = pick(8); writes > 0; --writes) {
      const RegId id = anyRegister();
      if (!ready(id.fapId().value())) continue;
      batch.writes.push_back({id, Words(id.isTable() ? 3 : 1, ++lastValue_)});
      // Recorded ahead of the commit: a watcher that runs inside it may withdraw the chip, and
      // that erasure must come last.
      expected_[id] = batch.writes.back().value;
      if (bypass->enabled()) bypassed_[id] = lastValue_;
    }
    for (U32 chip = 0; chip < chips; ++chip) batch.firstMessage[chip] = system.chip(chip).messages().size();
    batch.config = open(batch.writes);

    // The temporary Ptr keeps the batch alive through its own commit, as a watcher inside it may
    // reset batch.config.
    const Outcome outcome = Ptr(batch.config)->commit();
    batch.watcher.notifierIs(outcome);
    // An empty or bypassed batch is done already, before the watchers below are attached.
    if (outcome->done()) return handleDone(batch);
    batch.watcher.on(&BatchNotifiee::doneAttr, [this, &batch] { handleDone(batch); })
        .on(&BatchNotifiee::statusAttr, [this, &batch] {
          if (pick(4) == 0) batch.letGo();
          react();
        });
  }

  void handleDone(Batch& batch) {
    EXPECT_EQ(++batch.endings, 1u);
    if (!batch.watcher->succeeded()) {
      EXPECT_EQ(batch.watcher->status(), BatchNotifiee::statusFailure_);
      EXPECT_TRUE(batch.lostAChip);
    } else {
      for (const Write& write : batch.writes) EXPECT_TRUE(isAccountedFor(batch, write)) << write.id;
    }
    if (pick(2) == 0) batch.letGo();
    react();
  }

  // The chip has had the value, unless the bypass stood in for it or for a later one.
  bool isAccountedFor(const Batch& batch, const Write& write) {
    const U32 chip = write.id.fapId().value();
    const auto& messages = system.chip(chip).messages();
    // Values grow by one per write and start at 1, so a register not yet written under the bypass
    // yields 0 and does not count. A write of 5 followed by a bypassed 7 is accounted for by 7 >=
    // 5.
    return bypassed_[write.id] >= write.value[0] ||
           std::any_of(messages.begin() + batch.firstMessage[chip], messages.end(), [&](const auto& message) {
             return message.location == locationOf(write.id) && message.data == write.value;
           });
  }

  void withdraw(U32 chip) {
    const auto onChip = [chip](const RegId& id) { return id.fapId() == FapId(chip); };
    // Batches are marked and expected_ is cleared before the readiness changes: fapInfoDel() may
    // fail batches at once, and their watchers may bring the chip back and commit to it.
    for (const auto& batch : batches_) {
      batch->lostAChip |= ready(chip) && std::ranges::any_of(batch->writes, onChip, &Write::id);
    }
    std::erase_if(expected_, [&](const auto& entry) { return onChip(entry.first); });
    system.cmdRing->chipDel(SchanAccel::FapId(chip));
    system.chip(chip).wipe();
    system.readiness->fapInfoDel(FapId(chip));
  }

  void bringBack(U32 chip) {
    system.cmdRing->chipIs(SchanAccel::FapId(chip), &system.chip(chip));
    system.readiness->fapInfoIs(FapId(chip), system.associatedInfo->fapInfo(FapId(chip)));
  }

  void downloadAll() {
    // Set first, as a download of an empty shadow completes inside the request.
    downloadAwaited_ = true;
    request->fullDownloadVersionInc();
  }

  void downloadBlock() {
    RegId block = anyRegister();
    block.addrIs(RegId::nullAddr());
    request->regBlockIdIs(block);
    request->blockDownloadVersionInc();
  }

  void corrupt() {
    // corruptReg() asserts that the shadow has the register. The shadow keeps its value, so
    // expected_ does too.
    if (const RegId id = anyRegister(); expected_.contains(id)) sm->corruptReg(id);
  }

  void checkShadow() {
    std::map<RegId, Words> shadow;
    for (const auto& [id, entry] : status->shadowMemEntries()) shadow[id] = wordsOf(entry);
    EXPECT_EQ(shadow, expected_);
  }

  // Lets everything end, and then has a download repair whatever became of the chips.
  void settle() {
    settling_ = true;
    bypass->enabledIs(false);
    // A full download made under the bypass completes with the next response from the ring; this
    // block download brings one even if its block is empty.
    downloadBlock();
    runRing();
    EXPECT_FALSE(downloadAwaited_);
    for (const auto& batch : batches_) {
      if (batch->watcher) {
        EXPECT_EQ(batch->endings, 1u);
      }
    }

    system.chip(pick(chips)).wipe();
    downloadAll();
    runRing();
    EXPECT_FALSE(downloadAwaited_);
    for (const auto& [id, value] : expected_) EXPECT_EQ(onChip(id), value) << id;
    settling_ = false;
  }

  std::mt19937 random_;
  std::vector<std::unique_ptr<Batch>> batches_;
  Testing::Watcher<ShadowStatus> downloads_{status};
  std::map<RegId, Words> expected_;
  std::map<RegId, U32> bypassed_;  // the last value written under the bypass
  U32 lastValue_ = 0;
  U32 depth_ = 0;
  bool downloadAwaited_ = false;
  bool settling_ = false;
};

TEST(RandomAgent, CannotBreakTheShadowsPromises) {
  const char* setting = std::getenv("BRONTEL_SHADOW_SEEDS");
  const U32 seeds = setting ? U32(std::stoul(setting)) : 30;
  for (U32 seed = 0; seed < seeds && !HasFailure(); ++seed) {
    SCOPED_TRACE(Kiro::concat("seed ", seed));
    // A fresh agent, and with it a fresh rig, for each seed.
    RandomAgent(seed).run(200);
  }
}

}  // namespace
}  // namespace ShadowTesting
