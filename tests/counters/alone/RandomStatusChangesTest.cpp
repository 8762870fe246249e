// The counter store, which keeps what it finds of each chip's layout, against a store made afresh for each
// look, on the same random changes of the chip status: chips added, replaced and removed, their cores
// changed, the store deaf and listening again, the engine's memory made anew (often at new addresses, while
// the old segments are still mapped), traces switched on and off, and reads, writes, clears, out-LIF and
// VLAN reads, offsets and checks of any chip, core and entry, valid or not, also from inside the status's
// watchers, those attached before the stores and those after. The store is also read and cleared through
// the ACL accessor, which makes it when a feature is mounted. A write or a clear is made by the fresh store
// first, then undone and made by the other, and the segments must then hold the same words.
//
// BRONTEL_COUNTER_STEPS=200000 makes the run longer, and BRONTEL_COUNTER_SEED=7 starts it from another seed.
#include <cstring>
#include <fstream>
#include <random>

#include "brontel/counters/BrontelCounterUtils.h"
#include "counters/access/CounterSystem.h"
#include "platform/kiro/Sink.h"
#include "platform/toggle/Toggle.h"
#include "support/Watcher.h"

namespace {

using namespace Testing;

U32 setting(const char* name, U32 otherwise) {
  const char* value = std::getenv(name);
  return value ? U32(std::stoul(value)) : otherwise;
}

// Chips 0 to 3 change, and the store has segments for 0 to 2. One chip of each revision stays, from 4 on,
// so that every store, whenever it is made, sizes its segments and its cores alike.
constexpr U32 changing = 4;
const FapRevision revisions[] = {FapRevision::fapRevJericho(), FapRevision::fapRevQumranAx(),
                                 FapRevision::fapRevJericho2(), FapRevision::fapRevArad()};

// Takes the lines of the facilities that a step switches on, and keeps none.
struct Discard : Kiro::Sink<Kiro::TraceLine> {
  void write(const Kiro::TraceLine&) override {}
};

class RandomStatus {
 public:
  explicit RandomStatus(U32 seed) : random_(seed) {
    for (const U32 chip : {0, 1, 2}) fill(chip);
    for (Testing::Watcher<Status>* watcher : {&early_, &late_}) {
      const auto maybeLook = [this] {
        if (pick(4) == 0) look();
      };
      watcher->on(&Status::fapRevisionAttr, maybeLook)
          .on(&Status::fapNumCoresAttr, maybeLook)
          .on(&Status::supportedFapRevMajorAttr, maybeLook);
    }
  }

  void run(U32 steps) {
    for (step_ = 0; step_ < steps && !testing::Test::HasFailure(); ++step_) {
      const FapId chip(pick(changing));
      switch (pick(13)) {
        case 0:
        case 1: addChip(*status_, {chip.value(), anyRevision(), pick(5)}); break;
        case 2: removeChip(*status_, chip); break;
        case 3: status_->fapRevisionIs(chip, anyRevision()); break;
        case 4: status_->fapNumCoresIs(chip, 1 + pick(4)); break;
        case 5:
          store_->hasNotificationActiveIs(pick(2) == 0);
          accessorsStore_->hasNotificationActiveIs(pick(2) == 0);
          break;
        case 6:
          if (pick(8) == 0) remap();
          break;
        case 7: switchTraces(); break;
        case 8: change(); break;
        default: look();
      }
    }
  }

 private:
  U32 pick(U32 choices) { return U32(random_() % choices); }
  FapRevision anyRevision() { return revisions[pick(std::size(revisions))]; }

  // Each word its own count, so that a read of the wrong entry shows.
  void fill(U32 chip) const {
    const U32 words = store_->counterMemAllocSize() / 8;
    for (const auto& [segment, step] : {std::pair{"current", 7}, {"snapshot", 1}}) {
      std::vector<U64> counts(words);
      for (U32 word = 0; word < words; ++word) counts[word] = U64(chip + 1) << 40 | U64(word) * step;
      std::fstream(Kiro::concat(root_.path(), "/ZodoQueueCounters/", segment, "-fap0", chip, "-irpp0"))
          .write(reinterpret_cast<const char*>(counts.data()), std::streamsize(words * 8));
    }
  }

  // Mostly one that some revision has, often one at an edge.
  U32 anyIndex() {
    if (pick(2) == 0) return pick(CounterSystem::entries(anyRevision().fapRevMajor()));
    std::vector<U32> edges = {0, 1, 0x10000000};
    for (const FapRevision& revision : revisions) {
      const U32 entries = CounterSystem::entries(revision.fapRevMajor());
      edges.insert(edges.end(), {entries - 1, entries});
    }
    return edges[pick(U32(edges.size()))];
  }

  // The engine's memory made anew. Mostly the stores' old segments stay mapped until they have attached the
  // new ones, which then lie at other addresses, as another process's would.
  void remap() {
    std::vector<Kiro::Ptr<SharedMemPtrContainer>> old;
    if (pick(4) != 0) {
      for (ShmemAccessor* store : {store_.get(), accessorsStore_}) {
        for (U32 chip = 0; chip < 3; ++chip) {
          const ShmemAccessor::MemKey key(FapId(chip), pmf);
          old.insert(old.end(), {store->currentShmem(key), store->snapshotShmem(key)});
        }
      }
    }
    engine_->versionInc();
    look();
  }

  void switchTraces() {
    for (const char* facility : {"ShmemAccessor", "AclCounterAccessor"}) {
      if (pick(2) == 0) {
        Kiro::traceLevelsDel(facility);
      } else {
        const Kiro::TraceLevels levels[] = {Kiro::allTraceLevels, 1 << 2, 1 << 4, 1 << 8, 1 << 3 | 1 << 4};
        Kiro::traceLevelsIs(facility, levels[pick(std::size(levels))]);
      }
    }
  }

  // Chips 0 to 2, which have segments, and sometimes the others.
  SchanAccel::Fapmask anyMask(U32 chips) {
    SchanAccel::Fapmask mask;
    for (U32 chip = 0; chip < chips; ++chip) mask.fapIdIs(SchanAccel::FapId(chip), pick(2) == 0);
    return mask;
  }
  U32 anyOutLif() {
    return CrpsCounters::crpsCountersFactory(anyRevision().fapRevMajor())->epniCounter0BaseOutLif() +
           anyIndex();
  }

  // The words of every segment, through a store that is never read, so that its mappings stay: They go
  // into `all`, or `back` out of it.
  void words(std::vector<U64>& all, bool back = false) const {
    const U32 size = witness_->counterMemAllocSize();
    all.resize(6 * size / 8);
    U64* at = all.data();
    for (U32 chip = 0; chip < 3; ++chip) {
      const ShmemAccessor::MemKey key(FapId(chip), pmf);
      for (void* segment : {witness_->currentShmemPtr(key), witness_->snapshotShmemPtr(key)}) {
        back ? std::memcpy(segment, at, size) : std::memcpy(at, segment, size);
        at += size / 8;
      }
    }
  }

  // A write or a clear, made by a fresh store and then, from the same words, by one of the others.
  void change() {
    const auto fresh = shmemAccessorFactory(engine_, status_, pmf, 3, true);
    const FapId chip = pick(8) == 0 ? FapId() : FapId(pick(changing + std::size(revisions)));
    const FapId attached(pick(3));  // a clear of any other stops the process
    const LocalCoreId core(pick(10) ? pick(4) : 4);
    const U32 index = anyIndex(), count = pick(4) == 0 ? 0xffffffff : pick(3);
    const CounterEntry entry(random_(), random_());
    const bool relative = pick(2) == 0;
    const U32 outLif = anyOutLif();
    const SchanAccel::Fapmask any = anyMask(changing + std::size(revisions)), withSegments = anyMask(3);
    const U32 kind = pick(6);
    const auto make = [&](ShmemAccessor& store, AclCounterAccessor* accessor) {
      switch (kind) {
        case 0: store.writeCounter(chip, core, index, entry, relative); break;
        case 1:
          accessor ? accessor->clearCounters(attached, core, feature, index, count)
                   : store.clearCounters(attached, core, index, count);
          break;
        case 2: store.clearAllCounters(withSegments); break;
        case 3: store.outLifCounterIs(outLif, any, entry); break;
        case 4: store.clearOutLifCounter(outLif, withSegments); break;
        default: store.clearCounters(attached, core, index, count);
      }
      return "done";
    };
    SCOPED_TRACE(Kiro::concat("step ", step_, ": change ", kind, " of chip ", chip, " or ", attached,
                              " core ", core, " index ", index, " count ", count, " out-LIF ", outLif));
    words(before_);
    const std::string made = outcome([&] { return make(*fresh, nullptr); });
    words(after_);
    words(before_, true);
    const bool throughAccessor = pick(2) == 0;
    EXPECT_EQ(outcome([&] {
                return throughAccessor ? make(*accessorsStore_, accessor_.get()) : make(*store_, nullptr);
              }),
              made);
    words(now_);
    EXPECT_TRUE(now_ == after_);
  }

  // What each store says, or the exception that it throws.
  template <class Call>
  static std::string outcome(const Call& call) {
    try {
      return Kiro::concat(call());
    } catch (const std::exception& exception) {
      return Kiro::concat("throws ", exception.what());
    }
  }

  void look() {
    const auto fresh = shmemAccessorFactory(engine_, status_, pmf, 3, true);
    for (U32 probe = 0; probe < 4; ++probe) {
      const FapId chip =
          pick(16) == 0 ? FapId() : FapId(pick(4) ? pick(changing) : pick(changing + std::size(revisions)));
      const LocalCoreId core(pick(10) ? pick(4) : 4);
      const U32 index = anyIndex();
      const bool subtract = pick(2) == 0;
      const FapRevMajor revision =
          pick(2) == 0 ? fapRevMajorFromFapIdForCounters(status_, chip) : anyRevision().fapRevMajor();
      SCOPED_TRACE(Kiro::concat("step ", step_, ": chip ", chip, " core ", core, " index ", index,
                                subtract ? " subtracting" : "", " by ", revision));
      const std::string read = outcome([&] { return fresh->readCounter(chip, core, index, subtract); });
      EXPECT_EQ(outcome([&] { return store_->readCounter(chip, core, index, subtract); }), read);
      EXPECT_EQ(outcome([&] { return accessor_->readCounter(chip, core, index, feature, subtract); }), read);
      if (core.isNull()) continue;
      const U64 offset = fresh->counterMemOffset(chip, core, index);
      EXPECT_EQ(store_->counterMemOffset(chip, core, index), offset);
      EXPECT_EQ(accessorsStore_->counterMemOffset(chip, core, index), offset);
      const bool valid = fresh->validateMemCounterIndex(chip, revision, core, index, nullptr);
      EXPECT_EQ(store_->validateMemCounterIndex(chip, revision, core, index, nullptr), valid);
      EXPECT_EQ(accessorsStore_->validateMemCounterIndex(chip, revision, core, index, nullptr), valid);
    }
    const U32 outLif = anyOutLif();
    const SchanAccel::Fapmask mask = anyMask(changing + std::size(revisions));
    const Bridging::VlanIdOrNone vlan(U16(pick(4) == 0 ? pick(Bridging::VlanId::max() + 1) : pick(100)));
    const U8 tc = U8(pick(10));
    SCOPED_TRACE(
        Kiro::concat("step ", step_, ": out-LIF ", outLif, " VLAN ", vlan, " tc ", tc, " on ", mask));
    for (ShmemAccessor* store : {store_.get(), accessorsStore_}) {
      EXPECT_EQ(outcome([&] { return store->outLifCounter(outLif, mask); }),
                outcome([&] { return fresh->outLifCounter(outLif, mask); }));
      EXPECT_EQ(outcome([&] { return store->rawOutLifCounter(outLif, mask); }),
                outcome([&] { return fresh->rawOutLifCounter(outLif, mask); }));
      EXPECT_EQ(outcome([&] { return store->vlanTcCounter(vlan, tc, mask); }),
                outcome([&] { return fresh->vlanTcCounter(vlan, tc, mask); }));
    }
  }

  static constexpr FlexCounters::FeatureId feature = FlexCounters::AclIngress_;

  std::mt19937 random_;
  U32 step_ = 0;
  std::vector<U64> before_, after_, now_;
  Discard discard_;
  const bool storesOff_ = (toggleStateIs("ZodoAclCountersPlumo", false), true);
  const Sim::TemporaryShmemRoot root_;
  const Kiro::Ptr<CounterEngineStatus> engine_ = counterEngineStatusFactory();
  const Kiro::Ptr<Status> status_ = [] {
    const auto status = describeSystem({});
    for (U32 chip = 0; chip < changing + std::size(revisions); ++chip)
      addChip(*status, {chip, revisions[chip % std::size(revisions)]});
    return status;
  }();
  Testing::Watcher<Status> early_{status_};
  const Kiro::Ptr<ShmemAccessor> store_ = shmemAccessorFactory(engine_, status_, pmf, 3, true);
  const Kiro::Ptr<ShmemAccessor> witness_ = shmemAccessorFactory(engine_, status_, pmf, 3, true);
  const Kiro::Ptr<AclCounterAccessor> accessor_ = [this] {
    const auto accessor = aclCounterAccessorFactory("", engine_, status_);
    accessor->doMountFeatureMem(nullptr, {pmf, fapTypeJericho_}, feature, 3, true);
    return accessor;
  }();
  ShmemAccessor* const accessorsStore_ = accessor_->shmemAccessor(pmf).get();
  Testing::Watcher<Status> late_{status_};
};

TEST(RandomStatusChanges, TheStoreReadsAsAStoreMadeAfresh) {
  const U32 seed = setting("BRONTEL_COUNTER_SEED", 1);
  SCOPED_TRACE(Kiro::concat("seed ", seed));
  RandomStatus(seed).run(setting("BRONTEL_COUNTER_STEPS", 3000));
}

}  // namespace
