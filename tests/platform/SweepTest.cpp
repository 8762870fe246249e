// Each operation of the platform that calls out and then goes on, swept: a hook of an agent's subclass, a
// factory by name, a watcher or a sink lets go of every reference that the test holds, and the operation
// still ends as it would have.
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/chip/SystemDescription.h"
#include "platform/kiro/Clock.h"
#include "platform/kiro/Entity.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Sink.h"
#include "platform/schanaccel/CmdRingSm.h"
#include "platform/schanaccel/HwTableBase.h"
#include "platform/shmem/EntityManager.h"
#include "platform/shmem/PlumoTable.h"
#include "platform/skimlog/Skimlog.h"
#include "platform/trimo/ShmemManager.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Expect.h"
#include "support/SweepWatcher.h"

namespace LettingGo {

using Kiro::Ptr;
using SchanAccel::Fapmask;
using Testing::callOut;
using Testing::Line;
using Testing::Scene;

// A read of chip 0 whose hooks each call out last, and which counts the responses that it reads.
struct Command : SchanAccel::SchanCmd {
  // The count comes by reference from storage that the test or the scene owns, so it can still be
  // read once the command has ended. Version 4 is the value that the filled slot should show.
  explicit Command(U32& responses) : responses(responses) { hverIs(4); }

  // The comma runs the call out first and then yields a constant. Nothing of the command is read
  // in between, so this override itself stays sound even if the command ended inside callOut().
  // The same holds for dwc_read() and fapmask().
  U32 dwc_write() const override { return callOut(), 3; }
  U32 dwc_read() const override { return callOut(), 5; }
  Fapmask fapmask() const override { return callOut(), Fapmask::of({0}); }
  // Writes the header before calling out, so the message is complete at the moment that the
  // command may end, and the override touches neither the buffer nor a member afterwards.
  void fillCmdIntoBuf(U8* buf) override {
    auto& message = *reinterpret_cast<SchanAccel::schan_xmsg_t*>(buf);
    fillCmdletHeader(&message, SchanAccel::opcodeReadRegister, 0, 0, 0);
    callOut();
  }
  // The increment goes through a member reference and so has to come before the call out:
  // afterwards there may be no command left to read that reference from. The argument is ignored,
  // which lets a caller pass any address.
  void readRespFromBuf(U8*) override {
    ++responses;
    callOut();
  }

  U32& responses;
};

// A chip that calls out as it receives each request.
struct Target : SchanAccel::SchanTarget {
  // Leaves the response as it was handed in. The command's readRespFromBuf() does not look at it,
  // so a run can be judged by the count of responses alone.
  void receive(const SchanAccel::SchanCmdletBuf&, SchanAccel::SchanResponse&) override { callOut(); }
};

// A table whose size() calls out.
struct Table : SchanAccel::HwTableBase {
  Table() : HwTableBase("table") {}
  U32 size() const override { return callOut(), 64; }
};

// A shared table that mounts without a file, calling out as it is made, asked and given its parent.
struct Mounted : KiroSharedMem::SharedEntity {
  // Calls out from the constructor body, when the SharedEntity part is already built. Whoever
  // makes the table by its type's name therefore meets a call out before it has a finished object
  // in hand.
  explicit Mounted(Kiro::Name name) : SharedEntity(std::move(name)) { callOut(); }
  // Answers true with no file behind it, so mounting can go on to its later steps without any
  // shared memory set up.
  bool mounted() const override { return callOut(), true; }
  void handleParent(const Ptr<Kiro::Entity>&) override { callOut(); }
};

// An entity whose handleParent calls out.
struct Child : Kiro::Entity {
  Child() : Entity("child") {}
  void handleParent(const Ptr<Kiro::Entity>&) override { callOut(); }
};

// A status that notes, as it ends, how many chips it counts and whether it names chips 0 and 1, so that an
// operation that let go of it can still say what it left.
struct Chips {
  U32 numFaps = 0;
  bool named0 = false;
  bool named1 = false;
  // Tells a note written by the destructor from the initial value, in which the other fields are 0
  // and false as well. Until it is true, the status itself is still there to be asked.
  bool ended = false;
};
struct EndingStatus : Hardware::Zodo::Status {
  explicit EndingStatus(Chips& atEnd) : atEnd(atEnd) {}
  // A derived destructor's body runs before the base is torn down, so the status's collections can
  // still be read here.
  ~EndingStatus() override { atEnd = note(*this, true); }
  // Takes the status by reference and is static, so that the same reading serves both a live
  // status and one in the middle of its destructor. That keeps the two texts that chipsOf() can
  // give comparable.
  static Chips note(const Status& status, bool ended) {
    return {status.numFaps(), status.fapNameHas(Hardware::Zodo::FapId(0)),
            status.fapNameHas(Hardware::Zodo::FapId(1)), ended};
  }
  // Written during destruction, so what it refers to must outlive the status. The lines below take
  // it from the scene for that reason.
  Chips& atEnd;
};

// A shared table of counts by number.
class Count : public Kiro::Value<Count> {
 public:
  KIRO_VALUE(Count, (U32, id), (U64, packets));
  explicit Count(U32 id) : id_(id) {}
  // Entries are filed by id alone: countDel(1) removes Count(1, 10) whatever its packets are.
  U32 key() const { return id_; }
};
class Counts : public KiroPlumo::Table<Count> {
 public:
  KIRO_PLUMO_COLLECTION(Counts, count);
};

// Two alarms of one owner, each of whose handlers calls out.
struct Alarms : Kiro::PtrInterface {
  // Both handlers append to the caller's string, which must outlive the alarms. Each captures its
  // name by value, as a pointer to a literal, so the pointer stays good after the loop has gone
  // on.
  explicit Alarms(std::string& fired) {
    for (const char* name : {"first", "second"}) {
      Kiro::Clock::NotifieeConst& alarm = alarms.emplace_back(*this, Kiro::activityManager()->clock());
      alarm.onTime([&fired, name] {
        // Appends before calling out. The captures live inside the handler, which ends with its
        // alarm if the owner is let go of, so nothing captured may be read after callOut().
        fired += name;
        callOut();
      });
      // Set after the handler, so the alarm has something to run by the time that it can come due.
      // Both get the same time, so one pass over the due alarms meets the second after the first
      // has called out.
      alarm.timeMinIs(0);
    }
  }
  // A deque does not move its elements when it grows at the end, so the first alarm stays where it
  // is while the second is added.
  std::deque<Kiro::Clock::NotifieeConst> alarms;
};

// A sink that ends when it takes its first record.
struct Ending : Kiro::Sink<Skimlog::Message> {
  explicit Ending(std::optional<Ending>& self) : self(self) {}
  // Destroys the object whose method is running. It has to be the last thing that the method does,
  // since even reading `self` again would touch a member that is gone.
  void write(const Skimlog::Message&) override { self.reset(); }
  std::optional<Ending>& self;
};

// Makes the type known by name with a constructor from a Name, which is what lets doMount() build
// one from the text "LettingGo::Mounted".
KIRO_TYPE(Mounted) { type.constructor<Kiro::Name>(); }

// An entry whose constructor calls out, as one that traces does.
struct Made : Kiro::PtrInterface {
  // The id is stored before the call out, and the body reads no member after it.
  explicit Made(U32 id) : id_(id) { callOut(); }
  KIRO_READ_ONLY(U32, id);
};
struct Follower : Kiro::Reactor<Made> {
  // The Reactor base is complete before the call out. This is the child that followedIs() makes
  // for a given entry, so the constructor runs in the middle of that mutator.
  Follower(Kiro::PtrInterface& owner, const Ptr<Made>& made) : Reactor(owner, made) { callOut(); }
};

// One member of each kind that the runtime's macros give a mutator, each watched by an agent whose handlers
// call out, and an input whose attach handler does.
struct Owner : Kiro::PtrInterface {
  Owner() {
    // An input has no attribute in the list that onOwner() watches, so its call out is put here.
    // The wrapped handler is empty: calling out is all that attaching does.
    input_.onAttach(Testing::callingOut([] {}));
  }

  KIRO_ATTRIBUTE(U32, level);
  KIRO_COUNTER(U32, count);
  KIRO_COLLECTION(U32, U32, value);
  KIRO_SET(U32, member);
  KIRO_COUNTERS(U32, U32, tally);
  // Takes an entry made by the caller and files it under that entry's id, so no constructor of
  // Made runs inside objectIs().
  KIRO_OBJECTS(U32, Ptr<Made>, object, id);
  // Takes a key and makes the entry itself, unlike objectIs(). Made's constructor therefore calls
  // out while the mutator is still at work, before a watcher can be told of the new entry.
  KIRO_INSTANCES(U32, Made, instance, id, id);
  KIRO_SORTED_INSTANCES(U32, Made, sorted, id, id);
  KIRO_QUEUE(U32, queue);
  KIRO_INPUT(Made, input);
  KIRO_KEYED_INPUT(U32, Follower, followed, id);
};

namespace {

// The batch's slot as a text.
std::string slotOf(const SchanAccel::SchanCmdletBuf& slot) {
  // A slot filled whole by Command shows version 4, then 3 for the write size and 5 for the read
  // size, and says that the message is a read. Comparing one text catches a field that was left
  // out after a call out.
  return Kiro::concat(slot.fapmask.get(), " ", slot.hver.get(), " ", slot.dwcWrite.get(), " ",
                      slot.dwcRead.get(), " ", slot.message.header.decode().isRead());
}

// What the status says at the end of an operation: if it ended, as it ended.
std::string chipsOf(const Chips& atEnd, const Hardware::Zodo::Status* status) {
  // Once the status has ended, the pointer dangles and must not be followed, so `ended` decides
  // before anything reads it. Adding chip 0 beside chip 1 gives a count of 2 with both named, and
  // removing chip 1 instead gives 0 with neither, whichever way the note was taken.
  const Chips chips = atEnd.ended ? atEnd : EndingStatus::note(*status, false);
  return Kiro::concat(chips.numFaps, " ", chips.named0, " ", chips.named1);
}

// A status with chip 1, watched by an agent whose handlers call out, and held by the scene.
Hardware::Zodo::Status* watchedStatus(Scene& scene, Chips& atEnd) {
  using Hardware::Zodo::Status;
  Ptr<Status> status = Kiro::make<EndingStatus>(atEnd);
  // Added before the watchers are set, so that this change does not reach them and the calls out
  // belong to the operation that follows.
  addChip(*status, {1, Hardware::Zodo::FapRevision::fapRevJericho()});
  Testing::watchInSweep(scene, status, &Status::numFapsAttr, &Status::fapRevisionAttr, &Status::fapTypeAttr,
                        &Status::fapNumCoresAttr, &Status::fapNameAttr, &Status::fapNameToIdAttr,
                        &Status::fapmaskForRevisionAttr, &Status::supportedFapRevMajorAttr,
                        &Status::systemFapTypeAttr, &Status::coreIdToFapIdAttr,
                        &Status::systemCoreIdToLocalCoreIdAttr);
  // Moves the reference into the scene. The raw pointer that comes back keeps nothing alive, so an
  // operation that captures it does not hide a missing hold.
  return scene.hold(std::move(status));
}

// A shared table with two counts, mounted as the writer, whose collection and control are watched.
Counts* sharedCounts(Scene& scene) {
  // The scene owns the root, so it outlasts this function. It must be in place before the table
  // gets its parent, since that is when the table mounts.
  scene.make<Sim::TemporaryShmemRoot>();
  Ptr<Counts> table = Kiro::make<Counts>("counts");
  table->parentIs(Kiro::make<Kiro::Entity>("tables"));
  // Written before the watchers are set. The table then starts with the keys 1 and 2, which gives
  // a removal of every entry a second one to deal with after the first call out.
  table->countIs(Count(1, 10));
  table->countIs(Count(2, 20));
  Testing::watchInSweep(scene, table, &Counts::countAttr);
  Testing::watchInSweep(scene, table->countControl(), &KiroPlumo::CollectionControl::mountStatusAttr,
                        &KiroPlumo::CollectionControl::quiescedAttr);
  return scene.hold(std::move(table));
}

// A line on an owner with two values, members, tallies, objects and queued numbers, held by the test, given
// an object 3 made beforehand.
using OwnerOperation = std::function<std::string(Owner&, const Ptr<Made>&)>;
// Returns a recipe, not a built owner: whoever runs the line gets a fresh owner in its starting
// state from each call. `operate` is captured by value because the line outlives this call.
Line onOwner(const char* name, OwnerOperation operate) {
  return {name, [operate](Scene& scene) {
            Ptr<Owner> owner = Kiro::make<Owner>();
            // Leaves the values as 1 to 1 and 2 to 2, the tallies alike, and the queue as 1, 2. So
            // tallyInc(1, 2) takes tally 1 from 1 to 3, and tallyDec(2, 1) takes tally 2 from 2 to
            // 1. Id 3 is left free for the lines that add, and the instances are left empty so
            // that instanceIs(3) has to make its entry.
            for (const U32 id : {1u, 2u}) {
              owner->valueIs(id, id);
              owner->memberIs(id);
              owner->tallyIs(id, id);
              owner->objectIs(Kiro::make<Made>(id));
              owner->queueEnq(id);
            }
            // Set once the owner is filled, so that filling it does not run the handlers. The two
            // inputs are not in the list: `input` calls out from its attach handler and `followed`
            // from Follower's constructor.
            Testing::watchInSweep(scene, owner, &Owner::levelAttr, &Owner::countAttr, &Owner::valueAttr,
                                  &Owner::memberAttr, &Owner::tallyAttr, &Owner::objectAttr,
                                  &Owner::instanceAttr, &Owner::sortedAttr, &Owner::queueAttr);
            // Made's constructor calls out, so making the entry inside the operation would add a
            // call out that is not the mutator's. The reference is to the scene's own pointer, not
            // to a copy that would keep the entry alive.
            const Ptr<Made>& three = scene.make<Ptr<Made>>(Kiro::make<Made>(3));
            Owner* const raw = scene.hold(std::move(owner));
            scene.operation = [raw, &three, operate] { return operate(*raw, three); };
          }};
}
// The same for a mutator that returns nothing.
Line onOwner(const char* name, void (*mutate)(Owner&, const Ptr<Made>&)) {
  // The lambda captures and returns a text, so this call picks the overload above and does not
  // come back to this one. The empty text means that such a line checks that the mutator gets to
  // its end, not a result.
  return onOwner(name, [mutate](Owner& owner, const Ptr<Made>& three) {
    mutate(owner, three);
    return std::string();
  });
}

// The function of each entry sets up its objects, hands their references to the scene and leaves
// an operation that works through raw pointers or references to the scene's own storage. Results
// are turned into text so that lines of unlike types can be treated alike.
const Line lines[] = {
    // The runtime's mutators, one of each macro.
    onOwner("KIRO_ATTRIBUTE's nameIs", [](Owner& owner, const Ptr<Made>&) { owner.levelIs(3); }),
    onOwner("KIRO_COUNTER's nameInc",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.countInc(2)); })),
    onOwner("KIRO_COUNTER's nameDec",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.countDec(2)); })),
    onOwner("KIRO_COLLECTION's nameIs", [](Owner& owner, const Ptr<Made>&) { owner.valueIs(3, 0); }),
    onOwner("KIRO_KEYED's nameDel",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.valueDel(1)); })),
    onOwner("KIRO_KEYED's nameDelAll", [](Owner& owner, const Ptr<Made>&) { owner.valueDelAll(); }),
    onOwner("KIRO_SET's nameIs",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.memberIs(3)); })),
    onOwner("KIRO_COUNTERS' nameInc",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.tallyInc(1, 2)); })),
    onOwner("KIRO_COUNTERS' nameDec",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.tallyDec(2, 1)); })),
    onOwner("KIRO_OBJECTS' nameIs", [](Owner& owner, const Ptr<Made>& three) { owner.objectIs(three); }),
    onOwner("KIRO_INSTANCES' nameIs, whose entry's constructor calls out",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.instanceIs(3)->id()); })),
    onOwner("KIRO_SORTED_INSTANCES' nameIs, whose entry's constructor calls out",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.sortedIs(3)->id()); })),
    onOwner("KIRO_QUEUE's nameEnq", [](Owner& owner, const Ptr<Made>&) { owner.queueEnq(3); }),
    onOwner("KIRO_QUEUE's nameDeq",
            OwnerOperation([](Owner& owner, const Ptr<Made>&) { return Kiro::concat(owner.queueDeq()); })),
    onOwner("KIRO_QUEUE's nameIs", [](Owner& owner, const Ptr<Made>&) { owner.queueIs(0, 7); }),
    onOwner("KIRO_INPUT's nameIs", [](Owner& owner, const Ptr<Made>& three) { owner.inputIs(three); }),
    onOwner("KIRO_KEYED_INPUT's nameIs, whose child's constructor calls out",
            [](Owner& owner, const Ptr<Made>& three) { owner.followedIs(three); }),

    {"a command's fill",
     [](Scene& scene) {
       // The count is there because the constructor needs one. This line does not read it, as
       // filling takes no response.
       Command* const command = scene.hold(Kiro::make<Command>(scene.make<U32>()));
       scene.operation = [command] {
         const SchanAccel::SchanCmdBuf buf{};
         const U32 filled = command->SchanCmdBase::fillCmdletsIntoBuf(buf);
         return Kiro::concat(filled, ": ", slotOf(buf[0]));
       };
     }},
    {"a command's metadata",
     [](Scene& scene) {
       Command* const command = scene.hold(Kiro::make<Command>(scene.make<U32>()));
       scene.operation = [command] { return Kiro::textForm(command->SchanCmdBase::metadata()); };
     }},
    {"a command's fill by address",
     [](Scene& scene) {
       // The buffer belongs to the scene, since the operation runs after this setup has returned
       // and still needs its address.
       auto& buf = scene.make<SchanAccel::SchanCmdBuf>();
       Command* const command = scene.hold(Kiro::make<Command>(scene.make<U32>()));
       scene.operation = [command, &buf] {
         // Hands over the address of the message alone, as a number, and Command writes only the
         // header there. The slot's mask, version and sizes are not set by Command's override on
         // this road.
         command->fillCmdIntoBuf_py(U64(std::uintptr_t(&buf[0].message)));
         return slotOf(buf[0]);
       };
     }},
    {"a command's response by address",
     [](Scene& scene) {
       U32& responses = scene.make<U32>();
       Command* const command = scene.hold(Kiro::make<Command>(responses));
       scene.operation = [command, &responses] {
         // An address of 0 will do, because Command's override does not read what it is given.
         command->readRespFromBuf_py(0);
         // Read through the scene's count and not through the command, which may have ended by
         // now.
         return Kiro::concat(responses);
       };
     }},
    {"a batch's size in the ring",
     [](Scene& scene) {
       U32& responses = scene.make<U32>();
       Ptr<SchanAccel::SchanCmds> batch = SchanAccel::schanCmdsFactory();
       // The batch is left as the holder of both commands, so letting go of it can end them while
       // their sizes are being added up. At 12 * 4 for each command, the whole comes to 96.
       for (int each = 0; each < 2; ++each) batch->cmdEnq(Kiro::make<Command>(responses));
       const SchanAccel::SchanCmds* const raw = scene.hold(std::move(batch));
       scene.operation = [raw] { return Kiro::concat(raw->sizeInCmdRing()); };
     }},
    {"the ring's run",
     [](Scene& scene) {
       U32& responses = scene.make<U32>();
       Ptr<SchanAccel::SchanAccelCmdRing> ring = SchanAccel::schanAccelCmdRingFactory();
       // Command addresses chip 0, so that is the chip that must be there. The test keeps no
       // reference to it: the chip depends on the ring, and may end with it during its own
       // receive().
       ring->chipIs(SchanAccel::FapId(0), Kiro::make<Target>());
       Command* const command = scene.hold(Kiro::make<Command>(responses));
       // Held as well as the command, so that both the ring and the command that it is running can
       // be let go of during the run.
       SchanAccel::SchanAccelCmdRing* const raw = scene.hold(std::move(ring));
       scene.operation = [raw, command, &responses] {
         raw->run(*command);
         return Kiro::concat(responses);
       };
     }},
    {"completing a batch",
     [](Scene& scene) {
       using namespace SchanAccel;
       U32& responses = scene.make<U32>();
       Ptr<SchanAccelCmdRing> ring = schanAccelCmdRingFactory();
       ring->chipIs(FapId(0), Kiro::make<Target>());
       Ptr<CmdRingConfigStatusPairs> pairs = cmdRingConfigStatusPairsFactory();
       const Ptr<CmdRingConfigStatusPair> pair =
           pairs->pairIs("client", cmdRingConfigFactory(), cmdRingStatusFactory());
       Ptr<SchanCmds> batch = schanCmdsFactory();
       batch->cmdEnq(Kiro::make<Command>(responses));
       pair->config()->cmdBatchEnq(batch);
       pair->config()->enqueueVersionInc(1);
       const auto clock = Kiro::activityManager()->clock();
       // The two null arguments are the coprocessors to follow and the place to attach them. This
       // line does without them, and the two lines after it cover that work.
       Ptr<CmdRingSm> sm = CmdRingSm::CmdRingSmIs("ring", pairs, nullptr, nullptr, ring, clock, clock, 0);
       // Watches what the machine reports as it completes the batch, so there are calls out after
       // the command's response as well as around it.
       Testing::watchInSweep(scene, pair->status(), &CmdRingStatus::completionVersionAttr,
                             &CmdRingStatus::cmdsCompletedAttr);
       CmdRingSm* const raw = scene.hold(std::move(sm));
       scene.hold(std::move(ring));
       scene.hold(std::move(pairs));
       scene.keep(std::move(batch));  // until the client takes it back
       scene.operation = [raw, &responses] {
         // Stored first, so that the count is read after the batch has been worked through. The
         // batch has one command, so a full completion reads one response.
         const bool completed = raw->completeBatch();
         return Kiro::concat(completed, " ", responses);
       };
     }},
    {"making a ring's machine, which attaches the valid coprocessors",
     [](Scene& scene) {
       using namespace SchanAccel;
       Ptr<CoprocessorStatus> source = coprocessorStatusFactory();
       // Two coprocessors stand ready before the machine is made, so there is still one to attach
       // after the first has been reported.
       source->coprocessorIs("first", {Fapmask::of({0}), 1});
       source->coprocessorIs("second", {Fapmask::of({1}), 2});
       Ptr<CoprocessorStatus> attached = coprocessorStatusFactory();
       Testing::watchInSweep(scene, attached, &CoprocessorStatus::coprocessorAttr);
       // The operation gets references to the scene's own pointers. Capturing copies instead would
       // keep all four alive across the calls out, and the line would then show nothing about what
       // the machine holds while it is being made.
       const auto& pairs = scene.pass(cmdRingConfigStatusPairsFactory());
       const auto& coprocessors = scene.pass(Ptr<const CoprocessorStatus>(source));
       const auto& attaching = scene.pass(std::move(attached));
       const auto& ring = scene.pass(schanAccelCmdRingFactory());
       scene.operation = [&pairs, &coprocessors, &attaching, &ring] {
         const auto clock = Kiro::activityManager()->clock();
         const Ptr<CmdRingSm> sm =
             CmdRingSm::CmdRingSmIs("ring", pairs, coprocessors, attaching, ring, clock, clock, 0);
         // Asks the machine, which the local pointer holds, and not `attaching`, which may have
         // been let go of on the way.
         return Kiro::concat(sm->attachedCoprocessor()->coprocessors());
       };
     }},
    {"a coprocessor's change, which the ring's machine mirrors",
     [](Scene& scene) {
       using namespace SchanAccel;
       Ptr<CoprocessorStatus> source = coprocessorStatusFactory();
       Ptr<CoprocessorStatus> attached = coprocessorStatusFactory();
       const auto clock = Kiro::activityManager()->clock();
       // Made while the source is still empty, so that the coprocessor added by the operation
       // comes through the machine's reaction to a change, not through its construction.
       Ptr<CmdRingSm> sm = CmdRingSm::CmdRingSmIs("ring", cmdRingConfigStatusPairsFactory(), source, attached,
                                                  schanAccelCmdRingFactory(), clock, clock, 0);
       Testing::watchInSweep(scene, attached, &CoprocessorStatus::coprocessorAttr);
       Testing::watchInSweep(scene, source, &CoprocessorStatus::coprocessorAttr);
       // The machine is let go of too, since it is the one that reacts: it may lose its last
       // outside reference while it is passing the change on.
       scene.hold(std::move(sm));
       scene.hold(std::move(attached));
       CoprocessorStatus* const raw = scene.hold(std::move(source));
       scene.operation = [raw] {
         raw->coprocessorIs("first", {Fapmask::of({0}), 1});
         return std::string();
       };
     }},
    {"allocating a table's buffer",
     [](Scene& scene) {
       Table* const table = scene.hold(Kiro::make<Table>());
       scene.operation = [table] {
         // The table may have ended on return, so its buffer is not looked at here and the result
         // is an empty text.
         table->allocateBuf();
         return std::string();
       };
     }},
    {"mounting by name",
     [](Scene& scene) {
       KiroSharedMem::EntityManager* const manager = scene.hold(Kiro::make<KiroSharedMem::EntityManager>());
       scene.operation = [manager] {
         manager->doMount("counts", "LettingGo::Mounted", {false, Mem::Access::read});
         return std::string();
       };
     }},
    {"an entity's parent",
     [](Scene& scene) {
       Child* const child = scene.hold(Kiro::make<Child>());
       scene.operation = [child] {
         // The parent is a temporary, which the language keeps until the full expression ends. It
         // therefore lasts for the whole of parentIs() with no reference held by the scene.
         child->parentIs(Kiro::make<Kiro::Entity>("parent"), "children");
         return std::string();
       };
     }},
    {"a shared table's parent",
     [](Scene& scene) {
       scene.make<Sim::TemporaryShmemRoot>();
       Ptr<Counts> table = Kiro::make<Counts>("counts");
       // Watched before the table has a parent, the reverse of sharedCounts(): here mounting is
       // the operation itself, so its changes of status have to reach the handlers.
       Testing::watchInSweep(scene, table->countControl(), &KiroPlumo::CollectionControl::mountStatusAttr,
                             &KiroPlumo::CollectionControl::quiescedAttr);
       Counts* const raw = scene.hold(std::move(table));
       scene.operation = [raw] {
         raw->parentIs(Kiro::make<Kiro::Entity>("tables"));
         return std::string();
       };
     }},
    {"a shared table's write",
     [](Scene& scene) {
       Counts* const table = sharedCounts(scene);
       scene.operation = [table] {
         // The table holds the keys 1 and 2, so this adds an entry and does not replace one.
         table->countIs(Count(3, 30));
         return std::string();
       };
     }},
    {"a shared table's removal of every entry",
     [](Scene& scene) {
       Counts* const table = sharedCounts(scene);
       scene.operation = [table] {
         table->countDelAll();
         return std::string();
       };
     }},
    {"a shared table's word that it is complete",
     [](Scene& scene) {
       Counts* const table = sharedCounts(scene);
       scene.operation = [table] {
         table->quiescedIs(true);
         return std::string();
       };
     }},
    {"a shared table's poll by a reader",
     [](Scene& scene) {
       Counts* const writer = sharedCounts(scene);
       Ptr<Counts> reader = Kiro::make<Counts>("counts");
       // Has to come before the parent is given, since that mounts the table with whatever access
       // it has by then.
       reader->mountInfoIs({false, Mem::Access::read});
       // The same two names as the writer's, "tables" and "counts", lead the reader to the same
       // shared table, although its parent is an entity of its own.
       reader->parentIs(Kiro::make<Kiro::Entity>("tables"));
       // Written after the reader has mounted, so that poll() finds an addition and a removal. The
       // reader should end with the keys 2 and 3.
       writer->countIs(Count(3, 30));
       writer->countDel(1);
       Testing::watchInSweep(scene, reader, &Counts::countAttr);
       Testing::watchInSweep(scene, reader->countControl(), &KiroPlumo::CollectionControl::mountStatusAttr,
                             &KiroPlumo::CollectionControl::quiescedAttr);
       Counts* const raw = scene.hold(std::move(reader));
       scene.operation = [raw] {
         raw->poll();
         return std::string();
       };
     }},
    {"adding a chip",
     [](Scene& scene) {
       // Taken from the scene ahead of the status, whose destructor writes to it.
       Chips& atEnd = scene.make<Chips>();
       Hardware::Zodo::Status* const status = watchedStatus(scene, atEnd);
       scene.operation = [status, &atEnd] {
         addChip(*status, {0, Hardware::Zodo::FapRevision::fapRevJericho2()});
         return chipsOf(atEnd, status);
       };
     }},
    {"removing a chip",
     [](Scene& scene) {
       Chips& atEnd = scene.make<Chips>();
       Hardware::Zodo::Status* const status = watchedStatus(scene, atEnd);
       scene.operation = [status, &atEnd] {
         removeChip(*status, Hardware::Zodo::FapId(1));
         return chipsOf(atEnd, status);
       };
     }},
    {"emptying a status's collection",
     [](Scene& scene) {
       Chips& atEnd = scene.make<Chips>();
       Hardware::Zodo::Status* const status = watchedStatus(scene, atEnd);
       scene.operation = [status, &atEnd] {
         status->fapNameDelAll();
         return chipsOf(atEnd, status);
       };
     }},
    {"the largest value over the revisions",
     [](Scene& scene) {
       Chips& atEnd = scene.make<Chips>();
       Hardware::Zodo::Status* const status = watchedStatus(scene, atEnd);
       // Chip 0 gets another revision than chip 1, so the status has more than one to go over.
       addChip(*status, {0, Hardware::Zodo::FapRevision::fapRevJericho2()});
       // A second reference to the status, beside the one that watchedStatus() gave to the scene.
       // The operation captures it by reference, so it adds none of its own.
       const auto& passed = scene.pass(Ptr<const Hardware::Zodo::Status>(status));
       scene.operation = [&passed] {
         return Kiro::concat(maxForFapRevMajors(passed, Hardware::Zodo::fapTypeUnknown_, [](auto major) {
           // The call out is in the caller's function here, in the middle of the walk. Afterwards
           // it reads its own parameter and nothing of the status.
           callOut();
           return U32(major);
         }));
       };
     }},
    {"a counter manager made",
     [](Scene& scene) {
       scene.make<Sim::TemporaryShmemRoot>();
       Ptr<Trimo::Counters::ShmemManagerDir> managers = Trimo::Counters::shmemManagerDirFactory();
       Testing::watchInSweep(scene, managers, &Trimo::Counters::ShmemManagerDir::managerAttr);
       Trimo::Counters::ShmemManagerDir* const raw = scene.hold(std::move(managers));
       scene.operation = [raw] {
         const auto manager = raw->managerIs("ZodoDebugCounters", Hardware::Zodo::FapId(3), 8,
                                             Trimo::Counters::FileMode::readOnly_);
         // Read from the manager that the local pointer holds, so it does not matter whether the
         // directory is still there.
         return Kiro::concat(manager->numCounters());
       };
     }},
    {"the loop's due alarms",
     [](Scene& scene) {
       // Made before the alarms, which take their clock as they are built. With time set by hand,
       // what is due does not depend on how fast the test runs.
       scene.make<Kiro::ManualTime>();
       // No raw pointer is kept: the loop reaches the alarms by itself, and the scene has the
       // test's reference to their owner.
       scene.hold(Kiro::make<Alarms>(scene.make<std::string>()));
       // Says whether anything ran, not how much. If the owner ends while the first alarm is
       // handled, the second may go with it, so the number can differ between runs where the
       // answer should not.
       scene.operation = [] { return Kiro::concat(Kiro::activityLoop().runDue() > 0); };
     }},
    {"a ring-buffer trace",
     [](Scene& scene) {
       scene.operation = [] {
         Skimlog::put("taken by the sweep");
         return std::string();
       };
     }},
};

TESTING_SWEEP(Platform, lines);

// Not a line: the sweep is the sink of every run.
TEST(LettingGo, ASinkMayEndAsItTakesARecord) {
  std::optional<Ending> sink;
  // Hands the optional to the object being built inside it, so that write() can empty the very
  // optional that holds it.
  sink.emplace(sink);
  Skimlog::put("taken by the sink that ended");
  EXPECT_FALSE(sink);
  const auto kept = Skimlog::recent();
  // A message that a sink took is not expected among the recent ones, even though the sink ended
  // while taking it. The check for empty comes first because back() needs at least one element.
  EXPECT_TRUE(kept.empty() || kept.back().text != "taken by the sink that ended");
}

}  // namespace
}  // namespace LettingGo
