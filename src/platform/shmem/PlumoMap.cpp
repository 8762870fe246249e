#include "platform/shmem/PlumoMap.h"

#include "platform/fendle/Exception.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"
#include "platform/mirel/Writer.h"

namespace KiroPlumo {
namespace {

constinit Kiro::TraceHandle traceHandle("KiroPlumo");

U64& statistic(const char* collection, const char* event) {
  return Mirel::writer().statistic(Kiro::concat(collection, event));
}

// A slot's version counts its changes, above a bit that says whether it holds an entry.
bool isPresent(U64 version) { return version & 1; }
U64 changesOf(U64 version) { return version >> 1; }

}  // namespace

// An id keeps its slot for good, so nothing ever moves under a reader, and each process can hash the
// ids for itself. The writer fills the copy that is not in use and then switches to it.
struct Map::Slot {
  struct Reading {
    U64 version;
    Record record;
  };

  Reading read() const {
    Reading reading;
    do {
      reading.version = version.load(std::memory_order_acquire);
      const auto& copy = copies[changesOf(reading.version) % 2];
      for (size_t word = 0; word < copy.size(); ++word) reading.record[word] = copy[word].load();
      std::atomic_thread_fence(std::memory_order_acquire);
    } while (version.load() != reading.version);
    return reading;
  }

  void write(const Record& record, bool present) {
    const U64 changes = changesOf(version.load()) + 1;
    auto& copy = copies[changes % 2];
    std::atomic_thread_fence(std::memory_order_release);
    for (size_t word = 0; word < copy.size(); ++word) copy[word].store(record[word]);
    version.store(changes << 1 | present, std::memory_order_release);
  }

  static constexpr U32 words() { return sizeof(Slot) / sizeof(Mem::Word); }

  Mem::Word id;
  Mem::Word version;  // 0 while the slot is free
  std::array<Mem::Word, Record().size()> copies[2];
};

Map::Map(Kiro::Name name, const char* collection)
    : SharedEntity(std::move(name)),
      collection_(collection),
      writes_(statistic(collection, "Is")),
      removals_(statistic(collection, "Del")),
      notifications_(statistic(collection, "Notify")) {
  pollClock_.onTime([this] {
    pollClock_.timeMinIs(Kiro::System::currentTime() + pollInterval());
    poll();
  });
}

void Map::handleParent(const Kiro::Ptr<Kiro::Entity>& parent) {
  const Hold self(*this);
  const std::vector<Row> former = rows();
  const bool wasMounted = mounted();
  const bool wasQuiesced = quiesced();

  forgetSlots();
  mount(table_, collection_, Mem::WordTable::Writers::one);
  const bool carriesOver = !wasMounted && table_.writable();
  if (table_.writable()) table_.flags().store(carriesOver && wasQuiesced);
  if (carriesOver) {
    for (const Row& row : former) store(row);
  }
  pollClock_.timeMinIs(table_.writable() ? Kiro::endOfTime : Kiro::System::currentTime() + pollInterval());

  if (!mounted()) mountStatusIs(parent ? MountStatus::failed_ : MountStatus::unmounted_);
  for (const Row& row : former) {
    if (!find(row.id)) handleRow(row.record);
  }
  poll();
}

void Map::quiescedIs(bool quiesced) {
  KIRO_ASSERT_AS(table_.writable(), "writable()");
  table_.flags().store(quiesced, std::memory_order_release);
  announceQuiesced(quiesced);
}

void Map::poll() {
  const Hold self(*this);
  if (mounted()) mountStatusIs(table_.formatted() ? MountStatus::connected_ : MountStatus::waiting_);

  // Whoever hears that the table is complete has heard of every entry written before that.
  const bool wasQuiesced = quiesced();
  if (!wasQuiesced) announceQuiesced(false);
  // A handler may write or remount, so nothing is kept from one slot to the next.
  for (U32 number = 0; number < slots().size(); ++number) {
    const auto [version, record] = slots()[number].read();
    if (number >= announcedVersions_.size()) announcedVersions_.resize(number + 1);
    const U64 announced = std::exchange(announcedVersions_[number], version);
    if (version != announced && (isPresent(version) || isPresent(announced))) handleRow(record);
  }
  if (wasQuiesced) announceQuiesced(quiesced());
}

std::optional<Map::Record> Map::find(U64 id) const {
  const Slot* slot = slotOf(id);
  if (!slot) return {};
  const auto [version, record] = slot->read();
  return isPresent(version) ? std::optional(record) : std::nullopt;
}

std::vector<Map::Row> Map::rows() const {
  std::vector<Row> rows;
  for (const Slot& slot : slots()) {
    const auto [version, record] = slot.read();
    if (isPresent(version)) rows.push_back({slot.id.load(), record});
  }
  return rows;
}

void Map::write(const Row& row) {
  ++writes_;
  store(row);
  handleRow(row.record);
}

std::optional<Map::Record> Map::remove(U64 id) {
  ++removals_;
  Slot* slot = slotToWrite(id);
  if (!slot || !isPresent(slot->version.load())) return {};
  // The record stays, for a reader to learn from it which key has gone.
  const Record record = slot->read().record;
  publish(*slot, record, false);
  handleRow(record);
  return record;
}

// The control may outlive the table.
void Map::doCleanup() {
  forgetSlots();
  table_.detach();
  mountStatusIs(MountStatus::unmounted_);
}

std::span<Map::Slot> Map::slots() const {
  const std::span<Mem::Word> words = table_.words();
  return {reinterpret_cast<Slot*>(words.data()), words.size() / Slot::words()};
}

// Slots are taken in order, so those that are new to this process follow the ones it has indexed.
Map::Slot* Map::slotOf(U64 id) const {
  const std::span<Slot> all = slots();
  for (; slotsIndexed_ < all.size() && all[slotsIndexed_].version.load(std::memory_order_acquire);
       ++slotsIndexed_) {
    slotNumbers_.set(all[slotsIndexed_].id.load(), slotsIndexed_);
  }
  const U32* number = slotNumbers_.find(id);
  return number && *number < all.size() ? &all[*number] : nullptr;
}

Map::Slot* Map::slotToWrite(U64 id) {
  KIRO_ASSERT_AS(table_.writable(), "writable()");
  Slot* slot = slotOf(id);
  const char* damage = !table_.formatted() || slots().size() < slotsIndexed_ ? "its header"
                       : slot && slot->id.load() != id                       ? "an entry's key"
                                                                             : nullptr;
  if (!damage) return slot;
  const Kiro::String report = Kiro::concat(table_.path(), ": ", damage, " was overwritten");
  if (const CorruptionHandler handler = corruptionHandler_) handler(report);
  Fendle::debugAndThrowAssertException("!corrupt", report);
}

void Map::store(const Row& row) {
  Slot* slot = slotToWrite(row.id);
  if (!slot) {
    constexpr U32 fewestSlots = 16;
    if (slotsIndexed_ == slots().size())
      table_.resize(std::max(2 * slotsIndexed_, fewestSlots) * Slot::words());
    slot = &slots()[slotsIndexed_];
    slot->id.store(row.id);
    slotNumbers_.set(row.id, slotsIndexed_++);
  }
  publish(*slot, row.record, true);
}

// The writer announces its own changes as it makes them, so poll() must not.
void Map::publish(Slot& slot, const Record& record, bool present) {
  slot.write(record, present);
  const std::span<Slot> all = slots();
  announcedVersions_.resize(all.size());
  announcedVersions_[size_t(&slot - all.data())] = slot.version.load();
}

void Map::forgetSlots() {
  slotNumbers_.clear();
  slotsIndexed_ = 0;
  announcedVersions_.clear();
}

void Map::mountStatusIs(MountStatus status) {
  if (std::exchange(mountStatus_, status) == status) return;
  KIRO_TRACE(traceHandle, 1, fullName(), " at ", table_.path(), " is ", status);
  handleMountStatus();
}

void Map::announceQuiesced(bool quiesced) {
  if (std::exchange(announcedQuiesced_, quiesced) != quiesced) handleQuiesced(quiesced);
}

KIRO_TYPE(MountStatus) {}
KIRO_TYPE(CollectionControl) {
  type.constructor<>();
  KIRO_REFLECT(mountStatus, quiesced);
}
KIRO_TYPE(Map) {
  type.operation("mountStatus", &Self::mountStatus);
  KIRO_REFLECT(quiesced, poll);
}

}  // namespace KiroPlumo
