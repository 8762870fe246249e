/*
 * Checks a wrapper that runs either a null command ring, which completes batches without reaching
 * a chip, or a real one on the simulated system. Tests send numbered one-byte writes through a
 * client pair, run the activity loop, and compare the completion version with what chip 0 received
 * and with the two coprocessor tables the wrapper fills.
 */
#include "brontel/schan/SchanCmdRingSmWrapper.h"
#include "brontel/schan/SchanFapCmds.h"
#include "sim/System.h"
#include "support/Expect.h"
#include "support/Keys.h"

namespace Hardware::Zodo {
namespace {

using Kiro::Ptr;
using SchanAccel::CoprocessorStatus;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::keysOf;

struct RingWrapper : testing::Test {
  Ptr<CmdRingSmWrapper> wrap(bool accessHardware) {
    return cmdRingSmWrapperFactory("ring", pairs, system.coprocessors, attached, pretended, system.cmdRing, 7,
                                   accessHardware);
  }
  // The batch is filled and enqueued before the version moves, and each call adds one, so
  // completed() counts finished batches. The tests rely on nothing being processed until
  // completed() runs the loop.
  void send(U8 value) {
    const auto batch = SchanAccel::schanCmdsFactory();
    batch->cmdEnq(Kiro::make<SchanFapRawWriteCmd>(FapId(0), revision, 1, false, 0, 0, 0, &value));
    client->config()->cmdBatchEnq(batch);
    client->config()->enqueueVersionInc(1);
  }
  U64 completed() {
    Kiro::activityLoop().runUntilIdle();
    return client->status()->completionVersion();
  }

  FapRevision revision = FapRevision::fapRevJericho();
  Sim::System system{{{0, revision}, {1, revision}}};
  Ptr<SchanAccel::CmdRingConfigStatusPairs> pairs = SchanAccel::cmdRingConfigStatusPairsFactory();
  Ptr<SchanAccel::CmdRingConfigStatusPair> client =
      pairs->pairIs("agent", SchanAccel::cmdRingConfigFactory(), SchanAccel::cmdRingStatusFactory());
  Ptr<CoprocessorStatus> attached = SchanAccel::coprocessorStatusFactory();
  Ptr<CoprocessorStatus> pretended = SchanAccel::coprocessorStatusFactory();
};

TEST_F(RingWrapper, HandsWaitingBatchesFromTheNullRingToTheRealOne) {
  const auto wrapper = wrap(false);
  const auto nullRing = wrapper->nullCmdRingSm();
  wrapper->attachNullCoprocessorIs(true);
  send(1);
  EXPECT_EQ(completed(), 1u);
  EXPECT_THAT(keysOf(attached->coprocessorEntries()), IsEmpty());

  send(2);
  wrapper->accessHardwareIs(true);
  wrapper->accessHardwareIs(true);
  EXPECT_EQ(completed(), 2u);
  // Value 1 was completed by the null ring and never reached the chip; value 2 was still waiting
  // at the switch and went out once, though the switch was asked for twice.
  EXPECT_THAT(system.chip(0).messages(), ElementsAre(Sim::Message{13, {}, 4, {2}}));
  EXPECT_FALSE(wrapper->attachNullCoprocessor());
  EXPECT_THAT(keysOf(pretended->coprocessorEntries()), IsEmpty());
  EXPECT_THAT(keysOf(attached->coprocessorEntries()), ElementsAre("Fap0", "Fap1"));
  EXPECT_EQ(wrapper->cmdRingSm()->accelIndex(), 7u);
  EXPECT_ASSERTS(wrapper->accessHardwareIs(false), "nullCmdRingSm()");
}

TEST_F(RingWrapper, MirrorsTheValidCoprocessorsWhileAskedTo) {
  const auto wrapper = wrap(false);
  // An entry with a default status is not valid, so it is missing from the mirror below.
  system.coprocessors->coprocessorIs("restarting", {});
  EXPECT_THAT(keysOf(pretended->coprocessorEntries()), IsEmpty());
  wrapper->attachNullCoprocessorIs(true);
  EXPECT_THAT(keysOf(pretended->coprocessorEntries()), ElementsAre("Fap0", "Fap1"));
  system.removeChip(0);
  EXPECT_THAT(keysOf(pretended->coprocessorEntries()), ElementsAre("Fap1"));
  wrapper->attachNullCoprocessorIs(false);
  system.removeChip(1);
  // Turning the mirror off freezes it: Fap1 stays although its chip has gone.
  EXPECT_THAT(keysOf(pretended->coprocessorEntries()), ElementsAre("Fap1"));

  EXPECT_EQ(wrapper->coprocessorStatusDel(), system.coprocessors);
  wrapper->attachNullCoprocessorIs(true);
  wrapper->handleCoprocessor("Fap1");
  EXPECT_THAT(keysOf(pretended->coprocessorEntries()), IsEmpty());
}

TEST_F(RingWrapper, ItsRingRunsOnlyWhileItIsTheWrappersAndTheWrapperIsOn) {
  auto wrapper = wrap(true);
  EXPECT_FALSE(wrapper->nullCmdRingSm());
  wrapper->hasNotificationActiveIs(false);
  send(1);
  EXPECT_EQ(completed(), 0u);
  wrapper->hasNotificationActiveIs(true);
  EXPECT_EQ(completed(), 1u);

  // Both rings are held here past the wrapper's life, so the last check shows that holding a ring
  // does not keep it running.
  const auto first = wrapper->cmdRingSm();
  // Reuses the first ring's clock and timer so that accelIndex is the one argument that can
  // differ; an equal set returns the same ring, a different one a new ring.
  const auto rebuild = [&](U32 accelIndex) {
    return wrapper->cmdRingSmIs("ring", pairs, system.coprocessors, attached, system.cmdRing, first->clock(),
                                first->healthTimer(), accelIndex);
  };
  EXPECT_EQ(rebuild(7), first);
  const auto second = rebuild(8);
  EXPECT_NE(second, first);
  wrapper = nullptr;
  send(2);
  EXPECT_EQ(completed(), 1u);
}

}  // namespace
}  // namespace Hardware::Zodo
