// Each public operation of the interrupt machines that calls out and then goes on, swept: at each of its
// calls out the agent lets go of the machines, and the operation gives what it gives when nothing is let go.
// The agent's watchers of the stamps and of the asserted interrupts, and its handler's hooks, are calls out
// too; what they hear is a line's result.
#include "brontel/interrupts/InterruptHandlerSm.h"
#include "support/Heard.h"
#include "support/Watcher.h"

namespace Zodo::Interrupts {
namespace {

using Testing::Heard;
using Testing::Line;
using Testing::Scene;

std::string label(const ZodoInterruptData& interrupt) {
  return Kiro::concat(interrupt.chipName(), '/', interrupt.intrId());
}

const ZodoInterruptId first(1), second(2);

// An agent that has registered for interrupts 1 to 3 and watches their stamps, and a chip on which they fire.
struct Interrupts : Testing::Quiet {
  // Fap1 joins the status and the slice before any machine exists, so a machine built later finds
  // it at its start.
  Interrupts() {
    for (const U32 id : {1, 2, 3}) agent->interruptIs(ZodoInterruptId(id), true);
    status->zodoInterruptIs("Fap1", fap);
    slice->chipInterruptIs(fap);
    stamps.on(&AgentInterruptData::interruptLastReportedTimeAttr, [this](const ZodoInterruptData& interrupt) {
      // The last word tells a stamp that was set from one that was deleted, since the attribute
      // notifies of both.
      heard("stamp ", label(interrupt), stamps->interruptLastReportedTimeHas(interrupt));
    });
  }

  void fire(ZodoInterruptId id) const { fap->interruptCountInc(id); }

  // The call is stored and runs after the line's function has returned, so it must not refer to
  // that function's locals; the lines capture plain pointers and references to what the scene
  // made.
  void operation(Scene& scene, std::function<void()> call) {
    scene.operation = [this, call = std::move(call)] {
      // Set-up such as firing an interrupt is heard too, so the text is emptied just before the
      // call rather than when the operation is stored.
      heard.text.clear();
      call();
      return heard.text;
    };
  }

  Heard heard;
  Kiro::Ptr<ZodoInterrupt> fap = Kiro::make<ZodoInterrupt>("Fap1");
  Kiro::Ptr<ZodoInterrupt> fe = Kiro::make<ZodoInterrupt>("Fe1");
  Kiro::Ptr<AgentInterruptData> agent = Kiro::make<AgentInterruptData>();
  Kiro::Ptr<ZodoInterruptStatus> status = Kiro::make<ZodoInterruptStatus>();
  Kiro::Ptr<SliceInterrupt> slice = Kiro::make<SliceInterrupt>();
  Testing::Watcher<AgentInterruptData> stamps{agent};
};

// The handler that the agent holds, the machines that it reached through it, and the agent's watcher of the
// asserted interrupts.
struct Handled {
  // The status must already hold Fap1 here, because interruptSm looks the chip's machine up on a
  // handler that has just started. The members are plain pointers, so a Handled keeps no machine
  // alive and an operation has to hold what it uses.
  explicit Handled(Scene& scene) : world(scene.make<Interrupts>()) {
    handler = scene.hold(zodoHandlerSmFactory(world.status, world.agent, 10));
    reporter = scene.keep(handler->quietPeriodSm());
    chip = scene.keep(handler->interruptSm("Fap1"));
    // The watcher lives in the scene because a Handled is a local of the line's function and is
    // gone when the operation runs.
    auto& asserted = scene.make<Testing::Watcher<ZodoInterruptDataCollection>>(collection());
    asserted.on(&ZodoInterruptDataCollection::zodoInterruptDataAttr,
                [&heard = world.heard, &asserted](const ZodoInterruptData& interrupt) {
                  heard("asserted ", label(interrupt), asserted->zodoInterruptData(interrupt));
                });
  }

  Kiro::Ptr<ZodoInterruptDataCollection> collection() const { return handler->zodoInterruptDataCollection(); }
  // Runs `change` with the machines deaf to it.
  void unheard(const std::function<void()>& change) const {
    // Without this the machines would act on the change during set-up, and the direct call that
    // follows would find its work done. The watchers of stamps and assertions stay on, so they
    // still hear such a change.
    handler->hasNotificationActiveIs(false);
    reporter->hasNotificationActiveIs(false);
    chip->hasNotificationActiveIs(false);
    change();
    handler->hasNotificationActiveIs(true);
    reporter->hasNotificationActiveIs(true);
    chip->hasNotificationActiveIs(true);
  }

  Interrupts& world;
  ZodoHandlerSm* handler = nullptr;
  QuietPeriodSm* reporter = nullptr;
  InterruptSm* chip = nullptr;
};

// The agent's own handler: each of its hooks a call out.
struct Deferred : DeferredInterruptSm {
  // Keeps a reference to the world's Heard, so the Interrupts must outlive the handler.
  Deferred(Heard& heard, const Kiro::Ptr<const SliceInterrupt>& slice,
           const Kiro::Ptr<AgentInterruptData>& agent)
      : DeferredInterruptSm(slice, agent, Kiro::activityManager()->clock()), heard(heard) {}

  void handleInterrupt(const ZodoInterruptData& interrupt) override { heard("handled ", label(interrupt)); }
  Kiro::Ptr<KiroInterrupt> interruptIs(const Kiro::Ptr<const ZodoInterrupt>& chip) override {
    // The argument may refer to a pointer that is cleared while heard runs, so a copy is taken
    // first and the base class is given the copy. A null chip is recorded as a bare plus sign.
    const Kiro::Ptr<const ZodoInterrupt> held = chip;
    heard("+", held ? held->name() : "");
    return DeferredInterruptSm::interruptIs(held);
  }
  Kiro::Ptr<const ZodoInterrupt> interruptDel(Kiro::Name chipName) override {
    heard("-", chipName);
    return DeferredInterruptSm::interruptDel(std::move(chipName));
  }

  Heard& heard;
};

Deferred* deferred(Scene& scene, Interrupts& world) {
  return scene.hold(Kiro::make<Deferred>(world.heard, world.slice, world.agent));
}

// Several operations are swept twice: once by calling the machine's method directly, with the
// change hidden from the machines beforehand, and once by making the change and letting the
// notification reach them.
const Line lines[] = {
    {"the interrupt handler starts",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       // Both pointers are moved out of the world, and the factory receives references to the
       // scene's pointers rather than copies made for the call.
       auto& status = scene.pass(std::move(world.status));
       auto& agent = scene.pass(std::move(world.agent));
       scene.operation = [&world, &status, &agent] {
         zodoHandlerSmFactory(status, agent, 10);
         return world.heard.text;
       };
     }},
    {"the interrupt handler starts again",
     [](Scene& scene) {
       const Handled it(scene);
       it.world.operation(scene, [handler = it.handler] { handler->handleInitialized(); });
     }},
    {"the interrupt handler hears of a chip",
     [](Scene& scene) {
       const Handled it(scene);
       // With the handler deaf, Fe1 is in the status but has no machine yet, so handleChip takes
       // the path that creates one.
       it.unheard([&world = it.world] { world.status->zodoInterruptIs("Fe1", world.fe); });
       it.world.operation(scene, [handler = it.handler] { handler->handleChip("Fe1"); });
     }},
    {"the interrupt handler hears that a chip has gone",
     [](Scene& scene) {
       const Handled it(scene);
       // Two stamps, so that removing the chip has a second one to go on to after the first
       // deletion has called out.
       it.world.agent->interruptLastReportedTimeIs({"Fap1", first}, 5);
       it.world.agent->interruptLastReportedTimeIs({"Fap1", second}, 6);
       it.unheard([&world = it.world] { world.status->zodoInterruptDel("Fap1"); });
       it.world.operation(scene, [handler = it.handler] { handler->handleChip("Fap1"); });
     }},
    {"a chip leaves the interrupt status",
     [](Scene& scene) {
       const Handled it(scene);
       it.world.agent->interruptLastReportedTimeIs({"Fap1", first}, 5);
       it.world.operation(scene, [&world = it.world] { world.status->zodoInterruptDel("Fap1"); });
     }},
    {"the interrupt handler clears",
     [](Scene& scene) {
       const Handled it(scene);
       it.world.fire(first);
       it.world.fire(second);
       it.unheard([&world = it.world] { world.status->clearInterruptsIs(true); });
       it.world.operation(scene, [handler = it.handler] { handler->handleClearInterrupts(); });
     }},
    {"the interrupts are cleared",
     [](Scene& scene) {
       const Handled it(scene);
       it.world.fire(first);
       it.world.operation(scene, [&world = it.world] { world.status->clearInterruptsIs(true); });
     }},
    {"a chip's machine asserts an interrupt",
     [](Scene& scene) {
       const Handled it(scene);
       // The count goes from 0 to 1 unheard, so the interrupt is not yet asserted when
       // handleInterrupt is called.
       it.unheard([&world = it.world] { world.fire(first); });
       it.world.operation(scene, [chip = it.chip] { chip->handleInterrupt(first); });
     }},
    {"an interrupt fires",
     [](Scene& scene) {
       const Handled it(scene);
       it.world.operation(scene, [&world = it.world] { world.fire(first); });
     }},
    {"the reporter hears of an assertion",
     [](Scene& scene) {
       const Handled it(scene);
       // Capturing the local by reference works here because unheard runs the change at once.
       it.unheard([&it] { it.collection()->zodoInterruptDataIs({"Fap1", first}, true); });
       it.world.operation(scene, [reporter = it.reporter] { reporter->handleInterrupt({"Fap1", first}); });
     }},
    {"the reporter reports",
     [](Scene& scene) {
       const Handled it(scene);
       it.world.fire(first);
       it.world.fire(second);
       it.world.operation(scene, [reporter = it.reporter] { reporter->handleQuietPeriodClock(); });
     }},
    {"a quiet period ends",
     [](Scene& scene) {
       const Handled it(scene);
       it.world.fire(first);
       it.world.fire(second);
       // This first second covers the report at 0.01, which leaves the second interrupt waiting
       // for 10.01; the operation's advance from 1 to 11 passes that moment.
       it.world.time.advance(1);
       it.world.operation(scene, [&world = it.world] { world.time.advance(10); });
     }},
    {"the reporter restarts its quiet period",
     [](Scene& scene) {
       const Handled it(scene);
       it.world.operation(scene, [reporter = it.reporter] { reporter->restartQuietPeriodClock(5); });
     }},

    {"a chip joins the deferred handler's slice",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       deferred(scene, world);
       world.operation(scene, [&world] { world.slice->chipInterruptIs(world.fe); });
     }},
    {"a chip leaves the deferred handler's slice",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       deferred(scene, world);
       world.operation(scene, [&world] { world.slice->chipInterruptDel("Fap1"); });
     }},
    {"the deferred handler is given another slice",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       Deferred* const sm = deferred(scene, world);
       auto& other = scene.pass(Kiro::make<SliceInterrupt>());
       // The new slice has another chip and is already marked for clearing, so one call has to let
       // go of Fap1, take on Fe1 and see the clear.
       other->chipInterruptIs(world.fe);
       other->clearInterruptsIs(true);
       world.operation(scene, [sm, &other] { sm->sliceInterruptIs(other); });
     }},
    {"the deferred handler handles the next interrupt",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       Deferred* const sm = deferred(scene, world);
       world.fire(first);
       // A second queued interrupt leaves the handler work to go on with after the first is
       // handled.
       world.fire(second);
       world.operation(scene, [sm] { sm->handleInterrupts(); });
     }},
    {"the deferred handler finds nothing to handle",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       // The capture builds the handler while the scene is set up, so its start is not part of the
       // operation.
       world.operation(scene, [sm = deferred(scene, world)] { sm->handleInterrupts(); });
     }},
    {"the deferred handler's clock rings",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       deferred(scene, world);
       // Firing queues the interrupt and leaves it to the clock, which rings within the advance of
       // one second.
       world.fire(first);
       world.operation(scene, [&world] { world.time.advance(1); });
     }},
    {"the deferred handler clears",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       Deferred* const sm = deferred(scene, world);
       world.fire(first);
       // Hides the clear from the handler, so that the queue still holds the interrupt for the
       // direct call.
       sm->hasNotificationActiveIs(false);
       world.slice->clearInterruptsIs(true);
       sm->hasNotificationActiveIs(true);
       world.operation(scene, [sm] { sm->handleClearInterrupts(); });
     }},
    {"the slice's interrupts are cleared",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       deferred(scene, world);
       world.fire(first);
       world.operation(scene, [&world] { world.slice->clearInterruptsIs(true); });
     }},
    {"a chip reactor queues an interrupt",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       const auto chip = scene.keep(deferred(scene, world)->interrupt("Fap1"));
       world.operation(scene, [chip] { chip->queueInterrupt("Fap1", first); });
     }},
    {"an interrupt fires on the deferred handler's slice",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       deferred(scene, world);
       world.operation(scene, [&world] { world.fire(first); });
     }},
    {"the deferred handler lets go of every chip",
     [](Scene& scene) {
       Interrupts& world = scene.make<Interrupts>();
       Deferred* const sm = deferred(scene, world);
       // A second chip besides the slice's Fap1, so that the deletion has to continue after its
       // first hook.
       sm->interruptIs(world.fe);
       world.operation(scene, [sm] { sm->interruptDelAll(); });
     }},
};

TESTING_SWEEP(InterruptMachines, lines);

}  // namespace
}  // namespace Zodo::Interrupts
