// Each operation of the platform that calls out and then goes on, with the last reference to what it uses let
// go of by the code that it calls: a hook of an agent's subclass, or a sink. Each still ends as it would
// have, and what was let go of ends after it.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/chip/SystemDescription.h"
#include "platform/kiro/Entity.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Sink.h"
#include "platform/schanaccel/HwTableBase.h"
#include "platform/schanaccel/SchanAccelCmdRing.h"
#include "platform/shmem/EntityManager.h"
#include "platform/shmem/PlumoTable.h"
#include "platform/skimlog/Skimlog.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Expect.h"
#include "support/LetGo.h"
#include "support/Watcher.h"

namespace LettingGo {

using Kiro::Ptr;
using SchanAccel::Fapmask;

// Runs an action once, the first time that it is asked to.
struct Once {
  void operator()() const {
    if (action) std::exchange(action, nullptr)();
  }
  mutable std::function<void()> action;
};

// A read of chip 0 whose hooks each run `letGo` first. Its destructor leaves its header version at 0, so that
// a fill that went on reading it would say so.
struct Command : SchanAccel::SchanCmd {
  Command(bool& ended, U32& responses) : ended(ended), responses(responses) { hverIs(4); }
  ~Command() override {
    hver_ = 0;
    ended = true;
  }

  U32 dwc_write() const override {
    letGo();
    return 3;
  }
  U32 dwc_read() const override {
    letGo();
    return 5;
  }
  Fapmask fapmask() const override {
    letGo();
    return Fapmask::of({0});
  }
  void fillCmdIntoBuf(U8* buf) override {
    letGo();
    auto& message = *reinterpret_cast<SchanAccel::schan_xmsg_t*>(buf);
    fillCmdletHeader(&message, SchanAccel::opcodeReadRegister, 0, 0, 0);
  }
  void readRespFromBuf(U8*) override { ++responses; }

  bool& ended;
  U32& responses;
  Once letGo;
};

// A chip that lets go of something when it receives its first request.
struct Target : SchanAccel::SchanTarget {
  void receive(const SchanAccel::SchanCmdletBuf&, SchanAccel::SchanResponse&) override { letGo(); }
  Once letGo;
};

// A table whose size() lets go of it, and which notes the size of its buffer's chunk as it ends.
struct Table : SchanAccel::HwTableBase {
  explicit Table(U32& chunkBytes) : HwTableBase("table"), chunkBytes(chunkBytes) {}
  ~Table() override { chunkBytes = bufChunk() ? bufChunk()->size() : 0; }

  U32 size() const override {
    letGo();
    return 64;
  }

  U32& chunkBytes;
  Once letGo;
};

// A shared table that mounts without a file, letting go of what `whenMounted` says.
struct Mounted : KiroSharedMem::SharedEntity {
  using SharedEntity::SharedEntity;
  ~Mounted() override { ++ended; }

  bool mounted() const override { return true; }
  void handleParent(const Ptr<Kiro::Entity>&) override { whenMounted(); }

  static inline Once whenMounted;
  static inline U32 ended = 0;
};

// An entity whose handleParent lets go of it.
struct Child : Kiro::Entity {
  explicit Child(bool& ended) : Entity("child"), ended(ended) {}
  ~Child() override { ended = true; }
  void handleParent(const Ptr<Kiro::Entity>&) override { letGo(); }

  bool& ended;
  Once letGo;
};

// A status that notes, as it ends, how many chips it counts and whether it names chips 0 and 1.
struct Chips {
  U32 numFaps = 0;
  bool named0 = false;
  bool named1 = false;
  friend bool operator==(const Chips&, const Chips&) = default;
};
struct EndingStatus : Hardware::Zodo::Status {
  explicit EndingStatus(Chips& atEnd) : atEnd(atEnd) {}
  ~EndingStatus() override {
    atEnd = {numFaps(), fapNameHas(Hardware::Zodo::FapId(0)), fapNameHas(Hardware::Zodo::FapId(1))};
  }
  Chips& atEnd;
};

// A shared table of counts by number.
class Count : public Kiro::Value<Count> {
 public:
  KIRO_VALUE(Count, (U32, id), (U64, packets));
  explicit Count(U32 id) : id_(id) {}
  U32 key() const { return id_; }
};
class Counts : public KiroPlumo::Table<Count> {
 public:
  KIRO_PLUMO_COLLECTION(Counts, count);
};

// A sink that ends when it takes its first record.
struct Ending : Kiro::Sink<Skimlog::Message> {
  explicit Ending(std::optional<Ending>& self) : self(self) {}
  void write(const Skimlog::Message&) override { self.reset(); }
  std::optional<Ending>& self;
};

KIRO_TYPE(Mounted) { type.constructor<Kiro::Name>(); }

namespace {

struct Case {
  const char* operation;
  std::function<void()> run;
};

TEST(LettingGo, EachOperationThatCallsOutHoldsWhatItUses) {
  const Case cases[] = {
      {"SchanCmdBase::fillCmdletsIntoBuf, whose fapmask() lets go of the command",
       [] {
         bool ended = false;
         U32 responses = 0;
         Ptr<Command> command = Kiro::make<Command>(ended, responses);
         command->letGo.action = [&] { command = nullptr; };
         const SchanAccel::SchanCmdBuf buf{};
         EXPECT_EQ(command->SchanCmdBase::fillCmdletsIntoBuf(buf), 1u);
         EXPECT_TRUE(ended);
         EXPECT_EQ(buf[0].fapmask.get(), Fapmask::of({0}));
         EXPECT_EQ(buf[0].hver.get(), 4u);
         EXPECT_EQ(buf[0].dwcWrite.get(), 3u);
         EXPECT_EQ(buf[0].dwcRead.get(), 5u);
         EXPECT_TRUE(buf[0].message.header.decode().isRead());
       }},
      {"SchanCmdBase::metadata, whose dwc_read() lets go of the command",
       [] {
         bool ended = false;
         U32 responses = 0;
         Ptr<Command> command = Kiro::make<Command>(ended, responses);
         command->letGo.action = [&] { command = nullptr; };
         EXPECT_EQ(command->SchanCmdBase::metadata(), (SchanAccel::SchanCmdMetadata{12 * 4, 1}));
         EXPECT_TRUE(ended);
       }},
      {"SchanCmds::sizeInCmdRing, whose first command lets go of the batch",
       [] {
         bool ended[2] = {};
         U32 responses = 0;
         Ptr<SchanAccel::SchanCmds> batch = SchanAccel::schanCmdsFactory();
         for (bool& commandEnded : ended) batch->cmdEnq(Kiro::make<Command>(commandEnded, responses));
         static_cast<Command&>(*batch->cmd(0)).letGo.action = [&] { batch = nullptr; };
         const SchanAccel::SchanCmds& raw = *batch;
         EXPECT_EQ(raw.sizeInCmdRing(), 2u * 12 * 4);
         EXPECT_TRUE(ended[0] && ended[1]);
       }},
      {"SchanAccelCmdRing::run, whose chip lets go of the command before its response is read",
       [] {
         bool ended = false;
         U32 responses = 0;
         Ptr<Command> command = Kiro::make<Command>(ended, responses);
         const auto chip = Kiro::make<Target>();
         chip->letGo.action = [&] { command = nullptr; };
         const auto ring = SchanAccel::schanAccelCmdRingFactory();
         ring->chipIs(SchanAccel::FapId(0), chip);
         ring->run(*command);
         EXPECT_EQ(responses, 1u);
         EXPECT_TRUE(ended);
       }},
      {"HwTableBase::allocateBuf, whose size() lets go of the table",
       [] {
         U32 chunkBytes = 0;
         Ptr<Table> table = Kiro::make<Table>(chunkBytes);
         table->letGo.action = [&] { table = nullptr; };
         Table& raw = *table;
         raw.allocateBuf();
         EXPECT_EQ(table, nullptr);
         EXPECT_EQ(chunkBytes, 64u);
       }},
      {"EntityManager::doMount, whose table lets go of the manager as it mounts",
       [] {
         Ptr<KiroSharedMem::EntityManager> manager = Kiro::make<KiroSharedMem::EntityManager>();
         Mounted::ended = 0;
         Mounted::whenMounted.action = [&] { manager = nullptr; };
         KiroSharedMem::EntityManager& raw = *manager;
         raw.doMount("counts", "LettingGo::Mounted", {false, Mem::Access::read});
         EXPECT_EQ(manager, nullptr);
         EXPECT_EQ(Mounted::ended, 1u);
       }},
      {"Entity::parentIs, whose handleParent lets go of the entity",
       [] {
         bool ended = false;
         Ptr<Child> child = Kiro::make<Child>(ended);
         child->letGo.action = [&] { child = nullptr; };
         Child& raw = *child;
         raw.parentIs(Kiro::make<Kiro::Entity>("parent"), "children");
         EXPECT_TRUE(ended);
       }},
      {"addChip and removeChip, whose status's watcher lets go of the status at its first change",
       [] {
         using namespace Hardware::Zodo;
         for (const bool adding : {true, false}) {
           Chips atEnd;
           Ptr<Status> status = Kiro::make<EndingStatus>(atEnd);
           addChip(*status, {1, FapRevision::fapRevJericho()});
           Status& raw = *status;
           Testing::Watcher watcher(status);
           watcher.on(&Status::fapRevisionAttr, [&] {
             watcher.notifierDel();
             status = nullptr;
           });
           adding ? addChip(raw, {0, FapRevision::fapRevJericho2()}) : removeChip(raw, FapId(1));
           EXPECT_EQ(status, nullptr);
           EXPECT_EQ(atEnd, (adding ? Chips{2, true, true} : Chips{0, false, false}));
         }
       }},
      {"Entity::parentIs of a shared table, whose trace sink lets go of it as its mount status is traced",
       [] {
         const Sim::TemporaryShmemRoot root;
         Ptr<Counts> table = Kiro::make<Counts>("counts");
         std::vector<KiroPlumo::MountStatus> told;
         Testing::Watcher watcher(table->countControl());
         watcher.on(&KiroPlumo::CollectionControl::mountStatusAttr,
                    [&] { told.push_back(watcher->mountStatus()); });
         const Testing::LetGo drop("KiroPlumo", "/tables/counts at ", [&] { table = nullptr; });
         Counts& raw = *table;
         raw.parentIs(Kiro::make<Kiro::Entity>("tables"));
         EXPECT_TRUE(drop.happened());
         EXPECT_EQ(table, nullptr);
         EXPECT_THAT(told, testing::ElementsAre(KiroPlumo::MountStatus::connected_,
                                                KiroPlumo::MountStatus::unmounted_));
       }},
      {"Skimlog::put, whose sink ends as it takes the message",
       [] {
         std::optional<Ending> sink;
         sink.emplace(sink);
         Skimlog::put("taken by the sink that ended");
         EXPECT_FALSE(sink);
         const auto kept = Skimlog::recent();
         EXPECT_TRUE(kept.empty() || kept.back().text != "taken by the sink that ended");
       }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.operation);
    each.run();
  }
}

}  // namespace
}  // namespace LettingGo
