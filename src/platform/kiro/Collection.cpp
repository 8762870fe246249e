#include "platform/kiro/Collection.h"

#include <set>
#include <stdexcept>

namespace Kiro {
namespace {

// Look-ups meet few strangers in a table that is at most half full; a handful need no table. In the width
// of the count asked about: an insertion's test needs no 64-bit arithmetic on 32 bits.
template <class Count>
bool fits(U32 entries, Count buckets) {
  constexpr U32 mostWithoutTable = 4;
  return entries <= mostWithoutTable || entries <= buckets / 2;
}

// The largest power of two that a bucket count can hold.
constexpr U64 mostBuckets = U64(1) << 31;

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
  if (buckets_ != &onlyBucket_) delete[] buckets_;
  delete keyIndex_;
}

void CollectionCore::clear() {
  while (size_ != 0) {
    // Ending a value can change the collection, so each round starts afresh.
    Node* node = head_.next;
    while (node->removed()) node = node->next;
    erase(node);
  }
}

KIRO_INLINE void CollectionCore::link(Node* node, U32 hash, Node* successor) {
  node->next = successor;
  node->previous = std::exchange(successor->previous, node);
  node->previous->next = node;
  node->serial = ++lastSerial_;
  node->hash = hash;
  node->nextInBucket = std::exchange(slot(hash), node);
  ++size_;
}

// The path of nearly every insertion, into a table with room and in the order of insertion, makes no call:
// so it saves no registers for one.
void CollectionCore::insert(Node* node, U32 hash) {
  if (!fits(size_ + 1, bucketCount_) || traits_->less) [[unlikely]]
    return insertMakingRoom(node, hash);
  link(node, hash, &head_);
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

// As insert(): a collection in the order of insertion takes its nodes out with no call but the last.
void CollectionCore::erase(Node* node) {
  if (keyIndex_) [[unlikely]]
    return eraseInOrder(node);
  unhook(node);
}

void CollectionCore::eraseInOrder(Node* node) {
  keyIndex_->erase(node);
  unhook(node);
}

KIRO_INLINE void CollectionCore::unhook(Node* node) {
  Node** link = &slot(node->hash);
  while (*link != node) link = &(*link)->nextInBucket;
  *link = node->nextInBucket;
  --size_;
  ++lastSerial_;
  if (!node->walkedOn()) return unlinkAndDestroy(node, *traits_);
  node->walkState |= Node::removedMark;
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
  Node** former = std::exchange(buckets_, new Node*[count]());
  if (former != &onlyBucket_) delete[] former;
  bucketCount_ = U32(count);
  for (Node* node = head_.next; node != &head_; node = node->next) {
    if (!node->removed()) node->nextInBucket = std::exchange(slot(node->hash), node);
  }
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
