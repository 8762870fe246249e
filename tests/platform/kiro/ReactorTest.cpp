/*
 * Pins how a write to an attribute reaches the reactors bound to its object, and how long the
 * objects taking part live. A Port stores a new value and then calls its reactors in turn; a
 * PortSm runs the test's action for each call, and the tests compare the log that results.
 * Handlers nest, throw, add or remove reactors and drop the machine or the port in the middle of a
 * delivery. Card, Chip and Port form a tree that CardSm follows with keyed reactors, one level
 * inside the other. The Lifetime tests look at the reference counts underneath.
 */
#include "platform/kiro/Reactor.h"

#include <thread>

#include "platform/kiro/Attributes.h"
#include "platform/kiro/KeyedReactor.h"
#include "platform/kiro/OnExit.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace {

using Kiro::make;
using Kiro::Ptr;
using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

// The cleanup function lets a test see the moment when the last reference goes, or act during it.
struct Port : Kiro::PtrInterface {
  KIRO_ATTRIBUTE(U32, speed);
  KIRO_ATTRIBUTE(bool, up);
  KIRO_COLLECTION(U32, bool, lane);

  void doCleanup() override {
    if (cleanup) cleanup();
  }
  std::function<void()> cleanup;
};

struct Chip : Kiro::PtrInterface {
  KIRO_COLLECTION(U32, Ptr<Port>, port);
};

struct Card : Kiro::PtrInterface {
  KIRO_COLLECTION(Kiro::Name, Ptr<Chip>, chip);
};

struct PortSm : Kiro::PtrInterface {
  PortSm(const Ptr<const Port>& port, std::function<void()> action)
      : port_(*this, port), action(std::move(action)) {
    // The port is bound in the initializer list, before there are handlers, so the first binding
    // does not count as an attach. A later portIs to another port does.
    port_.on(&Port::speedAttr, &PortSm::handleSpeed).onAttach(&PortSm::handleSpeed);
  }
  void handleSpeed() {
    // The action may drop the last reference to this machine, yet the count below is still
    // written, so a delivery has to keep the machine alive until the handler returns. An action
    // that throws is not counted.
    action();
    ++calls;
  }
  void doCleanup() override {
    if (cleanup) cleanup();
  }

  KIRO_INPUT(const Port, port);
  std::function<void()> action;
  std::function<void()> cleanup;
  int calls = 0;
};

TEST(Reactor, HearsOnlyRealChangesOfItsAttributeAfterTheyAreStored) {
  auto port = make<Port>();
  Log log;
  Testing::Watcher watcher(port);
  watcher.on(&Port::speedAttr, [&] { log.push_back(Kiro::concat("speed ", port->speed())); })
      .on(&Port::laneAttr,
          [&](U32 lane) { log.push_back(Kiro::concat("lane ", lane, ' ', port->laneHas(lane))); });

  // A port starts with speed 0, so this is no change. The same goes for the repeated writes and
  // for the lane that is not there. A new lane is an event even when its value is false.
  port->speedIs(0);
  port->speedIs(10);
  port->speedIs(10);
  port->upIs(true);
  port->laneIs(4, false);
  port->laneIs(4, false);
  port->laneIs(2, true);
  port->laneDel(9);
  // Each lane is told of by itself, in the order 4, 2 in which they came, and laneHas already
  // answers false by then.
  port->laneDelAll();
  EXPECT_THAT(log, ElementsAre("speed 10", "lane 4 1", "lane 2 1", "lane 4 0", "lane 2 0"));
}

TEST(Reactor, AHandlerThatWritesItsInputNestsDepthFirst) {
  auto port = make<Port>();
  Log log;
  auto first = make<PortSm>(port, [&] {
    log.push_back(Kiro::concat("first ", port->speed()));
    // The nested delivery runs to its end first: "first 2", where this write changes nothing and
    // so stops the recursion, then "second 2". Only then does the outer delivery reach the second
    // machine, which reads the current speed and logs 2 again.
    port->speedIs(2);
  });
  auto second = make<PortSm>(port, [&] { log.push_back(Kiro::concat("second ", port->speed())); });
  port->speedIs(1);
  EXPECT_THAT(log, ElementsAre("first 1", "first 2", "second 2", "second 2"));
}

TEST(Reactor, OneRemovedMeanwhileIsSkippedAndOneAddedMeanwhileMissesTheEvent) {
  auto port = make<Port>();
  Log log;
  Ptr<PortSm> removed;
  std::vector<Ptr<PortSm>> added;
  auto first = make<PortSm>(port, [&] {
    // This was the only reference, so the machine next in turn is gone before the event reaches
    // it. The forty new ones are made during the first event alone, as the loop finds them there
    // at the second.
    removed = nullptr;
    while (added.size() < 40) added.push_back(make<PortSm>(port, [] {}));
  });
  removed = make<PortSm>(port, [&] { log.push_back("removed"); });
  auto last = make<PortSm>(port, [&] { log.push_back("last"); });

  port->speedIs(1);
  EXPECT_THAT(log, ElementsAre("last"));
  EXPECT_EQ(added.front()->calls, 0);
  // From the next event on, those added are called like the others.
  port->speedIs(2);
  EXPECT_EQ(added.back()->calls, 1);
}

TEST(Reactor, KeepsItsTurnWhenManyOthersComeAndGo) {
  auto port = make<Port>();
  Log log;
  auto gone = make<PortSm>(port, [] {});
  auto first = make<PortSm>(port, [&] { log.push_back("first"); });
  // Leaves a gap ahead of the first machine. Those that come and go below, and the second machine,
  // must not move it from its turn, however the gap is used.
  gone = nullptr;
  for (int round = 0; round < 9; ++round) make<PortSm>(port, [] {});
  auto second = make<PortSm>(port, [&] { log.push_back("second"); });
  port->speedIs(1);
  first = nullptr;
  port->speedIs(2);
  EXPECT_THAT(log, ElementsAre("first", "second", "second"));
  // Only the second machine is left, and the places of those that went do not count.
  EXPECT_EQ(port->notifieeList()->size(), 1u);
}

// With counts plain and atomic, which a delivery takes each in a walk of its own.
TEST(Reactor, OwnerAndNotifierOutliveAHandlerThatDropsThem) {
  for (const bool atomic : {false, true}) {
    Kiro::threadSafeReferences = atomic;
    // Puts the global switch back at the end of each round, so that later tests start with plain
    // counts.
    const Kiro::OnExit restore([] { Kiro::threadSafeReferences = false; });
    Log log;
    auto port = make<Port>();
    port->cleanup = [&] { log.push_back("port ends"); };
    // The action reads sm by reference, since make has not yet returned when the lambda is built.
    // It drops the machine that owns the running lambda and then the port whose speedIs is still
    // under way. Both may end only after the handler has returned, the machine first.
    Ptr<PortSm> sm = make<PortSm>(port, [&] {
      sm->portDel();
      sm = nullptr;
      port = nullptr;
      log.push_back("handler returns");
    });
    sm->cleanup = [&] { log.push_back("machine ends"); };
    port->speedIs(1);
    EXPECT_THAT(log, ElementsAre("handler returns", "machine ends", "port ends")) << atomic;
  }
}

TEST(Reactor, DelAllSurvivesAHandlerThatDropsTheNotifier) {
  auto port = make<Port>();
  port->laneIs(1, true);
  port->laneIs(2, true);
  Testing::Watcher watcher(port);
  // The handler lets go of the port at the first lane, with the second still to be removed.
  watcher.on(&Port::laneAttr, [&] { watcher.notifierDel(); });
  // Once the test's own reference is gone, the watcher's binding is what keeps the port, so
  // laneDelAll must hold the port itself until it is done.
  Port* plain = port.get();
  port = nullptr;
  plain->laneDelAll();
  EXPECT_FALSE(watcher);
}

TEST(Reactor, StillWorksAfterAHandlerThrew) {
  auto port = make<Port>();
  auto sm = make<PortSm>(port, [&] {
    if (port->speed() == 1) throw Kiro::RangeException("refused");
  });
  // The exception passes through the delivery to the code that wrote the attribute.
  EXPECT_THROW(port->speedIs(1), Kiro::RangeException);
  port->speedIs(2);
  EXPECT_EQ(sm->calls, 1);
  // The reference that a delivery takes is given back when a handler throws, too.
  EXPECT_EQ(sm->references(), 1u);
}

TEST(Reactor, OnlyRebindingToAnotherObjectRunsTheAttachHandlers) {
  auto first = make<Port>();
  auto second = make<Port>();
  auto sm = make<PortSm>(first, [] {});
  sm->portIs(first);
  EXPECT_EQ(sm->calls, 0);
  sm->portIs(second);
  EXPECT_EQ(sm->calls, 1);
  first->speedIs(1);
  // Unbinding gives back the port that was bound and runs no handler. The write to the first port
  // went unheard because the machine had moved on.
  EXPECT_EQ(sm->portDel(), second);
  second->speedIs(1);
  EXPECT_EQ(sm->calls, 1);
}

TEST(Reactor, EventsAreDroppedWhileNotificationIsOffAndDuringCleanUp) {
  auto port = make<Port>();
  Log log;
  auto sm = make<PortSm>(port, [&] { log.push_back(Kiro::concat(port->speed())); });
  // What happens while notification is off is lost, not kept for later: speed 1 does not appear
  // when it is on again.
  sm->hasNotificationActiveIs(false);
  port->speedIs(1);
  sm->hasNotificationActiveIs(true);
  port->speedIs(2);
  // The machine is still bound when it writes here, but it must not be called once its clean-up
  // has begun.
  sm->cleanup = [&] { port->speedIs(3); };
  sm = nullptr;
  EXPECT_THAT(log, ElementsAre("2"));
}

TEST(Lifetime, AMachineMayHearItsInputWhileItIsConstructed) {
  struct Eager : PortSm {
    // The handler runs before make has returned the first pointer. A reference taken and given
    // back for the delivery must not end the half-built machine.
    explicit Eager(const Ptr<Port>& port) : PortSm(port, [] {}) { port->speedIs(1); }
  };
  EXPECT_EQ(make<Eager>(make<Port>())->calls, 1);
}

TEST(Lifetime, CleanUpMayTakeAPassingPointerButNotKeepIt) {
  int cleanups = 0;
  auto port = make<Port>();
  // The count has reached zero when this pointer is made and dropped, and that must not start a
  // second clean-up. The lambda holds a plain pointer because a Ptr would be the port's reference
  // to itself, and its count would not reach zero.
  port->cleanup = [&, plain = port.get()] { cleanups += Ptr<Port>(plain) ? 1 : 0; };
  port = nullptr;
  EXPECT_EQ(cleanups, 1);

  Ptr<Port> kept;
  port = make<Port>();
  // The extra parentheses keep the commas from splitting the macro's argument. Here the pointer
  // outlives the clean-up, which stops the program instead of leaving kept dangling.
  EXPECT_STOPS((
                   port->cleanup = [&, plain = port.get()] { kept = plain; }, port = nullptr),
               "kept during its clean-up");
}

TEST(Lifetime, AHoldKeepsItsObjectToTheEndOfItsScopeWhereItIsNeeded) {
  for (const bool needed : {true, false}) {
    int cleanups = 0;
    auto port = make<Port>();
    port->cleanup = [&] { ++cleanups; };
    {
      // Where it is not needed, the hold takes no reference and the count stays at 1.
      const Kiro::PtrInterface::Hold hold(*port, needed);
      EXPECT_EQ(port->references(), needed ? 2u : 1u);
      // With the hold in place the port survives the loss of its owner, and its clean-up waits for
      // the closing brace.
      if (needed) port = nullptr;
      EXPECT_EQ(cleanups, 0);
    }
    EXPECT_EQ(cleanups, needed ? 1 : 0) << needed;
  }
}

TEST(Lifetime, CountsAreAtomicWhileTheSwitchIsOn) {
  Kiro::threadSafeReferences = true;
  const Kiro::OnExit restore([] { Kiro::threadSafeReferences = false; });
  auto port = make<Port>();
  {
    // Each round takes and gives back one reference. With plain counts, two threads doing so at
    // once could lose updates and leave a wrong total.
    const auto churn = [&] {
      for (int round = 0; round < 200000; ++round) Ptr<Port> copy = port;
    };
    // Both threads are joined at the end of this block, so the count below is read when nothing
    // else changes it.
    const std::jthread one(churn), other(churn);
  }
  EXPECT_EQ(port->references(), 1u);
}

// Watches every port of every chip of a card.
struct CardSm : Kiro::PtrInterface {
  using PortReactor = Kiro::Reactor<const Port>;

  // Follows the ports of one chip. Its children have the machine as their owner, not this reactor,
  // so that the machine's notification switch governs them as well.
  struct ChipReactor : Kiro::Reactor<const Chip> {
    ChipReactor(CardSm& sm, const Kiro::Name& name, const Ptr<const Chip>& chip)
        : Reactor(sm, chip), ports([&sm, name](U32 id, const Ptr<const Port>& port) {
            auto child = make<PortReactor>(sm, port);
            // Makes the hook for one kind of event, which logs for example "speed a/1". The name
            // and id are copied because the hook outlives this call.
            const auto report = [&sm, name, id](const char* what) {
              return [&sm, name, id, what] { sm.hear(Kiro::concat(what, ' ', name, '/', id)); };
            };
            // The child is already bound to its port, so the attach hook is for a later change to
            // another port under the same id.
            child->on(&Port::speedAttr, report("speed"))
                .onAttach(report("attach"))
                .onRetire(report("retire"));
            return child;
          }) {
      // Entries already there get their children now, without an attach event.
      ports.follow(*this, &Chip::portAttr, &Chip::portEntries);
    }
    Kiro::KeyedReactor<U32, PortReactor> ports;
  };

  CardSm(const Ptr<const Card>& card, std::function<void(std::string)> hear)
      : card_(*this, card), hear(std::move(hear)) {
    // Called in the body, because following makes children at once and needs chips and hear, which
    // are initialized after the card.
    chips.follow(card_, &Card::chipAttr, &Card::chipEntries);
  }

  KIRO_INPUT(const Card, card);
  std::function<void(std::string)> hear;
  Kiro::KeyedReactor<Kiro::Name, ChipReactor> chips{
      [this](const Kiro::Name& name, const Ptr<const Chip>& chip) {
        return make<ChipReactor>(*this, name, chip);
      }};
};

struct KeyedReactorTest : testing::Test {
  KeyedReactorTest() {
    chip->portIs(1, port);
    card->chipIs("a", chip);
    sm = make<CardSm>(card, [this](const std::string& event) {
      log.push_back(event);
      // The action is taken out before it runs, so the events that it causes do not start it
      // again.
      if (then) std::exchange(then, nullptr)();
    });
  }
  // Empties the log, so each expectation covers what has happened since the one before.
  Log take() { return std::exchange(log, {}); }

  Ptr<Port> port = make<Port>();
  Ptr<Chip> chip = make<Chip>();
  Ptr<Card> card = make<Card>();
  Log log;
  std::function<void()> then;
  // Declared last and so destroyed first, while the log that its hooks write to still exists.
  Ptr<CardSm> sm;
};

TEST_F(KeyedReactorTest, FollowsEntriesAtEveryDepth) {
  auto added = make<Port>();
  chip->portIs(2, added);
  EXPECT_THAT(take(), IsEmpty());
  port->speedIs(1);
  added->speedIs(1);
  EXPECT_THAT(take(), ElementsAre("speed a/1", "speed a/2"));

  auto replacement = make<Chip>();
  replacement->portIs(2, make<Port>());
  // The new chip has a port 2 but no port 1. Child 2 is bound to the new port 2 and logs an
  // attach, child 1 is retired, and the old port 2 is no longer heard.
  card->chipIs("a", replacement);
  added->speedIs(2);
  EXPECT_THAT(take(), ElementsAre("attach a/2", "retire a/1"));

  card->chipDel("a");
  EXPECT_THAT(take(), ElementsAre("retire a/2"));
  EXPECT_TRUE(sm->chips.children().empty());
}

TEST_F(KeyedReactorTest, TheOwnersSwitchReachesTheChildren) {
  sm->hasNotificationActiveIs(false);
  port->speedIs(1);
  EXPECT_THAT(take(), IsEmpty());
}

TEST_F(KeyedReactorTest, AChildMayRemoveItsAncestorsAndDropTheMachine) {
  then = [this] {
    // Removes the chip, and with it the child whose handler is running. That child is still
    // retired, and its handler may finish after the machine is dropped.
    card->chipDelAll();
    sm = nullptr;
  };
  port->speedIs(1);
  EXPECT_THAT(take(), ElementsAre("speed a/1", "retire a/1"));
  EXPECT_EQ(port->notifieeList()->size(), 0u);
}

TEST_F(KeyedReactorTest, DetachingRunsTheHooksAndAHookMayDropTheMachine) {
  chip->portIs(2, make<Port>());
  // Runs at the first retire. The second port's hook must still be called although the machine has
  // lost its last owner.
  then = [this] { sm = nullptr; };
  sm->cardDel();
  EXPECT_THAT(take(), ElementsAre("retire a/1", "retire a/2"));
}

TEST_F(KeyedReactorTest, DestructionRunsNoHook) {
  // Unlike cardDel above, which detaches, the end of the machine retires nothing.
  sm = nullptr;
  EXPECT_THAT(take(), IsEmpty());
}

}  // namespace
