/*
 * Sends batches of register writes through a command ring into simulated chips and checks order,
 * delivery and completion. send queues a batch on a client's config and raises its version; the
 * ring, run from the activity loop or by completeBatch, fills the commands, then reports on the
 * client's status through a queue of completed batches and a completion version. touched runs the
 * loop and returns the addresses that a chip received.
 */
#include "platform/schanaccel/CmdRingSm.h"
#include "sim/System.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace SchanAccel {
namespace {

using Hardware::Zodo::FapRevision;
using Kiro::Ptr;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes no data to a register, having first run `whenFilled`.
struct Touch : SchanCmd {
  Touch(U32 address, Fapmask chips) : address(address), chips(chips) {}

  U32 dwc_write() const override { return 2; }
  Fapmask fapmask() const override { return chips; }
  void fillCmdIntoBuf(U8* buf) override {
    // Runs before this command writes anything, so a hook that throws leaves the buffer as it was.
    if (whenFilled) whenFilled();
    auto& message = *reinterpret_cast<schan_xmsg_t*>(buf);
    fillCmdletHeader(&message, opcodeWriteRegister, 0, 0, 0);
    message.address.set(address);
  }

  U32 address;
  Fapmask chips;
  std::function<void()> whenFilled;
};

struct CmdRing : testing::Test {
  static Ptr<SchanCmds> batchOf(const Ptr<SchanCmd>& cmd) {
    const Ptr<SchanCmds> batch = schanCmdsFactory();
    batch->cmdEnq(cmd);
    return batch;
  }
  static Ptr<SchanCmds> touch(U32 address) { return batchOf(Kiro::make<Touch>(address, Fapmask::of({0}))); }

  // The batch goes in before the version rises, so that the new version covers it.
  void send(const Ptr<SchanCmds>& batch, const std::string& client = "first") {
    const auto pair = pairs->pair(client);
    pair->config()->cmdBatchEnq(batch);
    pair->config()->enqueueVersionInc(1);
  }
  void addClient(const char* name) { pairs->pairIs(name, cmdRingConfigFactory(), cmdRingStatusFactory()); }
  void start() {
    const auto clock = Kiro::activityManager()->clock();
    sm = CmdRingSm::CmdRingSmIs("ring", pairs, nullptr, nullptr, system.cmdRing, clock, clock, 0);
  }
  // Takes the messages away, so a second call for the same chip returns only what came since the
  // first.
  std::vector<U32> touched(U32 chip = 0) {
    Kiro::activityLoop().runUntilIdle();
    std::vector<U32> addresses;
    for (const Sim::Message& message : system.chip(chip).takeMessages()) {
      addresses.push_back(message.location.address);
    }
    return addresses;
  }

  Sim::System system{{{0, FapRevision::fapRevJericho()}, {100, FapRevision::fapRevJericho()}}};
  Ptr<CmdRingConfigStatusPairs> pairs = cmdRingConfigStatusPairsFactory();
  Ptr<CmdRingConfig> config = cmdRingConfigFactory();
  // The initializer uses pairs and config, which must therefore be declared above it; sm comes
  // last and so is destroyed first.
  Ptr<CmdRingStatus> status = pairs->pairIs("first", config, cmdRingStatusFactory())->status();
  Ptr<CmdRingSmBase> sm;
};

TEST_F(CmdRing, WorksFromTheLoopAndPicksUpWhatItMissed) {
  send(touch(1));
  start();
  send(touch(2));
  EXPECT_THAT(system.chip(0).messages(), IsEmpty());
  EXPECT_THAT(touched(), ElementsAre(1, 2));

  sm->hasNotificationActiveIs(false);
  addClient("late");
  send(touch(3), "late");
  EXPECT_THAT(touched(), IsEmpty());
  sm->hasNotificationActiveIs(true);
  EXPECT_THAT(touched(), ElementsAre(3));
  send(touch(4), "late");
  EXPECT_THAT(touched(), ElementsAre(4));
}

TEST_F(CmdRing, DeliversToEveryChipOfTheMaskThatIsThere) {
  struct Nothing : SchanCmd {
    U32 fillCmdletsIntoBuf(const SchanCmdBuf& buf) override {
      // Fills a message but reports a size of 0, so address 9 must reach no chip.
      return Touch(9, Fapmask::allFaps()).fillCmdletsIntoBuf(buf), 0;
    }
  };
  start();
  send(batchOf(Kiro::make<Nothing>()));
  send(schanCmdsFactory());
  send(batchOf(Kiro::make<Touch>(1, Fapmask::of({0, 50, 100}))));
  EXPECT_THAT(touched(0), ElementsAre(1));
  EXPECT_THAT(touched(100), ElementsAre(1));
  EXPECT_EQ(status->cmdsCompleteds(), 3u);
}

TEST_F(CmdRing, RaisesTheVersionThenHandsTheBatchBackAndLetsGoOfIt) {
  start();
  const Ptr<SchanCmds> batch = touch(1);
  std::vector<U64> versions;
  Testing::Watcher watcher(status);
  watcher.on(&CmdRingStatus::cmdsCompletedAttr, [&] {
    // The handler also hears changes that leave the queue empty, such as its own dequeue below.
    if (status->cmdsCompleteds() == 0) return;
    versions.push_back(status->completionVersion());
    EXPECT_EQ(status->cmdsCompletedDeq()->cmdBatchDeq(), batch);
    EXPECT_EQ(batch->references(), 1u);
    if (versions.size() < 3) return send(batch);
    // The third run drops the ring from within its own notification; the batch sent next finds
    // none to run it, so address 1 is written three times, not four.
    sm = nullptr;
    send(batch);
  });
  send(batch);
  EXPECT_THAT(touched(), ElementsAre(1, 1, 1));
  EXPECT_THAT(versions, ElementsAre(1, 2, 3));
}

TEST_F(CmdRing, ClientsTakeTurnsOneBatchAtATime) {
  start();
  addClient("second");
  for (const U32 address : {1, 2, 3}) send(touch(address));
  for (const U32 address : {11, 12}) send(touch(address), "second");
  EXPECT_TRUE(sm->completeBatch());
  EXPECT_EQ(status->completionVersion(), 1u);
  // Address 1 was sent by completeBatch and not yet taken; after it the clients alternate until
  // the second runs out.
  EXPECT_THAT(touched(), ElementsAre(1, 11, 2, 12, 3));
  EXPECT_FALSE(sm->completeBatch());
}

TEST_F(CmdRing, TheVersionsMeetOnlyWhenEveryBatchIsDone) {
  start();
  // Queued without a new version, so version 1 stands for both batches and is reported only after
  // the second.
  config->cmdBatchEnq(touch(1));
  send(touch(2));
  sm->completeBatch();
  EXPECT_EQ(status->completionVersion(), 0u);
  EXPECT_THAT(touched(), ElementsAre(1, 2));
  EXPECT_EQ(status->completionVersion(), 1u);
}

TEST_F(CmdRing, GoesOnAfterACommandThrew) {
  start();
  const auto bad = Kiro::make<Touch>(1, Fapmask::of({0}));
  bad->whenFilled = [] { Kiro::throwRangeException("refused"); };
  send(batchOf(bad));
  send(touch(2));
  EXPECT_THROW(touched(), Kiro::RangeException);
  // The exception left the loop, yet the next run goes on with the second batch; the failed one is
  // not counted as completed.
  EXPECT_THAT(touched(), ElementsAre(2));
  EXPECT_EQ(status->cmdsCompleteds(), 1u);
}

TEST_F(CmdRing, TheNullRingCompletesWithoutFilling) {
  sm = NullCmdRingSm::NullCmdRingSmIs("null", pairs);
  const auto cmd = Kiro::make<Touch>(1, Fapmask::of({0}));
  cmd->whenFilled = [] { ADD_FAILURE(); };
  send(batchOf(cmd));
  EXPECT_EQ(status->completionVersion(), 0u);
  EXPECT_THAT(touched(), IsEmpty());
  EXPECT_EQ(status->cmdsCompletedDeq()->cmdBatchDeq()->sizeInCmdRing(), 40u);
}

}  // namespace
}  // namespace SchanAccel
