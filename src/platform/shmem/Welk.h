// Welk tables: shared arrays of 64-bit counts, indexed by offset.
//
// Any number of processes may write one. An offset at or beyond the table's size reads 0, and a write
// to it is dropped, so a reader need not wait for the writer to size the table.
#pragma once

#include "platform/kiro/Enum.h"
#include "platform/shmem/SharedEntity.h"

namespace KiroWelk {

// A writer sizes and writes the table; a reader follows one that another process owns.
KIRO_ENUM(KiroWelkType, writer_ = 1, reader_);

class MountInfo : public KiroSharedMem::MountInfo {
 public:
  MountInfo(bool mustExist, KiroWelkType kind)
      : KiroSharedMem::MountInfo(mustExist, kind == writer_ ? Mem::Access::write : Mem::Access::read) {}
};

class CollectionControl : public Kiro::PtrInterface {
 public:
  U32 size() const { return U32(table_.words().size()); }
  // Keeps the counts. Only for a writer.
  void resize(U32 size) { table_.resize(size); }
  // Gives up this view, which is empty from then on. The table stays for the others.
  void cleanupAndDetach() { table_.detach(); }

 private:
  friend class Table;
  Mem::WordTable table_;
};

class Table : public KiroSharedMem::SharedEntity {
 public:
  void handleParent(const Kiro::Ptr<Kiro::Entity>& parent) override;
  bool mounted() const override { return control_->table_.attached(); }

  U64 count(U64 offset) const { return countIn(counts(), offset); }
  // For a reader of several counts, which then asks for the table's size once. Good until the
  // table's next resize() or counts().
  std::span<const Mem::Word> counts() const { return control_->table_.words(); }
  static U64 countIn(std::span<const Mem::Word> counts, U64 offset) {
    return offset < counts.size() ? counts[size_t(offset)].load() : 0;
  }
  void countIs(U64 offset, U64 count);
  // As countIs(offset, from.count(offset)) for each offset from `begin` up to `end`.
  void copyCounts(const Table& from, U64 begin, U64 end);

 protected:
  Table(Kiro::Name name, const char* collection) : SharedEntity(std::move(name)), collection_(collection) {}

  const Kiro::Ptr<CollectionControl>& control() const { return control_; }

 private:
  const char* collection_;
  Kiro::Ptr<CollectionControl> control_ = Kiro::make<CollectionControl>();
};

}  // namespace KiroWelk
