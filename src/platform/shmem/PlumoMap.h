// The part of a Plumo table that does not depend on its entries' type: a shared map from a number to
// a record of words, with one writer and any number of readers.
//
// A reader gets a whole record, the old one or the new, and takes no lock. A writer that is killed at
// any point leaves every record whole, and the next writer goes on from there.
#pragma once

#include <array>
#include <functional>

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Clock.h"
#include "platform/kiro/Enum.h"
#include "platform/shmem/SharedEntity.h"

namespace KiroPlumo {

// A reader waits until a writer has mounted the table; entries outlive their writer, and so does
// `connected`. A second writer's mount fails.
KIRO_ENUM_CLASS(MountStatus, unmounted_, waiting_, connected_, failed_);

// What an agent watches to know whether a table's entries can be relied on.
class CollectionControl : public Kiro::PtrInterface {
 public:
  KIRO_ATTRIBUTE(MountStatus, mountStatus);
  KIRO_ATTRIBUTE(bool, quiesced);
};

class Map : public KiroSharedMem::SharedEntity {
 public:
  // Entries written before the mount are carried over, and those found in the table are announced.
  void handleParent(const Kiro::Ptr<Kiro::Entity>& parent) override;
  bool mounted() const override { return table_.attached(); }
  void doCleanup() override;
  MountStatus mountStatus() const { return mountStatus_; }

  // The writer's word that the table is complete. A new writer starts without it.
  bool quiesced() const { return table_.flags().load(std::memory_order_acquire) != 0; }
  void quiescedIs(bool quiesced);

  // Announces what the writer has changed since the last time. While a reader is mounted the activity
  // loop does this every pollInterval(); look-ups never wait for it.
  void poll();
  static constexpr Kiro::Seconds pollInterval() { return 0.1; }

  // Is told what a writer found wrong with the table. If it returns, the write throws a Fendle::Exception.
  using CorruptionHandler = std::function<void(const Kiro::String& report)>;
  void corruptionHandlerIs(CorruptionHandler handler) { corruptionHandler_ = std::move(handler); }

 protected:
  using Record = std::array<U64, 4>;
  struct Row {
    U64 id;
    Record record;
  };

  Map(Kiro::Name name, const char* collection);

  std::optional<Record> find(U64 id) const;
  std::vector<Row> rows() const;

  // These two count and announce; remove() returns what it removed.
  void write(const Row& row);
  std::optional<Record> remove(U64 id);

  void countNotification() { ++notifications_; }

  virtual void handleRow(const Record& record) = 0;
  virtual void handleQuiesced(bool quiesced) = 0;
  virtual void handleMountStatus() = 0;

 private:
  struct Slot;

  std::span<Slot> slots() const;
  Slot* slotOf(U64 id) const;
  Slot* slotToWrite(U64 id);
  void store(const Row& row);
  void publish(Slot& slot, const Record& record, bool present);
  void forgetSlots();
  // Each traces or runs a hook. A caller that goes on after them holds the map, or is its clean-up, in which
  // it stays whole.
  void mountStatusIs(MountStatus status);
  void announceQuiesced(bool quiesced);

  const char* collection_;
  Mem::WordTable table_;
  mutable Kiro::Collection<U64, U32> slotNumbers_;
  mutable U32 slotsIndexed_ = 0;
  std::vector<U64> announcedVersions_;  // by slot
  bool announcedQuiesced_ = false;
  MountStatus mountStatus_ = MountStatus::unmounted_;
  CorruptionHandler corruptionHandler_;
  U64& writes_;
  U64& removals_;
  U64& notifications_;
  Kiro::Clock::NotifieeConst pollClock_{*this, Kiro::activityManager()->clock()};
};

}  // namespace KiroPlumo
