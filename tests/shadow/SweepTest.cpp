// Each public operation of the shadow that calls out, swept: at each of its calls out (its traces, the
// agent's watchers of what it changes, the descriptors' own code, the functions that it is given) the agent
// lets go of every reference that it holds to what is in play, and the operation does what it would have
// done.
#include "Rig.h"
#include "brontel/shadow/SchanAccelBatchManager.h"
#include "support/Sweep.h"
#include "support/SweepWatcher.h"

namespace ShadowTesting {
namespace {

// A descriptor whose answers are the agent's code, each a call out. The first width() it gives may do what
// the agent asks.
struct AgentsDescriptor : Descriptor {
  using Descriptor::Descriptor;
  // The call out comes first and the real width is read last, so whatever the agent does at either
  // point has happened before the answer is formed. The hook runs at the first width() after it
  // was set, whoever asks, so a line must set it at the right moment.
  U16 width() const override {
    Testing::callOut();
    // The exchange empties the member before the function runs. A hook that leads to another
    // width() of the same descriptor therefore finds nothing to call, and the function being run
    // lives in the temporary, not in the member.
    if (onWidth) std::exchange(onWidth, nullptr)();
    return Descriptor::width();
  }
  bool isTable() const override {
    Testing::callOut();
    return Descriptor::isTable();
  }
  bool getSchanAddress(U32& address, U8& acctype, U8& dstblk, U16 identifier, U32 tableEntry,
                       U16 arrayIndex) const override {
    Testing::callOut();
    return Descriptor::getSchanAddress(address, acctype, dstblk, identifier, tableEntry, arrayIndex);
  }

  // Mutable because width() is const and must clear it. Left empty, as batchOf leaves it, the
  // descriptor calls out and answers like any other.
  mutable std::function<void()> onWidth;
};

// Returns the derived type, so that a line can still set onWidth. Once converted to the pointer to
// const that newWriteCmd is given, the hook can no longer be reached.
std::shared_ptr<AgentsDescriptor> word(U32 value) { return std::make_shared<AgentsDescriptor>(Words{value}); }

// What outlives the agent's references in a run: the chips and their ring, and the shadow's configuration
// and memory, which an agent keeps for as long as it runs. The machine too, unless the line lets go of it.
struct World : Rig {
  // Queues the writes without committing them. Each write gets a descriptor of its own that the
  // world does not keep, made a table or not as the id says. An empty list gives a batch with no
  // writes, to which a line can add its own. The reference returned is the caller's to keep or
  // drop.
  Ptr<ShadowBatchConfig> batchOf(const std::vector<Write>& writes) const {
    Ptr<ShadowBatchConfig> batch = ShadowConfig::batchConfigFactory(config, status);
    for (const auto& [id, value] : writes) {
      batch->newWriteCmd(std::make_shared<AgentsDescriptor>(value, id.isTable()), id.fapId(), id.dstBlk(),
                         id.addr(), id.accType());
    }
    return batch;
  }
  // The world keeps the batch, whose end would start its registers' versions again.
  Outcome commit(const std::vector<Write>& writes) {
    // Put into kept before the commit, so that the world holds the batch throughout the commit and
    // after it. Lines that want a batch which the world does not hold call batchOf(...)->commit()
    // themselves.
    kept.push_back(batchOf(writes));
    return kept.back()->commit();
  }
  // Committed while the machine is deaf, so that an operation of the machine's takes it.
  Outcome unheard(const std::vector<Write>& writes) {
    // The machine is deaf for the commit alone and listens again before the line goes on. What it
    // missed stays undone until the line's operation calls the handler by name, so the handler has
    // real work to do.
    sm->hasNotificationActiveIs(false);
    Outcome outcome = commit(writes);
    sm->hasNotificationActiveIs(true);
    return outcome;
  }

  // The agent's watchers of the shadow, of the ring and of the machine's records.
  void watchTheShadow(Testing::Scene& scene) const {
    // Watches what exists at the time of the call: the loops below walk the entries, counters and
    // records of that moment. Call it after the commits that prepare the state, and before
    // machine(), which takes sm out of the world.
    Testing::watchInSweep(scene, config, &ShadowConfig::batchConfigAttr, &ShadowConfig::regConfigInfoAttr);
    Testing::watchInSweep(scene, status, &ShadowStatus::shadowMemAttr,
                          &ShadowStatus::fullDownloadCompletedVersionAttr);
    Testing::watchInSweep(scene, ring->config(), &SchanAccel::CmdRingConfig::cmdBatchAttr,
                          &SchanAccel::CmdRingConfig::enqueueVersionAttr,
                          &SchanAccel::CmdRingConfig::dequeueVersionAttr);
    // The watcher on shadowMemAttr hears of entries that come and go, but a change of an entry's
    // version is told by the entry itself, so each one needs a watcher too.
    for (const auto& [id, entry] : status->shadowMemEntries())
      Testing::watchInSweep(scene, entry, &ShadowEntry::regVersionStatusAttr);
    for (const auto& [id, counter] : config->regConfigInfoEntries())
      Testing::watchInSweep(scene, Ptr<RegConfigInfo>(counter), &RegConfigInfo::regVersionCfgAttr);
    // Without a machine in the world there are no records to walk, and the shadow and the ring are
    // watched all the same. A line that calls machine() too early would end here and quietly lose
    // the machine's call-outs.
    if (!sm) return;
    Testing::watchInSweep(scene, sm, &SchanAccelShadowSm::regBatchCacheAttr,
                          &SchanAccelShadowSm::batchStatusAttr,
                          &SchanAccelShadowSm::fullDownloadRequestedAttr,
                          &SchanAccelShadowSm::cmdRingStatusVersionAfterFullDownloadAttr);
    for (const auto& [id, cache] : sm->regBatchCacheEntries())
      Testing::watchInSweep(scene, cache, &RegBatchCache::batchIdAttr);
    for (const auto& [id, record] : sm->batchStatusEntries())
      Testing::watchInSweep(scene, record, &BatchStatus::failuresInBatchAttr);
  }
  void watchTheBatch(Testing::Scene& scene, const Ptr<ShadowBatchConfig>& batch) const {
    Testing::watchInSweep(scene, batch, &ShadowBatchConfig::writeAttr, &ShadowBatchConfig::notifieeAttr,
                          &ShadowBatchConfig::regStatusVersionToWaitForAttr,
                          &ShadowBatchConfig::regConfigInfoAttr, &ShadowBatchConfig::uncommittedCacheAttr);
  }
  void watchTheOutcome(Testing::Scene& scene, const Outcome& outcome) const {
    Testing::watchInSweep(scene, outcome, &BatchNotifiee::statusAttr, &BatchNotifiee::doneAttr);
  }
  // Hands the machine to the scene, which lets go of it.
  SchanAccelShadowSm* machine(Testing::Scene& scene) { return scene.hold(std::move(sm)); }

  // What a run leaves in the world: each entry of the shadow with its version, and the commands that wait
  // for the ring.
  std::string seen() const {
    // The text is compared as a whole, so it must hold only what is the same from run to run: ids,
    // versions, words and counts, no pointers. An entry of chip 0, address 1, at version 2 with
    // the words 7 and 8 reads "0/1 v2: 7 8; ".
    std::string text;
    for (const auto& [id, entry] : status->shadowMemEntries()) {
      text += Kiro::concat(id.fapId(), '/', id.addr(), " v", entry->regVersionStatus(), ':');
      for (const U32 each : wordsOf(entry)) text += Kiro::concat(' ', each);
      text += "; ";
    }
    // With nothing waiting, the loop adds nothing and the text goes straight on to the count of
    // what the ring has done, as in "ring: done 1". A command left behind or lost therefore shows
    // in the text.
    text += "ring:";
    for (const U32 commands : waiting()) text += Kiro::concat(' ', commands);
    return Kiro::concat(text, " done ", ring->config()->dequeueVersion(), " downloads ",
                        status->fullDownloadCompletedVersion());
  }

  // Filled by commit() and so by unheard() too. A line about a batch that the agent alone holds
  // clears it at the point, which takes away the world's reference as well.
  std::vector<Ptr<ShadowBatchConfig>> kept;
};

// The world, with one register that an earlier batch wrote and the chip confirmed. Its entries may be
// replaced at the point.
World& worldOf(Testing::Scene& scene) {
  World& world = scene.make<World>();
  // The first write of this register, with the value 1. Since the world keeps the batch, a line
  // that commits the same register again gives it version 2, which is the number some lines below
  // pass by hand.
  world.commit({{reg(0, 1), {1}}});
  world.runRing();
  // The scene is handed the way to replace the shadow's entries, so an operation that goes on
  // using an entry it found before a call out, without a reference of its own, meets one that has
  // been replaced.
  scene.replacing([&world] { static_cast<ReplaceableShadow&>(*world.status).entriesReplaced(); });
  return world;
}

// Each line is a name and a function that sets up a fresh scene and leaves the call to be swept in
// scene.operation. The text that the operation returns is what the runs are compared by; an empty
// one asks only that the call comes through. Operations capture raw pointers or references to what
// the scene owns. A Ptr captured by value would be a reference that the agent never lets go of,
// and the line would prove nothing.
const Testing::Line lines[] = {
    // The batch.
    {"newWriteCmd",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       ShadowBatchConfig* const batch = scene.hold(world.batchOf({{reg(0, 1), {2}}}));
       world.watchTheBatch(scene, batch);
       AsicUtilsObj_shared_ptr_const& descriptor = scene.make<AsicUtilsObj_shared_ptr_const>(word(7));
       // The operation passes this very variable, not a copy. Clearing it at the point takes away
       // the agent's reference to the descriptor and also empties whatever a parameter taken by
       // reference still refers to while newWriteCmd runs.
       scene.alsoLetGo([&descriptor] { descriptor = nullptr; });
       scene.operation = [batch, &descriptor] {
         // After the descriptor come chip, block, address and access type, in the order that
         // batchOf uses. The batch has so far written address 1, so this write to address 2 is of
         // a register that is new to it.
         batch->newWriteCmd(descriptor, FapId(0), 5, 2, 2);
         return std::string();
       };
     }},
    {"newWriteCmd of a register that the batch has written, whose descriptor takes back its entry",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       ShadowBatchConfig* const batch = scene.hold(world.batchOf({{reg(0, 1), {2}}}));
       world.watchTheBatch(scene, batch);
       AsicUtilsObj_shared_ptr_const& descriptor = scene.make<AsicUtilsObj_shared_ptr_const>([batch] {
         const auto later = word(8);
         // Takes out the entry that batchOf cached with the value 2, in the middle of the write
         // that is about to put 8 there. The batch is captured as a raw pointer, so the hook does
         // not keep alive the batch that the agent is to let go of.
         later->onWidth = [batch] { batch->uncommittedCacheDel(reg(0, 1)); };
         return later;
       }());
       scene.alsoLetGo([&descriptor] { descriptor = nullptr; });
       scene.operation = [batch, &descriptor] {
         batch->newWriteCmd(descriptor, FapId(0), 5, 1, 2);
         return std::string();
       };
     }},
    // The agent keeps the batch, which it asks what it cached.
    {"newWriteCmd, whose descriptor takes back the batch's entry of the register",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // Made as an object of the scene and not handed over with hold, so the reference is still
       // there after the call and the batch can be asked for its cache.
       const Ptr<ShadowBatchConfig>& batch =
           scene.make<Ptr<ShadowBatchConfig>>(world.batchOf({{reg(0, 1), {2}}}));
       AsicUtilsObj_shared_ptr_const& descriptor = scene.make<AsicUtilsObj_shared_ptr_const>([&batch] {
         const auto later = word(8);
         later->onWidth = [&batch] { batch->uncommittedCacheDel(reg(0, 1)); };
         return later;
       }());
       scene.alsoLetGo([&descriptor] { descriptor = nullptr; });
       scene.operation = [&batch, &descriptor] {
         batch->newWriteCmd(descriptor, FapId(0), 5, 1, 2);
         // Looked up again by id, since the hook has removed the entry that the set-up cached. The
         // first word tells which value the batch is left with, the 2 of the set-up or the 8 of
         // this write.
         return Kiro::concat(wordsOf(batch->uncommittedCache(reg(0, 1)))[0]);
       };
     }},
    {"newWriteCmd, whose cache's watcher takes back the entry just made",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // No writes yet, so the first entry that the watcher below hears of is the one made by the
       // operation.
       const Ptr<ShadowBatchConfig>& batch = scene.make<Ptr<ShadowBatchConfig>>(world.batchOf({}));
       auto& cache = scene.make<Testing::Watcher<ShadowBatchConfig>>(batch);
       cache.on(&ShadowBatchConfig::uncommittedCacheAttr, [&batch](const RegId& id) {
         Testing::callOut();
         batch->uncommittedCacheDel(id);
       });
       AsicUtilsObj_shared_ptr_const& descriptor = scene.make<AsicUtilsObj_shared_ptr_const>(word(7));
       scene.alsoLetGo([&descriptor] { descriptor = nullptr; });
       scene.operation = [&batch, &descriptor] {
         batch->newWriteCmd(descriptor, FapId(0), 5, 1, 2);
         // Counts are told and not the entry's words, because the watcher has taken back the entry
         // and there may be none to read. The two counts show the write and its cache apart from
         // each other.
         return Kiro::concat(batch->writes(), " written, ", batch->uncommittedCaches(), " cached");
       };
     }},
    {"newWriteCmdPy",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       ShadowBatchConfig* const batch = scene.hold(world.batchOf({}));
       world.watchTheBatch(scene, batch);
       // The descriptor is made in place and no other reference to it is left in the set-up. When
       // the agent lets go of the wrapper, the descriptor inside may go with it unless the call
       // holds on to one of them.
       auto& wrapper = scene.pass(Ptr<const Brontel::AsicUtilsObjWrapper>(
           Brontel::asicUtilsObjWrapperFactory(std::make_shared<AgentsDescriptor>(Words{7}))));
       scene.operation = [batch, &wrapper] {
         batch->newWriteCmdPy(wrapper, FapId(0), 5, 1, 2);
         return std::string();
       };
     }},
    {"commit",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // Still waiting, so that the register's counter is there to be watched.
       const Outcome& earlier = scene.pass(world.commit({{reg(0, 1), {2}}}));
       world.watchTheOutcome(scene, earlier);
       // Register 1 is still waiting from the earlier commit and register 2 is new, so one commit
       // meets both cases: a counter that is already there and one that is not.
       ShadowBatchConfig* const batch = scene.keep(world.batchOf({{reg(0, 1), {7}}, {reg(0, 2), {8}}}));
       world.watchTheBatch(scene, batch);
       world.watchTheShadow(scene);
       scene.operation = [batch, &world] {
         // The outcome is held by the operation itself, so its status can be read after the call
         // whatever the agent let go of meanwhile.
         const Outcome outcome = batch->commit();
         return Kiro::concat(outcome->status(), "; ", world.seen());
       };
     }},
    {"commit with the hardware bypassed, whose outcome the agent watches",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // Turned on after worldOf has returned, because that set-up commits a write and runs the
       // ring for it. From here on the commit takes the bypassed path.
       world.bypass->enabledIs(true);
       ShadowBatchConfig* const batch = scene.keep(world.batchOf({{reg(0, 1), {7}}, {reg(0, 2), {8}}}));
       world.watchTheShadow(scene);
       world.watchTheBatch(scene, batch);
       // Watched from its making. The batch's watcher ends first.
       struct Watchers {
         // Members end in the reverse of their order here, so batch must stay the last. Its
         // handler below reaches into outcome, which therefore has to outlive it.
         Testing::Watcher<const BatchNotifiee> outcome{nullptr};
         Testing::Watcher<ShadowBatchConfig> batch{nullptr};
       };
       Watchers& watchers = scene.make<Watchers>();
       // The outcome does not exist before the commit, so its handlers are set on a watcher that
       // has no notifier yet. The batch's watcher points it at the outcome as soon as the batch
       // announces one, early enough to hear the changes that the commit itself makes.
       watchers.outcome.on(&BatchNotifiee::statusAttr, Testing::callingOut([] {}))
           .on(&BatchNotifiee::doneAttr, Testing::callingOut([] {}));
       watchers.batch.notifierIs(batch);
       watchers.batch.on(&ShadowBatchConfig::notifieeAttr, [&watchers, batch] {
         Testing::callOut();
         watchers.outcome.notifierIs(Outcome(batch->notifiee()));
       });
       // These two watchers are the line's own, so the scene has to be told how to part them from
       // the outcome and the batch. Otherwise the agent would still be attached to both after the
       // point.
       scene.alsoLetGo([&watchers] {
         watchers.outcome.notifierDel();
         watchers.batch.notifierDel();
       });
       scene.operation = [batch, &world] {
         const Outcome outcome = batch->commit();
         return Kiro::concat(outcome->status(), "; ", world.seen());
       };
     }},
    {"commit, whose descriptor takes the register's entry out of the shadow as the machine copies",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const auto later = word(8);
       ShadowBatchConfig* const batch = scene.keep(world.batchOf({}));
       batch->newWriteCmd(later, FapId(0), 5, 1, 2);
       // Set after newWriteCmd, which asks the descriptor for its width too and would have used up
       // the hook. The next width() is then one asked during the commit, when the entry of
       // register 1 that worldOf left in the shadow is taken away.
       later->onWidth = [&world] { world.status->shadowMemDel(reg(0, 1)); };
       world.watchTheShadow(scene);
       scene.operation = [batch, &world] {
         batch->commit();
         return world.seen();
       };
     }},
    {"commit, whose shadow's watcher takes back the entry that the machine has just made",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       ShadowBatchConfig* const batch = scene.keep(world.batchOf({{reg(0, 2), {7}}}));
       // Made after worldOf, so the entry of register 1 is already in the shadow and stays.
       // Register 2 is new to the shadow, and its entry is removed from inside the notification
       // that tells of it, before the code that made it goes on.
       auto& shadow = scene.make<Testing::Watcher<ShadowStatus>>(world.status);
       shadow.on(&ShadowStatus::shadowMemAttr, [&world](const RegId& id) {
         Testing::callOut();
         world.status->shadowMemDel(id);
       });
       scene.operation = [batch, &world] {
         batch->commit();
         return world.seen();
       };
     }},
    {"doCleanup of a batch, called by name",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       ShadowBatchConfig* const batch = scene.hold(world.batchOf({{reg(0, 2), {7}}}));
       world.watchTheShadow(scene);
       scene.operation = [batch, &world] {
         batch->doCleanup();
         // The batch was never committed, so the number of batches that the configuration knows is
         // told beside the world, to show whether the clean-up changed it.
         return Kiro::concat(world.config->batchConfigs(), ' ', world.seen());
       };
     }},
    {"doCleanup of a committed batch, called by name",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.batchOf({{reg(0, 2), {7}}})->commit());
       // The batch was a temporary that ended with the statement above, and it is not in
       // world.kept. It is found again through the configuration by the id that its outcome gives.
       ShadowBatchConfig* const batch = scene.keep(Ptr<ShadowBatchConfig>(world.config->batchConfig(
           outcome->batchConfig()->batchId())));
       world.watchTheShadow(scene);
       world.watchTheOutcome(scene, outcome);
       scene.operation = [batch, &world] {
         batch->doCleanup();
         return Kiro::concat(world.config->batchConfigs(), ' ', world.seen());
       };
     }},
    {"doCleanup of an outcome, called by name",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const auto batch = world.batchOf({{reg(0, 2), {7}}});
       // commit() gives a pointer to const, while doCleanup() is not const, hence the cast. The
       // local batch above ends when the set-up returns, so it is no hidden reference during the
       // operation.
       BatchNotifiee* const outcome =
           scene.hold(Ptr<BatchNotifiee>(const_cast<BatchNotifiee*>(batch->commit().get())));
       world.watchTheBatch(scene, batch);
       scene.operation = [outcome] {
         outcome->doCleanup();
         return std::string();
       };
     }},
    {"doCleanup of a register's counter, called by name",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // Written out here and not left to unheard(), which would put the batch into world.kept.
       // The batch must have no keeper in the world, so that the agent's references are the ones
       // in play.
       world.sm->hasNotificationActiveIs(false);
       const Outcome outcome = world.batchOf({{reg(0, 2), {7}}})->commit();
       world.sm->hasNotificationActiveIs(true);
       RegConfigInfo* const counter = scene.hold(Ptr<RegConfigInfo>(world.config->regConfigInfo(reg(0, 2))));
       // The batch and its outcome are handed to the scene because the local outcome ends with the
       // set-up. Both then last until the operation starts and are among the things let go of
       // during it, along with the counter.
       scene.hold(Ptr<ShadowBatchConfig>(const_cast<ShadowBatchConfig*>(outcome->batchConfig().get())));
       scene.hold(Ptr<BatchNotifiee>(const_cast<BatchNotifiee*>(outcome.get())));
       world.watchTheShadow(scene);
       scene.operation = [counter, &world] {
         counter->doCleanup();
         return Kiro::concat(world.config->regConfigInfos(), ' ', world.seen());
       };
     }},

    // The collections of entries, whose entry's constructor traces.
    {"shadowMemIs",
     [](Testing::Scene& scene) {
       Ptr<ShadowStatus> status = shadowStatusFactory();
       Testing::watchInSweep(scene, status, &ShadowStatus::shadowMemAttr);
       // Moved only after the watcher is set, since watchInSweep needs the pointer. The move
       // leaves no second reference behind in the set-up, and the operation works through the raw
       // pointer.
       ShadowStatus* const raw = scene.hold(std::move(status));
       // The size is given in bytes, so 8 makes an entry of two words and the text is "2". It is
       // read through the pointer that the call returns, which must still be good although the
       // shadow itself may have been let go of.
       scene.operation = [raw] { return Kiro::concat(raw->shadowMemIs(reg(0, 3), 8)->sizeInWords()); };
     }},
    {"uncommittedCacheIs",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       ShadowBatchConfig* const batch = scene.hold(world.batchOf({}));
       world.watchTheBatch(scene, batch);
       scene.operation = [batch] {
         return Kiro::concat(batch->uncommittedCacheIs(reg(0, 3), 8)->sizeInWords());
       };
     }},

    // The configuration.
    {"batchConfigFactory",
     [](Testing::Scene& scene) {
       Ptr<ShadowConfig>& config = scene.pass(shadowConfigFactory());
       const Ptr<const ShadowStatus>& status = scene.pass(Ptr<const ShadowStatus>(shadowStatusFactory()));
       scene.operation = [&config, &status] {
         // The agent's config and status may be empty once the factory returns. All that is told
         // is therefore read through the batch, which shows that it took references of its own to
         // both.
         const auto batch = ShadowConfig::batchConfigFactory(config, status);
         return Kiro::concat(batch->batchId(), ' ',
                             batch->shadowConfig()->batchIdAllocatorStatus()->numbersInUse(),
                             ' ', batch->shadowStatus() != nullptr);
       };
     }},
    {"ShadowConfig::handleInitialized",
     [](Testing::Scene& scene) {
       ShadowConfig* const config = scene.hold(shadowConfigFactory());
       Testing::watchInSweep(scene, Ptr<ShadowConfig>(config), &ShadowConfig::batchIdAllocatorAttr,
             &ShadowConfig::batchIdAllocatorConfigAttr, &ShadowConfig::batchIdAllocatorStatusAttr);
       scene.operation = [config] {
         config->handleInitialized();
         return std::string();
       };
     }},
    {"batchIdAllocatorConfigIs",
     [](Testing::Scene& scene) {
       ShadowConfig* const config = scene.hold(shadowConfigFactory());
       Testing::watchInSweep(scene, Ptr<ShadowConfig>(config), &ShadowConfig::batchIdAllocatorConfigAttr);
       // The allocator's present configuration is watched as well as the attribute that holds it,
       // so the call is swept whether it changes the range in place or puts another object there.
       Testing::watchInSweep(scene, config->batchIdAllocatorConfig(), &Nesk::NumAllocatorConfig::rangeAttr);
       scene.operation = [config] { return Kiro::concat(config->batchIdAllocatorConfigIs({3, 9})->range()); };
     }},
    {"batchConfigIs, which publishes a batch to the machine",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       ShadowBatchConfig* const batch = scene.hold(world.batchOf({}));
       world.watchTheShadow(scene);
       scene.operation = [batch, &world] {
         world.config->batchConfigIs(batch);
         return world.seen();
       };
     }},
    {"regConfigInfoIs, which tells the machine of a register's counter",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // The counter is for register 2, which nothing in this world has written, so the machine
       // hears of a register that it has no earlier state for.
       RegConfigInfo* const counter = scene.hold(regConfigInfoFactory(reg(0, 2), world.config));
       world.watchTheShadow(scene);
       scene.operation = [counter, &world] {
         world.config->regConfigInfoIs(counter);
         return world.seen();
       };
     }},
    {"batchIdAllocatorDel",
     [](Testing::Scene& scene) {
       ShadowConfig* const config = scene.hold(shadowConfigFactory());
       Testing::watchInSweep(scene, Ptr<ShadowConfig>(config), &ShadowConfig::batchIdAllocatorAttr);
       // What was taken out is tested for null and dropped at once, so the text tells only whether
       // the call gave something back. The next two lines do the same for the allocator's
       // configuration and status.
       scene.operation = [config] { return Kiro::concat(config->batchIdAllocatorDel() != nullptr); };
     }},
    {"batchIdAllocatorConfigDel",
     [](Testing::Scene& scene) {
       ShadowConfig* const config = scene.hold(shadowConfigFactory());
       Testing::watchInSweep(scene, Ptr<ShadowConfig>(config), &ShadowConfig::batchIdAllocatorConfigAttr);
       scene.operation = [config] { return Kiro::concat(config->batchIdAllocatorConfigDel() != nullptr); };
     }},
    {"batchIdAllocatorStatusDel",
     [](Testing::Scene& scene) {
       ShadowConfig* const config = scene.hold(shadowConfigFactory());
       Testing::watchInSweep(scene, Ptr<ShadowConfig>(config), &ShadowConfig::batchIdAllocatorStatusAttr);
       scene.operation = [config] { return Kiro::concat(config->batchIdAllocatorStatusDel() != nullptr); };
     }},
    {"batchIdAllocatorIs",
     [](Testing::Scene& scene) {
       ShadowConfig* const config = scene.hold(shadowConfigFactory());
       Testing::watchInSweep(scene, Ptr<ShadowConfig>(config), &ShadowConfig::batchIdAllocatorAttr);
       const auto& given = scene.pass(
           Ptr<const Nesk::NumAllocatorConfig>(Kiro::make<Nesk::NumAllocatorConfig>(Nesk::Range{4, 9})));
       const auto& status = scene.pass(Kiro::make<Nesk::NumAllocatorStatus>());
       // A null clock, passed by reference like the other two arguments. It is spelled out so that
       // the call has the three arguments it takes.
       const auto& clock = scene.pass(Ptr<const Kiro::Clock>());
       scene.operation = [config, &given, &status, &clock] {
         // A number is drawn from the allocator that the call returns, so the allocator has to
         // work after the agent has let go of the configuration and the status that it was built
         // from.
         return Kiro::concat(config->batchIdAllocatorIs(given, status, clock)->getNumber());
       };
     }},

    // The copy step.
    {"updateShadowEntryFromAsicUtilsObj, whose functions make the entry that the agent keeps",
     [](Testing::Scene& scene) {
       // Collects the order of the questions. A descriptor of one word at address 1, with nothing
       // found, reads "find 1 make 1 4": the lookup first, then a request for an entry of 4 bytes.
       std::string& asked = scene.make<std::string>();
       AsicUtilsObj_shared_ptr_const& descriptor = scene.make<AsicUtilsObj_shared_ptr_const>(word(7));
       scene.alsoLetGo([&descriptor] { descriptor = nullptr; });
       Ptr<ShadowEntry>& kept = scene.pass(Ptr<ShadowEntry>());
       scene.operation = [&asked, &descriptor, &kept] {
         updateShadowEntryFromAsicUtilsObj(
             descriptor, FapId(0), 5, 1, 2,
             [&asked](const RegId& id) {
               Testing::callOut();
               asked += Kiro::concat("find ", id.addr(), ' ');
               return Ptr<ShadowEntry>();
             },
             [&asked, &kept](const RegId& id, U32 sizeInBytes) {
               asked += Kiro::concat("make ", id.addr(), ' ', sizeInBytes);
               const Ptr<ShadowEntry> made = Kiro::make<ShadowEntry>(id, sizeInBytes);
               // The agent takes its reference before the call out, so that there is one to let go
               // of at that point. After it, the local made is what keeps the entry alive until it
               // is returned.
               kept = made;
               Testing::callOut();
               return made;
             });
         return asked;
       };
     }},
    {"updateShadowEntryFromAsicUtilsObj, whose function finds the entry that the agent keeps",
     [](Testing::Scene& scene) {
       AsicUtilsObj_shared_ptr_const& descriptor = scene.make<AsicUtilsObj_shared_ptr_const>(word(7));
       scene.alsoLetGo([&descriptor] { descriptor = nullptr; });
       Ptr<ShadowEntry>& kept = scene.pass(Kiro::make<ShadowEntry>(reg(0, 1), 4));
       scene.operation = [&descriptor, &kept] {
         updateShadowEntryFromAsicUtilsObj(
             descriptor, FapId(0), 5, 1, 2,
             [&kept](const RegId&) {
               // Copied before the call out, at which kept may be emptied. Returning kept itself
               // afterwards could give null, and the line would then be about an entry that was
               // not found.
               const Ptr<ShadowEntry> found = kept;
               Testing::callOut();
               return found;
             },
             [](const RegId& id, U32 sizeInBytes) { return Kiro::make<ShadowEntry>(id, sizeInBytes); });
         return std::string();
       };
     }},

    // The machine, from the commit to the ring.
    {"schanAccelShadowSmFactory",
     [](Testing::Scene& scene) {
       // A bare world, without worldOf's earlier write. The machine of interest is the one that
       // the operation makes, on a client of its own called "another", so it does not share the
       // ring of the world's machine.
       World& world = scene.make<World>();
       const auto client = world.system.addClient("another");
       const auto& config = scene.pass(Ptr<const ShadowConfig>(shadowConfigFactory()));
       const auto& status = scene.pass(shadowStatusFactory());
       const auto& ringConfig = scene.pass(client->config());
       const auto& ringStatus = scene.pass(client->status());
       const auto& readiness =
           scene.pass(Ptr<const Hardware::Zodo::ZodoCmdletRequiredStatus>(world.system.readiness));
       const auto& request = scene.pass(Ptr<const DownloadRequest>(downloadRequestFactory()));
       const auto& bypass = scene.pass(Ptr<const Hardware::Zodo::BypassHardware>(world.bypass));
       // Every name used inside is a reference to something that the scene owns, so capturing by
       // reference outlasts the set-up. A plain local such as client must not be used in here, as
       // it ends when the set-up returns.
       scene.operation = [&] {
         const auto made = schanAccelShadowSmFactory(config, status, 80, ringConfig, ringStatus, readiness,
                                                     request, bypass);
         return Kiro::concat(made->usableCmdRingSizeBytes(), ' ', made->shadowConfig() != nullptr);
       };
     }},
    {"SchanAccelShadowSm::handleInitialized",
     [](Testing::Scene& scene) {
       World& world = scene.make<World>();
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine] {
         machine->handleInitialized();
         return std::string();
       };
     }},
    {"handleBatchConfig",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.unheard({{reg(0, 1), {7}}, {reg(0, 2), {8}}}));
       // Read now as a plain number. During the operation the outcome may be gone, and the id
       // could no longer be asked for through it.
       const U32 batchId = outcome->batchConfig()->batchId();
       world.watchTheOutcome(scene, outcome);
       world.watchTheShadow(scene);
       // Last of the set-up, because it moves the machine out of the world: watchTheShadow above
       // needs world.sm to find the records. The pointer returned is raw, so the operation adds no
       // reference to the machine.
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, batchId, &world] {
         machine->handleBatchConfig(batchId);
         return world.seen();
       };
     }},
    {"handleBatchConfig with the hardware bypassed",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // Set before the commit, and the machine is deaf during it, so the handler meets a bypass
       // that is already on when it first sees the batch.
       world.bypass->enabledIs(true);
       const Outcome& outcome = scene.pass(world.unheard({{reg(0, 1), {7}}, {reg(0, 2), {8}}}));
       const U32 batchId = outcome->batchConfig()->batchId();
       world.watchTheOutcome(scene, outcome);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, batchId, &world] {
         machine->handleBatchConfig(batchId);
         return world.seen();
       };
     }},
    // What the batch leaves depends on when it ends, so the run tells nothing.
    {"handleBatchConfig of a batch that only the agent holds",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.unheard({{reg(0, 1), {7}}, {reg(0, 2), {8}}}));
       const U32 batchId = outcome->batchConfig()->batchId();
       // The world's reference goes at the same point as the agent's. After that nothing in the
       // set-up holds the batch, and it lives on only if the handler, or something it relies on,
       // holds it.
       scene.alsoLetGo([&world] { world.kept.clear(); });
       world.watchTheOutcome(scene, outcome);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, batchId] {
         machine->handleBatchConfig(batchId);
         return std::string();
       };
     }},
    {"handleBatchConfig of every batch",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.bypass->enabledIs(true);
       // Two batches, one register each, both committed while the machine is deaf. The handler
       // without an id then has more than one batch to walk, and the call-outs for the first may
       // come while the second is still to do.
       world.watchTheOutcome(scene, scene.pass(world.unheard({{reg(0, 1), {7}}})));
       world.watchTheOutcome(scene, scene.pass(world.unheard({{reg(0, 2), {8}}})));
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->handleBatchConfig();
         return world.seen();
       };
     }},
    {"schanCmdForWriteCfg, given a write that its batch holds",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       ShadowBatchConfig* const batch = scene.hold(world.batchOf({{reg(0, 1), {7, 8}}}));
       // A reference to an element inside the batch's own list of writes, so it is good only as
       // long as the batch is. The agent lets go of the batch during the call, which has to do
       // without the write from then on or hold what it needs.
       const ShadowWriteConfig& write = batch->writeEntries()[0];
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &write] {
         const auto cmd = machine->schanCmdForWriteCfg(reg(0, 1), write);
         return Kiro::concat(cmd->metadata().bytesInRing());
       };
     }},

    {"a batch manager's addWriteSchanCmdInternal, which opens a batch with the function that it was given",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Ptr<SchanAccel::SchanCmd>& command =
           scene.pass(world.sm->schanCmdForWriteCfg(reg(0, 2), {FapId(0), 5, 2, 2, word(7)}));
       // The factory is wrapped so that each opening of a batch is a call out, which comes while
       // the manager is halfway through an addition.
       auto& manager = scene.make<SchanAccelBatchManager<ParityDownloadSchanCmds>>(
           Rig::oneWrite, Testing::callingOut(parityDownloadSchanCmdsFactory));
       // The first addition is made in the set-up and takes up the first batch, whose limit is one
       // write. The operation adds the same command again, finds no room and has to open a second
       // batch, which gives "2 1".
       manager.addWriteSchanCmdInternal(command);
       scene.operation = [&manager, &command] {
         const SchanAccel::SchanCmds& batch = manager.addWriteSchanCmdInternal(command);
         return Kiro::concat(manager.batches().size(), ' ', batch.cmds());
       };
     }},

    // The machine, from the ring or the loss of a chip to the end of a batch.
    {"handleSchanResponse",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.watchTheOutcome(scene, scene.pass(world.commit({{reg(0, 1), {7}}, {reg(0, 2), {8}}})));
       // The chip's answer arrives while the machine is deaf, so it is still to be handled when
       // the operation calls handleSchanResponse. With the machine listening, the work would be
       // done before the sweep began.
       world.sm->hasNotificationActiveIs(false);
       world.completeOne();
       world.sm->hasNotificationActiveIs(true);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->handleSchanResponse();
         return world.seen();
       };
     }},
    {"handleSchanCmdsResponse",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.watchTheOutcome(scene, scene.pass(world.commit({{reg(0, 1), {7}}, {reg(0, 2), {8}}})));
       // Taken straight from the ring, so something has to be waiting there, which the commit just
       // above sees to. No answer is simulated for it: the operation hands the commands to the
       // handler itself.
       const auto& commands =
           scene.pass(Ptr<const SchanAccel::SchanCmds>(world.ring->config()->cmdBatchEntries()[0]));
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &commands, &world] {
         machine->handleSchanCmdsResponse(commands);
         return world.seen();
       };
     }},
    {"updateRegVersionStatusAndBatch",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.watchTheOutcome(scene, scene.pass(world.commit({{reg(0, 1), {7}}})));
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         // The version is 2 because worldOf wrote this register first and the commit above second.
         // A change to the number of commits in the set-up has to change this number too.
         machine->updateRegVersionStatusAndBatch(reg(0, 1), 2);
         return world.seen();
       };
     }},
    {"maybeUpdateBatchForRegCompleted",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.watchTheOutcome(scene, scene.pass(world.commit({{reg(0, 1), {7}}})));
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->maybeUpdateBatchForRegCompleted(reg(0, 1), 2);
         // The count of batches is told as well as the world, since the end of the batch's last
         // register may change what the configuration still lists.
         return Kiro::concat(world.config->batchConfigs(), ' ', world.seen());
       };
     }},
    {"markRegIdDoneInBatch",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.commit({{reg(0, 1), {7}}}));
       world.watchTheOutcome(scene, outcome);
       // Both the cache and the record come from world.sm, so they have to be fetched before
       // machine() empties it. They are passed to the call by reference and may be let go of while
       // it runs.
       const auto& cache = scene.pass(world.sm->regBatchCache(reg(0, 1)));
       const auto& record = scene.pass(world.sm->batchStatus(outcome->batchConfig()->batchId()));
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &cache, &record, &world] {
         machine->markRegIdDoneInBatch(reg(0, 1), cache, record, true);
         return world.seen();
       };
     }},
    {"handleBatchMaybeDone",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.unheard({{reg(0, 1), {7}}}));
       const U32 batchId = outcome->batchConfig()->batchId();
       // The machine was deaf at the commit and has made no record of this batch, so one is made
       // by hand. It lists no registers, which leaves nothing to wait for. It is made before
       // watchTheShadow, so that it is watched too.
       world.sm->batchStatusIs(batchId, world.sm.get());
       world.watchTheOutcome(scene, outcome);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, batchId, &world] {
         machine->handleBatchMaybeDone(batchId);
         return Kiro::concat(world.config->batchConfigs(), ' ', world.seen());
       };
     }},
    {"handleBatchMaybeDone of a batch that only the agent holds",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.unheard({{reg(0, 1), {7}}}));
       const U32 batchId = outcome->batchConfig()->batchId();
       world.sm->batchStatusIs(batchId, world.sm.get());
       scene.alsoLetGo([&world] { world.kept.clear(); });
       world.watchTheOutcome(scene, outcome);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, batchId] {
         machine->handleBatchMaybeDone(batchId);
         return std::string();
       };
     }},
    {"cleanInternalCacheForBatch",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.commit({{reg(0, 1), {7}}, {reg(0, 2), {8}}}));
       const U32 batchId = outcome->batchConfig()->batchId();
       world.watchTheOutcome(scene, outcome);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, batchId, &world] {
         machine->cleanInternalCacheForBatch(batchId);
         return world.seen();
       };
     }},
    {"handleBatchConfig of a batch that has gone",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // Only the number is kept: the batch and its outcome were temporaries and are not in
       // world.kept, so no reference from this set-up remains after the statement.
       const U32 batchId = world.batchOf({{reg(0, 1), {7}}})->commit()->batchConfig()->batchId();
       world.sm->hasNotificationActiveIs(false);
       // The ring is emptied while the machine is deaf, so the machine is not told and may still
       // have records of the batch. The operation then names an id whose batch is no longer there.
       world.ring->config()->cmdBatchDelAll();
       world.sm->hasNotificationActiveIs(true);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, batchId, &world] {
         machine->handleBatchConfig(batchId);
         return world.seen();
       };
     }},
    {"a record's regStatusDel",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.commit({{reg(0, 1), {7}}}));
       world.watchTheOutcome(scene, outcome);
       BatchStatus* const record = scene.keep(world.sm->batchStatus(outcome->batchConfig()->batchId()));
       world.watchTheShadow(scene);
       // Called for its effect alone. The operation works on the record, but the agent must let go
       // of the machine too, since the record's changes lead back to it.
       world.machine(scene);
       scene.operation = [record, &world] {
         return Kiro::concat(record->regStatusDel(reg(0, 1)), ' ', world.seen());
       };
     }},
    {"a record's regStatusDelAll",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.commit({{reg(0, 1), {7}}, {reg(0, 2), {8}}}));
       world.watchTheOutcome(scene, outcome);
       BatchStatus* const record = scene.keep(world.sm->batchStatus(outcome->batchConfig()->batchId()));
       world.watchTheShadow(scene);
       world.machine(scene);
       scene.operation = [record, &world] {
         record->regStatusDelAll();
         return world.seen();
       };
     }},
    {"a record's handleRegStatus",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       const Outcome& outcome = scene.pass(world.unheard({{reg(0, 1), {7}}}));
       world.watchTheOutcome(scene, outcome);
       // The record is made by hand, as the deaf machine has none, and no register is entered in
       // it. The operation therefore reports register 1 to a record that does not list it.
       BatchStatus* const record =
           scene.keep(world.sm->batchStatusIs(outcome->batchConfig()->batchId(), world.sm.get()));
       world.watchTheShadow(scene);
       world.machine(scene);
       scene.operation = [record, &world] {
         record->handleRegStatus(reg(0, 1));
         return Kiro::concat(world.config->batchConfigs(), ' ', world.seen());
       };
     }},
    {"handleRegConfigInfo",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // The entry is put into the shadow directly at version 3, with no batch behind it. The
       // configuration has no counter for register 2, so the handler meets a register that has a
       // version in the shadow and nothing to count it.
       world.status->shadowMemIs(reg(0, 2), 4)->regVersionStatusIs(3);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->handleRegConfigInfo(reg(0, 2));
         return world.seen();
       };
     }},
    {"handleFap of a chip that has left",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // The two commits give the clean-up its harder cases. Register 1 of chip 1 waits in two
       // batches at once, and the first batch also holds a register of chip 0, which has not left
       // and must not be taken for one that has.
       world.watchTheOutcome(scene, scene.pass(world.commit({{reg(1, 1), {7}}, {reg(0, 2), {8}}})));
       world.watchTheOutcome(scene, scene.pass(world.commit({{reg(1, 1), {9}}})));
       world.sm->hasNotificationActiveIs(false);
       // Chip 1 is taken away while the machine is deaf, so that its clean-up is left for the
       // operation's own call of handleFap.
       world.system.readiness->fapInfoDel(FapId(1));
       world.sm->hasNotificationActiveIs(true);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->handleFap(FapId(1));
         return world.seen();
       };
     }},
    {"handleFap of every chip",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // No chip has left here, so the handler without an id walks chips that are all still
       // present, with a write to chip 1 waiting.
       world.watchTheOutcome(scene, scene.pass(world.commit({{reg(1, 1), {7}}})));
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->handleFap();
         return world.seen();
       };
     }},
    {"cleanupFapState",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.watchTheOutcome(scene, scene.pass(world.commit({{reg(1, 1), {7}}, {reg(0, 2), {8}}})));
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->cleanupFapState(FapId(1));
         return world.seen();
       };
     }},

    // The machine, from the shadow memory to the ring.
    {"downloadShadow",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // An entry that no batch wrote, of 8 bytes and so two words, on the second chip. The
       // download then has more than one entry and more than one chip to go through. It is added
       // before watchTheShadow, so that its version is watched.
       world.status->shadowMemIs(reg(1, 2), 8);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->downloadShadow();
         return world.seen();
       };
     }},
    {"downloadShadow of an empty shadow",
     [](Testing::Scene& scene) {
       // Not worldOf, whose earlier write would leave an entry. With no entries there are no
       // writes to wait for, and the download has to reach its end without any.
       World& world = scene.make<World>();
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->downloadShadow();
         return world.seen();
       };
     }},
    {"downloadShadowForBlock",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.status->shadowMemIs(reg(1, 2), 4);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         // The null address stands for the block and not for one register. The entry on chip 1
         // that the set-up added lies outside the block asked for, so the filter has something to
         // leave out.
         machine->downloadShadowForBlock(reg(0, RegId::nullAddr()));
         return world.seen();
       };
     }},
    {"the block download's handler",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       // Tells the request which block is meant without touching the version that the handler is
       // named for. The operation then calls the handler by name, and it has to find the block in
       // the request.
       world.request->regBlockIdIs(reg(0, RegId::nullAddr()));
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->kiro_handleDownloadRequest_blockDownloadVersion();
         return world.seen();
       };
     }},
    {"downloadShadowInternal, whose filter takes the entry out of the shadow",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.status->shadowMemIs(reg(1, 2), 4);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         // The filter takes the id by value, so removing the entry does not take away the id it is
         // using. It then returns true for the entry that it has just removed, which the walk must
         // still be able to download.
         downloadShadowInternal(*machine, [&world](RegId id) {
           Testing::callOut();
           world.status->shadowMemDel(id);
           return true;
         });
         return world.seen();
       };
     }},
    {"corruptReg",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         machine->corruptReg(reg(0, 1));
         return world.seen();
       };
     }},
    {"corruptReg, given the entry's own id",
     [](Testing::Scene& scene) {
       World& world = worldOf(scene);
       world.watchTheShadow(scene);
       SchanAccelShadowSm* const machine = world.machine(scene);
       scene.operation = [machine, &world] {
         // A raw pointer on purpose: the operation takes no reference to the entry. If the entries
         // are replaced during the call, the one whose id was passed may end, so corruptReg cannot
         // count on that id staying readable through its argument.
         const ShadowEntry* const entry = world.status->shadowMem(reg(0, 1)).get();
         machine->corruptReg(entry->regId());
         return world.seen();
       };
     }},
};

// Runs the whole table, so an operation added to the shadow needs no more than a line of its own
// above.
TESTING_SWEEP(Shadow, lines);

}  // namespace
}  // namespace ShadowTesting
