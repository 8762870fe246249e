#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/kiro/Attributes.h"
#include "support/Expect.h"
#include "support/Keys.h"
#include "support/Watcher.h"

namespace {

using Kiro::make;
using Kiro::Ptr;
using testing::ElementsAre;
using Testing::keysOf;

TEST(Collection, WalksInTheOrderOfInsertionFromAnyEntry) {
  Kiro::Collection<U32, U32> collection;
  for (U32 key : {7, 3, 9, 3}) collection.set(key, key);
  EXPECT_THAT(keysOf(collection), ElementsAre(7, 3, 9));
  EXPECT_EQ((++collection.from(3))->key, 9u);
  EXPECT_FALSE(collection.from(4));
}

// Whoever remembers which keys it holds compares this count, which every insertion and removal moves.
TEST(Collection, CountsTheChangesToItsKeys) {
  Kiro::Collection<U32, U32> collection;
  std::vector<U64> counts{collection.keyChanges()};
  const auto moved = [&] {
    const bool moved = collection.keyChanges() != counts.back();
    counts.push_back(collection.keyChanges());
    return moved;
  };
  collection.set(1, 1);
  EXPECT_TRUE(moved());
  collection.set(1, 2);
  EXPECT_FALSE(moved()) << "the same keys";
  collection.remove(1);
  EXPECT_TRUE(moved());
  collection.set(1, 1);
  EXPECT_TRUE(moved()) << "back to the keys that it had";
  collection.clear();
  EXPECT_TRUE(moved());
  EXPECT_EQ(std::set<U64>(counts.begin(), counts.end()).size(), counts.size() - 1);
}

// In either order, and over collections that come and go, so that each takes the tables of the one before:
// the last ends while a walk stands on one of its entries.
template <Kiro::Order order>
void agreeWithAModel() {
  std::mt19937 random(1);
  std::map<U32, U32> model;
  std::vector<U32> inserted;  // the keys in the order of their insertion
  std::vector<U32> unvisited;
  for (int life = 0; life < 3; ++life) {
    auto collection = std::make_unique<Kiro::Collection<U32, U32, order>>();
    model.clear();
    inserted.clear();
    // By the key, or by the key with its hash, which must come to the same.
    const auto change = [&] {
      const U32 key = random() % 200;
      const bool hashed = random() % 2 == 0;
      if (random() % 3 == 0) {
        U32 value = 0;
        const bool removed =
            hashed ? collection->take(Kiro::Hashed<U32>(key), value) : collection->remove(key);
        ASSERT_EQ(removed, model.erase(key) == 1);
        std::erase(inserted, key);
        std::erase(unvisited, key);
        return;
      }
      const auto insert = [&](U32 each, U32 value) {
        if (!model.contains(each)) inserted.push_back(each);
        model[each] = value;
      };
      const U32 value = random();
      if (random() % 3 == 0) {
        // Found or added, as a find-or-make does, which may change another key between the two.
        typename Kiro::Collection<U32, U32, order>::Miss miss;
        if (collection->find(key, miss)) {
          collection->set(key, value);
          insert(key, value);
          return;
        }
        if (random() % 2 == 0) {
          const U32 other = key + 200;
          collection->set(other, other);
          insert(other, other);
        }
        U32 given = value;
        ASSERT_TRUE(collection->add(key, given, miss));
        ASSERT_EQ(given, value);
        insert(key, value);
        return;
      }
      insert(key, value);
      if (hashed) {
        collection->set(Kiro::Hashed<U32>(key), value);
      } else {
        collection->set(key, value);
      }
    };
    for (int round = 0; round < 50; ++round) {
      change();
      unvisited = inserted;
      if (order == Kiro::Order::key) std::sort(unvisited.begin(), unvisited.end());
      for (auto at = collection->begin(); at; ++at) {
        const auto& [key, value] = *at;
        ASSERT_EQ(key, unvisited.front());
        ASSERT_EQ(value, model.at(key));
        ASSERT_EQ(collection->find(at.hashed()), &value);
        std::erase(unvisited, key);
        change();
        change();
        ASSERT_EQ(collection->anyKey([visited = key](U32 each) { return each == visited; }),
                  model.contains(key));
      }
      ASSERT_TRUE(unvisited.empty());
      ASSERT_EQ(collection->size(), model.size());
      for (const auto& [key, value] : model) ASSERT_EQ(collection->get(key), value);
    }
    if (life == 2) {
      const auto at = collection->begin();
      collection.reset();
      ASSERT_EQ(at->value, model.at(at->key));
    }
  }
}

TEST(Collection, AgreesWithAMapWhileItIsChangedUnderAWalk) {
  agreeWithAModel<Kiro::Order::key>();
  agreeWithAModel<Kiro::Order::insertion>();
}

// Taking every entry out, as an owner's DelAll does: each is given once it is out, in order; what the
// receiver adds stays, what it removes is not given, and a walk that stands on one still reads it.
template <Kiro::Order order>
void takeEachOf(const std::vector<U32>& keys, const std::vector<U32>& expectedGiven) {
  Kiro::Collection<U32, Kiro::String, order> collection;
  const auto valueOf = [](U32 key) { return Kiro::String(50, char('a' + key)); };
  for (U32 key : keys) collection.set(key, valueOf(key));
  const auto standing = collection.from(1);
  std::vector<U32> given;
  collection.takeEach([&](U32 key, const Kiro::String& value) {
    EXPECT_EQ(value, valueOf(key));
    EXPECT_FALSE(collection.has(key));
    if (given.empty()) {
      collection.remove(2);
      collection.remove(4);
      for (U32 added : {4, 9, 0}) collection.set(added, "again");
    }
    given.push_back(key);
  });
  EXPECT_EQ(given, expectedGiven);
  EXPECT_THAT(keysOf(collection), testing::UnorderedElementsAre(0, 4, 9));
  EXPECT_EQ(collection.get(4), "again");
  EXPECT_EQ(standing->value, valueOf(1));
}

TEST(Collection, TakesOutWhatItHoldsWhateverTheReceiverChanges) {
  takeEachOf<Kiro::Order::insertion>({5, 1, 4, 2}, {5, 1});
  takeEachOf<Kiro::Order::key>({5, 1, 4, 2}, {1, 5});
}

TEST(Collection, AWalkOutlivesItsEntryAndTheCollection) {
  auto collection = std::make_unique<Kiro::Collection<U32, Kiro::String>>();
  const Kiro::String text(100, 'x');
  for (U32 key : {1, 2, 3}) collection->set(key, text);
  std::vector<U32> visited;
  for (const auto& [key, value] : *collection) {
    Kiro::String taken;
    collection->take(key, taken);
    collection->set(key, "again");
    if (key == 2) collection.reset();
    EXPECT_EQ(value, text);
    visited.push_back(key);
  }
  EXPECT_THAT(visited, ElementsAre(1, 2));
}

struct Entry : Kiro::PtrInterface {
  Entry(U32 id, U32 width) : id_(id), width_(width) {}
  void doCleanup() override {
    if (cleanup) cleanup();
  }

  KIRO_READ_ONLY(U32, id);
  KIRO_READ_ONLY(U32, width);
  std::function<void()> cleanup;
};

struct Directory : Kiro::PtrInterface {
  KIRO_OBJECTS(U32, Ptr<Entry>, owned, id);
  KIRO_OBJECTS(U32, Entry*, listed, id);
  KIRO_INSTANCES(U32, Entry, made, id, id, width);
  KIRO_COUNTERS(U32, float, load);
  KIRO_QUEUE(Kiro::String, job);
  KIRO_QUEUE(Ptr<Entry>, pending);
};

TEST(Collection, OwnsItsObjectsOrNotAndRefusesNull) {
  auto directory = make<Directory>();
  auto entry = make<Entry>(5, 1);
  directory->listedIs(entry.get());
  EXPECT_EQ(entry->references(), 1u);
  directory->ownedIs(entry);
  EXPECT_EQ(entry->references(), 2u);
  EXPECT_EQ(directory->ownedDel(5), entry);
  EXPECT_EQ(directory->owned(5), nullptr);
  EXPECT_THROWS(directory->ownedIs(nullptr), Kiro::NullArgumentException, "Directory::owned");

  directory->pendingEnq(entry);
  EXPECT_THROWS(directory->pendingEnq(nullptr), Kiro::NullArgumentException, "Directory::pending");
  EXPECT_THROWS(directory->pendingIs(0, nullptr), Kiro::NullArgumentException, "Directory::pending");
  EXPECT_EQ(directory->pendings(), 1u);
  EXPECT_EQ(directory->pending(0), entry);
}

TEST(Collection, InstantiatesOnceAndComparesTheArguments) {
  auto directory = make<Directory>();
  const auto entry = directory->madeIs(5, 4);
  EXPECT_EQ(directory->madeIs(5, 4), entry);
  EXPECT_THROWS(directory->madeIs(5, 8), Kiro::ReinstantiationException, "Entry: width is 4, not 8");
  EXPECT_EQ(directory->made(5), entry);
}

TEST(Collection, AnEntrysCleanUpMayChangeTheCollection) {
  auto directory = make<Directory>();
  for (U32 id : {1, 2, 3}) directory->madeIs(id, 0);
  directory->made(1)->cleanup = [&] { directory->madeDel(2); };
  std::vector<U32> notified;
  Testing::Watcher watcher(directory);
  watcher.on(&Directory::madeAttr, [&](U32 id) { notified.push_back(id); });
  directory->madeDelAll();
  EXPECT_THAT(notified, ElementsAre(1, 2, 3));
}

// So a DelAll cannot ask once whether anybody watches: one that starts meanwhile hears the keys after.
TEST(Collection, DelAllTellsAWatcherThatStartsUnderIt) {
  auto directory = make<Directory>();
  for (U32 id : {1, 2, 3}) directory->madeIs(id, 0);
  std::vector<U32> notified;
  std::optional<Testing::Watcher<Directory>> watcher;
  directory->made(1)->cleanup = [&] {
    watcher.emplace(directory);
    watcher->on(&Directory::madeAttr, [&](U32 id) { notified.push_back(id); });
  };
  directory->madeDelAll();
  EXPECT_THAT(notified, ElementsAre(2, 3));
}

TEST(Collection, CountsFromZeroForAnAbsentKey) {
  auto directory = make<Directory>();
  EXPECT_EQ(directory->loadInc(1, 2.5F), 2.5F);
  EXPECT_EQ(directory->loadDec(1, 4), -1.5F);
}

// As a vector does, it refuses room for more entries than its buckets can count, and stays as it was. On 32
// bits it refuses from 2^28 + 1 on, whose table of 2^30 buckets has more bytes than a size_t counts.
TEST(Collection, RefusesToReserveMoreThanItCanHold) {
  Kiro::Collection<U32, U32> collection;
  constexpr U32 entries = 100;
  for (U32 key = 0; key < entries; ++key) collection.set(key, key);
  std::vector<U32> tooMany{(U32(1) << 30) + 1, Kiro::maxU32()};
  if constexpr (sizeof(size_t) == sizeof(U32)) {
    tooMany.insert(tooMany.end(), {(U32(1) << 28) + 1, U32(1) << 29, (U32(1) << 29) + 1, U32(1) << 30});
  }
  for (const U32 asked : tooMany) {
    EXPECT_THROW(collection.reserve(asked), std::length_error) << asked;
  }
  EXPECT_EQ(collection.size(), entries);
  for (U32 key = 0; key < 2 * entries; ++key) collection.set(key, key + 1);
  for (U32 key = 0; key < 2 * entries; ++key) EXPECT_EQ(collection.get(key), key + 1) << key;
}

TEST(Queue, KeepsTheOrderOfItsKeys) {
  auto directory = make<Directory>();
  for (const char* job : {"a", "b", "c", "d"}) directory->jobEnq(job);
  EXPECT_EQ(directory->jobDeq(), "a");
  EXPECT_EQ(directory->jobDel(2), "c");
  directory->jobIs(9, "z");
  directory->jobIs(0, "first");
  directory->jobEnq("last");
  EXPECT_THAT(keysOf(directory->jobEntries()), ElementsAre(0, 1, 3, 9, 10));
  EXPECT_EQ(directory->job(3), "d");
  EXPECT_EQ(directory->jobDeq(), "first");
  directory->jobDelAll();
  EXPECT_EQ(directory->jobs(), 0u);
  EXPECT_EQ(directory->jobDeq(), "");
}

TEST(Queue, AWalkSkipsWhatLeftAndMissesWhatCame) {
  auto directory = make<Directory>();
  for (const char* job : {"a", "b", "c"}) directory->jobEnq(job);
  std::string visited;
  for (const auto& [key, job] : directory->jobEntries()) {
    directory->jobDel(key);
    directory->jobDel(1);
    directory->jobEnq("new");
    visited += job;
  }
  EXPECT_EQ(visited, "ac");
}

// No key follows the last: appending after a member there is refused, and the queue stays as it was.
TEST(Queue, RefusesToAppendAfterItsLastKey) {
  auto directory = make<Directory>();
  directory->jobEnq("a");
  directory->jobIs(Kiro::maxU32(), "z");
  std::vector<U32> notified;
  Testing::Watcher watcher(directory);
  watcher.on(&Directory::jobAttr, [&](U32 key) { notified.push_back(key); });
  EXPECT_THROWS(directory->jobEnq("lost"), Kiro::RangeException, "no key follows 4294967295 in a queue");
  EXPECT_THAT(keysOf(directory->jobEntries()), ElementsAre(0, Kiro::maxU32()));
  EXPECT_EQ(directory->jobs(), 2u);
  EXPECT_EQ(directory->job(0), "a");
  EXPECT_TRUE(notified.empty());
  directory->jobDel(Kiro::maxU32());
  directory->jobEnq("b");
  EXPECT_THAT(keysOf(directory->jobEntries()), ElementsAre(0, 1));
}

// Room is asked for behind the members taken from the front. On 32 bits a vector holds fewer than 2^32
// entries, so each of these is refused, where a sum in U32 would wrap to room for none or one and grant it.
TEST(Queue, RefusesToReserveMoreThanItCanHoldBehindWhatWasTaken) {
  Kiro::Queue<U32> queue;
  for (U32 member = 0; member < 5; ++member) queue.push(member);
  U32 taken = 0;
  for (const U32 key : {0, 1}) EXPECT_TRUE(queue.take(key, taken));
  if constexpr (sizeof(size_t) == sizeof(U32)) {
    for (const U32 asked : {Kiro::maxU32() - 2, Kiro::maxU32() - 1, Kiro::maxU32()}) {
      EXPECT_THROW(queue.reserve(asked), std::length_error) << asked;
    }
  }
  queue.reserve(3);
  EXPECT_EQ(queue.push(5), 5u);
  EXPECT_THAT(keysOf(queue), ElementsAre(2, 3, 4, 5));
}

// Unlike a collection's, a queue's DelAll finds each next key as it goes: what a watcher puts among the keys
// still to come is taken and told of too, while what it puts behind them, or after the last, stays.
TEST(Queue, DelAllTakesWhatAWatcherAddsAheadOfIt) {
  auto directory = make<Directory>();
  for (const U32 key : {0, 1, 2, 5}) directory->jobIs(key, "old");
  std::vector<U32> taken;
  Testing::Watcher watcher(directory);
  watcher.on(&Directory::jobAttr, [&](U32 key) {
    if (directory->jobHas(key)) return;
    taken.push_back(key);
    if (key != 0) return;
    directory->jobIs(3, "ahead");
    directory->jobIs(0, "behind");
    directory->jobEnq("after");
  });
  directory->jobDelAll();
  EXPECT_THAT(taken, ElementsAre(0, 1, 2, 3, 5));
  EXPECT_THAT(keysOf(directory->jobEntries()), ElementsAre(0, 6));
  EXPECT_EQ(directory->job(0), "behind");
  EXPECT_EQ(directory->job(6), "after");
}

}  // namespace
