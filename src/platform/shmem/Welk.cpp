/*
 * Mounts a table of counts and writes to it within its bounds. Each write first passes its range
 * of offsets through toWrite(), which cuts it to what the table has, so offsets beyond the end
 * drop out rather than fail.
 */
#include "platform/shmem/Welk.h"

#include <algorithm>

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace KiroWelk {
namespace {

// What the table has of a range of offsets.
std::span<Mem::Word> within(const Mem::WordTable& table, U64 begin, U64 end) {
  const std::span<Mem::Word> counts = table.words();
  // With 100 counts, 98 to 105 becomes 98 to 100, while 120 to 130 becomes 120 to 100, which
  // counts as empty.
  end = std::min<U64>(end, counts.size());
  return begin < end ? counts.subspan(size_t(begin), size_t(end - begin)) : std::span<Mem::Word>();
}

std::span<Mem::Word> toWrite(const Mem::WordTable& table, U64 begin, U64 end) {
  const std::span<Mem::Word> counts = within(table, begin, end);
  // A range wholly beyond the table passes even for a reader, since nothing will be written.
  KIRO_ASSERT_AS(counts.empty() || table.writable(), "writable()");
  return counts;
}

}  // namespace

void Table::handleParent(const Kiro::Ptr<Kiro::Entity>&) {
  mount(control_->table_, collection_, Mem::WordTable::Writers::any);
}

void Table::countIs(U64 offset, U64 count) {
  // The span holds one word or none; for the largest offset the sum wraps to 0, which gives none.
  for (Mem::Word& word : toWrite(control_->table_, offset, offset + 1)) word.store(count);
}

void Table::copyCounts(const Table& from, U64 begin, U64 end) {
  // Storing words back onto themselves could undo what another process writes between the load and
  // the store.
  if (&from == this) return;
  const std::span<Mem::Word> targets = toWrite(control_->table_, begin, end);
  // Bounded by the targets already cut, so there are never more sources than targets.
  const std::span<const Mem::Word> sources = within(from.control_->table_, begin, begin + targets.size());
  Mem::copyWords(targets.data(), sources.data(), sources.size());
  // What the source lacks counts as 0: copying 10 to 20 from a table of 15 counts clears 15 to 19.
  for (Mem::Word& word : targets.subspan(sources.size())) word.store(0);
}

KIRO_TYPE(KiroWelkType) {}
KIRO_TYPE(CollectionControl) { KIRO_REFLECT(size, resize, cleanupAndDetach); }

}  // namespace KiroWelk
