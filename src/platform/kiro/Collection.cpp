#include "platform/kiro/Collection.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>

namespace Kiro {
namespace {

constexpr U32 mostWithoutTable = 4;

// Look-ups meet few strangers in a table that is at most half full; a handful need no table.
bool fits(U32 entries, U64 buckets) { return entries <= mostWithoutTable || entries <= buckets / 2; }

// The largest power of two that a bucket count can hold and whose table's bytes a size_t counts: 2^31, or
// 2^29 on 32 bits, where a table of 2^30 buckets would have a byte count of 0.
constexpr U64 mostBuckets = std::min(U64(1) << 31, std::bit_floor(U64(SIZE_MAX / sizeof(void*))));
static_assert(mostBuckets * sizeof(void*) <= SIZE_MAX);

// A table, all null: a table is empty when its collection ends, so one kept from an earlier collection needs
// no clearing. The next collection of a batch's size takes its predecessor's.
template <class Node>
Node** newTable(U32 count) {
  const size_t bytes = count * sizeof(Node*);  // at most mostBuckets of them
  if (void* kept = Recycled::takeBlock(bytes)) return static_cast<Node**>(kept);
  return static_cast<Node**>(std::memset(::operator new(bytes), 0, bytes));
}

template <class Node>
void dropTable(Node** table, U32 count, bool empty) {
  if (!empty || !Recycled::keepBlock(table, count * sizeof(Node*))) ::operator delete(table);
}

}  // namespace

struct CollectionCore::KeyIndex : std::set<Node*, bool (*)(const Node*, const Node*)> {
  using set::set;
};

CollectionCore::~CollectionCore() {
  clear();
  // What is left are the nodes that walks stand on. Each becomes a list that ends at once.
  for (Node* node = head_.next; node != &head_;) {
    Node* orphan = std::exchange(node, node->next);
    orphan->previous = orphan->next = orphan;
    orphan->serial = 0;
  }
  // Every entry has left its bucket, even those that walks keep in the list.
  if (buckets_ != onlyBuckets_) dropTable(buckets_, bucketCount_, true);
  delete keyIndex_;
}

void CollectionCore::clear() {
  while (size_ != 0) {
    // Ending a value can change the collection, so each round starts afresh.
    Node* node = head_.next;
    while (node->removed()) node = node->next;
    erase(node, traits_->destroy);
  }
}

void CollectionCore::insertMakingRoom(Node* node, U32 hash) {
  if (!fits(size_ + 1, bucketCount_)) reserve(size_ + 1);

  Node* successor = &head_;
  if (traits_->less) {
    if (!keyIndex_) keyIndex_ = new KeyIndex(traits_->less);
    const auto after = std::next(keyIndex_->insert(node).first);
    if (after != keyIndex_->end()) successor = *after;
  }
  link(node, hash, successor);
}

void CollectionCore::eraseInOrder(Node* node) {
  keyIndex_->erase(node);
  unhook(node, traits_->destroy);
}

void CollectionCore::unlinkAndDestroy(Node* node, const Traits& traits) {
  node->previous->next = node->next;
  node->next->previous = node->previous;
  traits.destroy(node);
}

void CollectionCore::reserve(U32 entries) {
  if (fits(entries, bucketCount_)) return;
  // A small table takes long strides, because its room is cheap and moving its entries is not.
  constexpr U32 smallest = 32, small = 8192;
  U64 count = smallest;
  while (!fits(entries, count)) count *= count < small ? 4 : 2;
  if (count > mostBuckets) throw std::length_error("Collection::reserve");
  Node** former = std::exchange(buckets_, newTable<Node>(U32(count)));
  if (former != onlyBuckets_) dropTable(former, bucketCount_, size_ == 0);
  bucketCountIs(U32(count));
  for (Node* node = head_.next; node != &head_; node = node->next) {
    if (!node->removed()) node->nextInBucket = std::exchange(slot(node->hash), node);
  }
}

U32 CollectionCore::roomWith(U32 buckets) const {
  return traits_->less ? 0 : std::max(mostWithoutTable, buckets / 2);
}

void CollectionCore::bucketCountIs(U32 buckets) {
  bucketCount_ = buckets;
  shift_ = U32(std::countl_zero(buckets)) + 1;
  lowMask_ = (hashNeighbours - 1) & (buckets - 1);
  roomFor_ = roomWith(buckets);
}

CollectionCore::Walk::Walk(const Walk& other) : traits_(other.traits_), lastSerial_(other.lastSerial_) {
  moveTo(other.node_);
}

void CollectionCore::Walk::seekFrom(Node* candidate) {
  while (true) {
    while (candidate->serial != 0 && (candidate->removed() || candidate->serial > lastSerial_)) {
      candidate = candidate->next;
    }
    moveTo(candidate->serial != 0 ? candidate : nullptr);
    // Leaving a removed entry ends its value, which may have removed the new one too.
    if (!node_ || !node_->removed()) return;
    candidate = node_->next;
  }
}

}  // namespace Kiro
