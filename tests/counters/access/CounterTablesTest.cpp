/*
 * Checks two kinds of counter table that live in shared memory, VLAN counters and chip debug
 * counters, with one process writing and others reading. A table is mounted by name with read or
 * write access; the writer's changes reach its own watchers at the change and a reader's watchers
 * as time advances. The tests cover the printed forms, notifications, the mount status, a writer
 * that is killed, and a damaged file.
 */
#include <fstream>

#include "brontel/counters/FapDebugCounters.h"
#include "brontel/counters/VlanCommonCounters.h"
#include "platform/corvane/EntityManager.h"
#include "platform/fendle/Exception.h"
#include "platform/kiro/Type.h"
#include "platform/mirel/Writer.h"
#include "sim/counters/ChildProcess.h"
#include "sim/counters/TemporaryShmemRoot.h"
#include "support/Expect.h"
#include "support/Watcher.h"

namespace {

using namespace Hardware::Zodo;
using KiroPlumo::MountStatus;
using Mem::Access;
using testing::ElementsAre;
using Key = VlanCommonCounterKey;
using Entry = VlanCommonCounterEntry;

constexpr U64 carry = U64(1) << 32;

Key vlan(U32 number, bool egress = false) { return {Bridging::VlanId(number), egress}; }

// Keeps the shared memory in a root of its own and the clock under the test's control, so a reader
// in this process catches up when a test advances the time.
struct CounterTables : testing::Test {
  template <class Table = VlanCommonCountersDir>
  static Kiro::Ptr<Table> mount(Access access) {
    // The mount gives null when the table exists with another type, which the mounting test relies
    // on.
    const auto manager = Corvane::entityManagerFactory()->sharedMem();
    manager->doMount("table", Kiro::typeName(typeid(Table)), {false, access});
    return manager->getEntity<Table>("table");
  }

  Sim::TemporaryShmemRoot root;
  Kiro::ManualTime time;
};

TEST(CounterTableValues, PrintParseAndOrder) {
  const Entry entry(vlan(10, true), 5, 640);
  const std::string key =
      "Value('Hardware::Zodo::VlanCommonCounterKey', ** {'vlanId': 10, 'egressPkt': True})";
  EXPECT_EQ(entry.plumoString(), "[ " + key + ", packets: 5, octets: 640 ]");
  Kiro::String text = Kiro::textForm(entry);
  EXPECT_EQ(Kiro::parse<Entry>(text), entry);
  // 4095 is one past the largest VLAN number, and the message names the path to the field that
  // refused it.
  EXPECT_THROWS(Kiro::parse<Entry>(text.replace(text.find("10"), 2, "4095")), Kiro::ParseException,
                "VlanCommonCounterEntry::key: Hardware::Zodo::VlanCommonCounterKey::vlanId");
  EXPECT_THROW(Kiro::hashOf(entry), Kiro::UnhashableException);
  EXPECT_EQ(Entry().key(), vlan(1));

  EXPECT_EQ(Kiro::textForm(DebugCounter(DebugCounterKey(iqm1EnqueueByteCnt), 7)),
            "Value('Hardware::Zodo::DebugCounter', ** {'key': iqm1EnqueueByteCnt, 'count': 7})");
  EXPECT_LT(DebugCounterKey(DebugCounterEnum(0x80000000)), DebugCounterKey(unusedCnt));
}

TEST_F(CounterTables, MutatorsNotifyAndAreCounted) {
  const auto table = mount(Access::write);
  std::vector<Key> notified;
  Testing::Watcher watcher(table);
  watcher.on(&VlanCommonCountersDir::counterAttr, [&](const Key& key) { notified.push_back(key); });
  const auto statistic = [](const char* name) -> U64& { return Mirel::writer().statistic(name); };
  // The statistics belong to the process and not to the table, so they are set to 0 before the
  // counting starts.
  statistic("counterIs") = statistic("counterDel") = statistic("counterNotify") = 0;

  table->counterIs({vlan(10), 1, 64});
  table->counterIs({vlan(10, true), 2, 128});
  table->counterIs({vlan(10), 3, 192});
  Entry* inPlace = table->counterInPlace(vlan(10));
  inPlace->packetsIs(4);
  // A change made in place stays out of sight until the commit: the table still gives 3 packets,
  // and the deletion below then returns 4.
  EXPECT_EQ(table->counter(vlan(10)).packets(), 3u);
  table->counterCommit(inPlace);
  EXPECT_EQ(table->counterDel(vlan(10)), Entry(vlan(10), 4, 192));
  // Deleting a missing key returns an empty entry and notifies nobody, but it still adds to the
  // counterDel statistic.
  EXPECT_EQ(table->counterDel(vlan(10)), Entry());
  EXPECT_THAT(std::exchange(notified, {}),
              ElementsAre(vlan(10), vlan(10, true), vlan(10), vlan(10), vlan(10)));

  table->counterIs(Entry(vlan(20)));
  table->counterDelAll();
  // The poll must not announce the writer's own changes a second time.
  table->poll();
  EXPECT_THAT(notified, ElementsAre(vlan(20), vlan(10, true), vlan(20)));
  EXPECT_EQ(table->counters(), 0u);
  // The 5 are four calls of counterIs and one commit. The 4 are two calls of counterDel and the
  // two entries that counterDelAll removed. The 8 are the five notifications before the exchange
  // and the three after it.
  EXPECT_THAT((std::array{statistic("counterIs"), statistic("counterDel"), statistic("counterNotify")}),
              ElementsAre(5, 4, 8));
}

TEST_F(CounterTables, AReaderHearsOfAnotherProcesssEntriesBeforeItHearsThatTheyAreComplete) {
  // The reader mounts before there is a writer, so it starts out waiting and connects later.
  const auto reader = mount(Access::read);
  std::vector<std::string> heard;
  Testing::Watcher entries(reader);
  entries.on(&VlanCommonCountersDir::counterAttr, [&](const Key& key) {
    heard.push_back(Kiro::concat(reader->counterHas(key) ? "+" : "-", key.vlanId()));
  });
  Testing::Watcher control(reader->counterControl());
  control
      .on(&KiroPlumo::CollectionControl::mountStatusAttr,
          [&] { heard.push_back(stringValue(control->mountStatus())); })
      .on(&KiroPlumo::CollectionControl::quiescedAttr,
          [&] { heard.push_back(control->quiesced() ? "complete" : "busy"); });
  EXPECT_EQ(control->mountStatus(), MountStatus::waiting_);
  // Runs the work in a writer process that has ended before the clock moves, then returns what the
  // reader heard in that step and empties the list for the next.
  const auto afterWriter = [&](auto work) {
    EXPECT_TRUE(Sim::ChildProcess([&] { work(*mount(Access::write)); }).succeeds());
    time.advance(1);
    return std::exchange(heard, {});
  };

  EXPECT_THAT(afterWriter([](auto& table) {
                table.counterIs({vlan(7), carry + 1, 2});
                table.counterIs(Entry(vlan(8)));
                table.quiescedIs(true);
              }),
              ElementsAre("connected", "+7", "+8", "complete"));
  // This writer does not declare the table complete, so the reader hears that it is busy and
  // nothing after the deletion.
  EXPECT_THAT(afterWriter([](auto& table) { table.counterDel(vlan(8)); }), ElementsAre("busy", "-8"));
  EXPECT_EQ(afterWriter([](auto& table) {
              for (U32 number = 1; number <= 4094; ++number) table.counterIs({vlan(number, true), number, 0});
            }).size(),
            4094u);
  // The entry from the first writer is still there after two more writers have come and gone, with
  // its count past 32 bits intact.
  EXPECT_EQ(reader->counter(vlan(7)), Entry(vlan(7), carry + 1, 2));
  EXPECT_EQ(reader->counter(vlan(4094, true)).packets(), 4094u);
  EXPECT_ASSERTS(reader->counterDel(vlan(7)), "writable()");
}

TEST_F(CounterTables, AWriterThatIsKilledAndRestartedLosesNoCountAndLeavesNoHalfEntry) {
  const auto reader = mount(Access::read);
  U64 seen = 0;
  // The writer keeps octets at packets * (carry - 1), so an entry made of two different writes
  // would break the product. A missing entry reads as zeros and passes. The count may not fall,
  // even across a restart.
  const auto look = [&] {
    const Entry entry = reader->counter(vlan(5));
    ASSERT_EQ(entry.octets(), entry.packets() * (carry - 1));
    ASSERT_GE(entry.packets(), seen);
    seen = entry.packets();
  };
  // A failed ASSERT leaves just the lambda it stands in, so the loops ask HasFailure to stop.
  for (int life = 0; life < 8 && !HasFailure(); ++life) {
    const U64 enough = seen + 2000;
    Sim::ChildProcess writer([] {
      const auto table = mount(Access::write);
      // The count goes on from the table, so each new life depends on what the killed one left
      // behind.
      for (U64 count = table->counter(vlan(5)).packets();; ++count)
        table->counterIs({vlan(5), count, count * (carry - 1)});
    });
    while (seen < enough && !HasFailure()) {
      ASSERT_TRUE(writer.running());
      for (int read = 0; read < 100; ++read) look();
    }
    writer.kill();
    look();
  }
}

TEST_F(CounterTables, MountingFollowsTheParentAndAdmitsOneWriterOfOneType) {
  const DebugCounter early(DebugCounterKey(iqm0DiscardedByteCnt), carry + 9);
  const auto tables = Kiro::make<Kiro::Entity>("tables");
  auto table = fapDebugCountersTableFactory("table");
  const auto control = table->debugCounterControl();
  // The entry is set while the table has no parent and is not mounted yet; the mount has to carry
  // it into shared memory, where a reader finds it.
  Kiro::set(table, "debugCounter", {early});
  table->parentIs(tables);
  EXPECT_EQ(table->fullName(), "/tables/table");
  EXPECT_EQ(control->mountStatus(), MountStatus::connected_);
  EXPECT_EQ(mount<FapDebugCountersTable>(Access::read)->debugCounter(early.key()), early);

  const auto rival = fapDebugCountersTableFactory("table");
  // The rival asks for write access to a name that already has a writer, so its mount fails.
  rival->parentIs(tables);
  EXPECT_EQ(rival->debugCounterControl()->mountStatus(), MountStatus::failed_);
  EXPECT_FALSE(mount<VlanCommonCountersDir>(Access::read));

  // Lets go of the writer and so frees the name; the control is held separately and can still tell
  // that the table is unmounted.
  table = nullptr;
  EXPECT_EQ(control->mountStatus(), MountStatus::unmounted_);
  rival->debugCounterControlIs(nullptr);
  // Taking the parent away and giving it back makes the rival mount again. It then finds the entry
  // that the first table left in shared memory.
  rival->parentIs(nullptr);
  rival->parentIs(tables);
  rival->quiescedIs(true);
  EXPECT_EQ(rival->debugCounter(early.key()), early);
}

TEST_F(CounterTables, ACorruptTableIsReportedAndNotWritten) {
  const auto table = mount(Access::write);
  table->counterIs(Entry(vlan(1)));
  std::vector<std::string> events;
  table->corruptionHandlerIs([&](const Kiro::String&) { events.push_back("report"); });
  // The watcher comes after the first entry, so a notification in the list could come just from
  // the two refused changes.
  Testing::Watcher watcher(table);
  watcher.on(&VlanCommonCountersDir::counterAttr, [&] { events.push_back("notification"); });

  constexpr int firstKey = 64;
  std::fstream file(root.path() + "/tables/table");
  // The flush matters: without it the bytes could stay in the stream's buffer and the table would
  // not see the damage.
  file.seekp(firstKey).write("junk", 4).flush();
  EXPECT_THROW(table->counterDel(vlan(1)), Fendle::Exception);
  // The second damage hits the start of the file instead of an entry, and it stops the writing of
  // a new key too.
  file.seekp(0).write("junk", 4).flush();
  EXPECT_THROW(table->counterIs(Entry(vlan(2))), Fendle::Exception);
  EXPECT_THAT(events, ElementsAre("report", "report"));
}

}  // namespace
