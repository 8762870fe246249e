// A keyed collection with hash look-up, walked in the order of insertion or of the keys.
//
//   for (const auto& [key, value] : collection) ...
//
// A walk survives anything done under it, even the end of the collection. It visits the entries that
// were there when it began and still are, and the entry that it stands on stays readable.
#pragma once

#include <utility>

#include "platform/kiro/Hash.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Recycled.h"

namespace Kiro {

enum class Order { insertion, key };

// The hash that every Collection files a key under.
template <class Key>
U32 collectionHash(const Key& key) {
  if constexpr (requires { Key::usesNeighbourHash; }) return hashOf(key);
  return hashOf(key) / hashNeighbours * hashNeighbours;
}

// A key with that hash, for a path that looks one key up in several collections: the hash is worked out
// once, or taken from the entry that a walk stands on.
template <class Key>
struct Hashed {
  explicit Hashed(Key key) : key(std::move(key)), hash(collectionHash(this->key)) {}

  // Constant, so that the two cannot part.
  const Key key;
  const U32 hash;

 private:
  template <class, class, Order>
  friend class Collection;
  Hashed(const Key& key, U32 hash) : key(key), hash(hash) {}
};

// The table and the list that every Collection shares, whatever it holds.
class CollectionCore {
 public:
  CollectionCore(const CollectionCore&) = delete;
  CollectionCore& operator=(const CollectionCore&) = delete;

  U32 size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Counts the insertions and removals, so that an answer about which keys it holds can be remembered
  // with the count that it was given at: while the count is the same, so is the answer.
  U64 keyChanges() const { return lastSerial_; }

  // Removes every entry. An owner's DelAll is the one that notifies.
  void clear();
  // Makes room for that many entries, so that adding them moves none.
  void reserve(U32 entries);

 protected:
  struct Node : Recycled {
    // An entry's node, whose place the insertion gives it.
    Node() {}  // NOLINT: left for link() to fill in
    // The list's head, before its first entry and after its last.
    struct Head {};
    explicit Node(Head) : previous(this), next(this), nextInBucket(nullptr), serial(0), hash(0) {}

    Node* previous;
    Node* next;
    Node* nextInBucket;
    U64 serial;  // of its insertion; 0 in the list's head and in a node that outlived its list
    U32 hash;
    // Twice the walks that stand on it, plus one once it is removed: a removed node stays in the list until
    // they have left. One word that a walk steps by two, with no masking.
    U32 walkState = 0;

    static constexpr U32 oneWalk = 2;
    static constexpr U32 removedMark = 1;
    bool removed() const { return walkState & removedMark; }
    bool walkedOn() const { return walkState >= oneWalk; }
  };

  struct Traits {
    void (*destroy)(Node*);
    bool (*less)(const Node*, const Node*);  // null for the order of insertion
  };

  // A position that keeps its node in being. Its steps, and the iterator's over them, are always inline:
  // Clang 14 would otherwise leave each a call into the runtime's library, for every entry walked.
  class Walk {
   public:
    KIRO_INLINE Walk(const CollectionCore& collection, Node* start)
        : traits_(collection.traits_), lastSerial_(collection.lastSerial_) {
      if (start) seek(start);
    }
    Walk(const Walk& other);
    Walk& operator=(const Walk&) = delete;
    ~Walk() { moveTo(nullptr); }

    Node* node() const { return node_; }
    KIRO_INLINE void advance() { seek(node_->next); }

   private:
    // Inline for the common steps: off the end, and onto an entry that was there when the walk began and
    // is still.
    KIRO_INLINE void seek(Node* candidate) {
      if (candidate->serial == 0) {
        moveTo(nullptr);
        return;
      }
      if (!candidate->removed() && candidate->serial <= lastSerial_) [[likely]] {
        moveTo(candidate);
        if (!node_->removed()) return;
        candidate = node_->next;
      }
      seekFrom(candidate);
    }
    void seekFrom(Node* candidate);
    KIRO_INLINE void moveTo(Node* node) {
      if (node) node->walkState += Node::oneWalk;
      Node* left = std::exchange(node_, node);
      if (left && (left->walkState -= Node::oneWalk) == Node::removedMark) [[unlikely]]
        unlinkAndDestroy(left, *traits_);
    }

    const Traits* traits_;
    U64 lastSerial_;
    Node* node_ = nullptr;
  };

  explicit CollectionCore(const Traits& traits) : traits_(&traits) { roomFor_ = roomWith(bucketCount_); }
  ~CollectionCore();

  Node* firstNode() const { return head_.next; }
  U64 lastSerial() const { return lastSerial_; }
  Node* bucket(U32 hash) const { return buckets_[bucketIndex(hash)]; }
  // The link that the hash's bucket starts from. A look-up that walks the bucket from there has, where it
  // stops, the link that points to the node found, or the null that ends the bucket.
  Node** bucketLink(U32 hash) const { return &buckets_[bucketIndex(hash)]; }
  void insert(Node* node, U32 hash);
  // As insert(), into the bucket whose first link a look-up has just been given, with nothing changed since.
  void insertAt(Node* node, U32 hash, Node** bucket);
  // `destroy` ends the node at once unless a walk stands on it: the last to leave it ends it then.
  void erase(Node* node, void (*destroy)(Node*));
  // As erase(), of the node that a look-up has just found through `link`, with nothing changed since.
  void eraseAt(Node** link, void (*destroy)(Node*));

 private:
  struct KeyIndex;

  // Puts the node before `successor` in the list, and into its bucket, whose first link is given or found.
  void link(Node* node, U32 hash, Node* successor);
  void link(Node* node, U32 hash, Node* successor, Node** bucket);
  void insertMakingRoom(Node* node, U32 hash);
  void eraseInOrder(Node* node);
  // Takes the node out of its bucket, and out of the list unless a walk stands on it; the second, through
  // the link in its bucket that points to it.
  void unhook(Node* node, void (*destroy)(Node*));
  void unhook(Node** link, void (*destroy)(Node*));

  static void unlinkAndDestroy(Node* node, const Traits& traits);
  // The high bits choose a run of buckets, and the lowest the place in it; see neighbourHash(). With a
  // table of 2^k buckets that is the top k bits, with the lowest bits of the hash mixed into the lowest.
  U32 bucketIndex(U32 hash) const { return hash >> shift_ ^ (hash & lowMask_); }
  Node*& slot(U32 hash) { return buckets_[bucketIndex(hash)]; }
  // The most entries that a table of that many buckets takes in the order of insertion. None, in the order
  // of the keys: every insertion there takes the path that places it.
  U32 roomWith(U32 buckets) const;
  void bucketCountIs(U32 buckets);

  // A small collection allocates no table. Its one bucket is two, chosen by the top bit of the hash, so that
  // the index needs no shift by 32.
  Node* onlyBuckets_[2] = {};
  Node** buckets_ = onlyBuckets_;
  U32 bucketCount_ = 1;
  U32 shift_ = 31;
  U32 lowMask_ = 0;
  U32 roomFor_ = 0;  // insertions that need no new table, while the size is below it
  U32 size_ = 0;
  // Raised by each insertion, which takes it as the node's serial, and by each removal.
  U64 lastSerial_ = 0;
  const Traits* traits_;
  KeyIndex* keyIndex_ = nullptr;
  Node head_{Node::Head{}};
};

// The paths of nearly every insertion and removal, in the order of insertion and into a table with room, are
// inline where a collection is changed: each is a few loads and stores once the collection is known.
KIRO_INLINE inline void CollectionCore::link(Node* node, U32 hash, Node* successor, Node** bucket) {
  node->next = successor;
  node->previous = std::exchange(successor->previous, node);
  node->previous->next = node;
  node->serial = ++lastSerial_;
  node->hash = hash;
  node->nextInBucket = std::exchange(*bucket, node);
  ++size_;
}

KIRO_INLINE inline void CollectionCore::link(Node* node, U32 hash, Node* successor) {
  link(node, hash, successor, &slot(hash));
}

KIRO_INLINE inline void CollectionCore::insert(Node* node, U32 hash) {
  if (size_ >= roomFor_) [[unlikely]]
    return insertMakingRoom(node, hash);
  link(node, hash, &head_);
}

KIRO_INLINE inline void CollectionCore::insertAt(Node* node, U32 hash, Node** bucket) {
  if (size_ >= roomFor_) [[unlikely]]
    return insertMakingRoom(node, hash);
  link(node, hash, &head_, bucket);
}

KIRO_INLINE inline void CollectionCore::unhook(Node* node, void (*destroy)(Node*)) {
  Node** link = &slot(node->hash);
  while (*link != node) link = &(*link)->nextInBucket;
  unhook(link, destroy);
}

KIRO_INLINE inline void CollectionCore::unhook(Node** link, void (*destroy)(Node*)) {
  Node* const node = *link;
  *link = node->nextInBucket;
  --size_;
  ++lastSerial_;
  if (node->walkedOn()) {
    node->walkState |= Node::removedMark;
    return;
  }
  node->previous->next = node->next;
  node->next->previous = node->previous;
  destroy(node);
}

// A collection gives the function of its own type, which is then called directly.
KIRO_INLINE inline void CollectionCore::erase(Node* node, void (*destroy)(Node*)) {
  if (keyIndex_) [[unlikely]]
    return eraseInOrder(node);
  unhook(node, destroy);
}

KIRO_INLINE inline void CollectionCore::eraseAt(Node** link, void (*destroy)(Node*)) {
  if (keyIndex_) [[unlikely]]
    return eraseInOrder(*link);
  unhook(link, destroy);
}

template <class Key, class Value, Order order = Order::insertion>
class Collection : public CollectionCore {
 public:
  struct Entry {
    Key key;
    Value value;
  };
  struct End {};

  class Iterator {
   public:
    const Entry& operator*() const { return entryOf(walk_.node()); }
    const Entry* operator->() const { return &**this; }
    KIRO_INLINE Iterator& operator++() {
      walk_.advance();
      return *this;
    }
    explicit operator bool() const { return walk_.node() != nullptr; }
    bool operator==(End) const { return !walk_.node(); }
    // The key of the entry, with its hash.
    Hashed<Key> hashed() const { return {(**this).key, walk_.node()->hash}; }

   private:
    friend class Collection;
    KIRO_INLINE Iterator(const Collection& collection, Node* start) : walk_(collection, start) {}

    Walk walk_;
  };

  Collection() : CollectionCore(traits) {}

  KIRO_INLINE Iterator begin() const { return {*this, firstNode()}; }
  End end() const { return {}; }
  // A walk that starts at the key's entry; already at its end if there is none.
  Iterator from(const Key& key) const { return {*this, lookUp(key, keyHash(key))}; }

  KIRO_INLINE_ON_CLANG bool has(const Key& key) const { return find(key) != nullptr; }
  KIRO_INLINE_ON_CLANG bool has(const Hashed<Key>& key) const { return find(key) != nullptr; }

  // Whether some key passes the test. Cheaper than a walk, but the test must not change the collection.
  template <class Test>
  bool anyKey(Test test) const {
    for (const Node* node = firstNode(); node->serial != 0; node = node->next) {
      if (!node->removed() && test(entryOf(node).key)) return true;
    }
    return false;
  }

  // Null if absent. The pointer is good until the entry is removed.
  KIRO_INLINE_ON_CLANG const Value* find(const Key& key) const { return valueAt(lookUp(key, keyHash(key))); }
  KIRO_INLINE_ON_CLANG const Value* find(const Hashed<Key>& key) const {
    return valueAt(lookUp(key.key, key.hash));
  }
  KIRO_INLINE_ON_CLANG Value* find(const Key& key) {
    return const_cast<Value*>(std::as_const(*this).find(key));
  }
  KIRO_INLINE_ON_CLANG Value* find(const Hashed<Key>& key) {
    return const_cast<Value*>(std::as_const(*this).find(key));
  }

  // A look-up that remembers its miss, so that add() inserts with no second look-up unless the
  // collection's keys have changed since.
  struct Miss {
    U32 hash = 0;
    U64 serial = 0;
  };
  KIRO_INLINE const Value* find(const Key& key, Miss& miss) const {
    miss = {keyHash(key), lastSerial()};
    Node* node = lookUp(key, miss.hash);
    return node ? &entryOf(node).value : nullptr;
  }
  // Stores the value of a key that find() missed, and is true. The code that made the value may have given
  // the key one meanwhile: then that one stays, as a key has one value, and is given back in `value`.
  KIRO_INLINE bool add(const Key& key, Value& value, const Miss& miss) {
    if (miss.serial != lastSerial()) [[unlikely]] {
      if (const Node* node = lookUp(key, miss.hash)) {
        value = entryOf(node).value;
        return false;
      }
    }
    insert(new Holder{{}, {key, value}}, miss.hash);
    return true;
  }

  // The default value if absent. Always inline, as every getter of a keyed attribute is this.
  KIRO_INLINE Value get(const Key& key) const {
    const Value* value = find(key);
    return value ? *value : Value();
  }

  // The key's value, inserted as the default one if absent.
  KIRO_INLINE_ON_CLANG Value& operator[](const Key& key) { return valueOrNew(key, keyHash(key)); }
  KIRO_INLINE_ON_CLANG Value& operator[](const Hashed<Key>& key) { return valueOrNew(key.key, key.hash); }

  // Stores `value`, leaving in it what it replaced. False if the entry already had that value.
  KIRO_INLINE_ON_CLANG bool exchange(const Key& key, Value& value) {
    return exchangeAt(key, keyHash(key), value);
  }
  KIRO_INLINE_ON_CLANG bool exchange(const Hashed<Key>& key, Value& value) {
    return exchangeAt(key.key, key.hash, value);
  }
  KIRO_INLINE_ON_CLANG bool set(const Key& key, Value value) { return exchange(key, value); }
  KIRO_INLINE_ON_CLANG bool set(const Hashed<Key>& key, Value value) { return exchange(key, value); }

  // Removes the entry, handing its value over. False if there is none.
  KIRO_INLINE_ON_CLANG bool take(const Key& key, Value& value) {
    return takeAt(linkTo(key, keyHash(key)), value);
  }
  KIRO_INLINE_ON_CLANG bool take(const Hashed<Key>& key, Value& value) {
    return takeAt(linkTo(key.key, key.hash), value);
  }
  // The same for the entry that a walk stands on, with no look-up.
  KIRO_INLINE_ON_CLANG bool take(const Iterator& at, Value& value) {
    Node* node = at.walk_.node();
    if (!node || node->removed()) return false;
    value = Value(entryOf(node).value);
    erase(node, &destroy);
    return true;
  }
  // Takes out every entry that it holds now, first to last, and gives `each` the key and the value of each
  // once it is out. What `each` adds stays, and what it removes is not given. In the order of insertion that
  // needs no walk: the entries that were there come before any that `each` adds.
  template <class Each>
  void takeEach(Each each) {
    if constexpr (order == Order::insertion) {
      const U64 last = lastSerial();
      for (Node* node = firstLive(); node && node->serial <= last; node = firstLive()) {
        const Key key = entryOf(node).key;
        Value value{};
        takeNode(node, value);
        each(key, value);
      }
    } else {
      for (auto at = begin(); at; ++at) {
        const Key key = at->key;
        Value value{};
        if (take(at, value)) each(key, value);
      }
    }
  }

  KIRO_INLINE_ON_CLANG bool remove(const Key& key) {
    Node** link = linkTo(key, keyHash(key));
    if (!*link) return false;
    eraseAt(link, &destroy);
    return true;
  }

 private:
  struct Holder : Node {
    Entry entry;
  };

  static Entry& entryOf(const Node* node) { return static_cast<Holder*>(const_cast<Node*>(node))->entry; }

  static U32 keyHash(const Key& key) { return collectionHash(key); }

  KIRO_INLINE Node* lookUp(const Key& key, U32 hash) const {
    Node* node = bucket(hash);
    while (node && !(node->hash == hash && entryOf(node).key == key)) node = node->nextInBucket;
    return node;
  }
  // The link that points to the key's node, or the null that ends its bucket; the bucket's first link too.
  KIRO_INLINE Node** linkTo(const Key& key, U32 hash, Node*** bucket = nullptr) const {
    Node** link = bucketLink(hash);
    if (bucket) *bucket = link;
    while (*link && !((*link)->hash == hash && entryOf(*link).key == key)) link = &(*link)->nextInBucket;
    return link;
  }
  static const Value* valueAt(const Node* node) { return node ? &entryOf(node).value : nullptr; }
  // Null if it holds none.
  Node* firstLive() const {
    Node* node = firstNode();
    while (node->serial != 0 && node->removed()) node = node->next;
    return node->serial != 0 ? node : nullptr;
  }

  KIRO_INLINE Value& valueOrNew(const Key& key, U32 hash) {
    Node** bucket;
    Node* node = *linkTo(key, hash, &bucket);
    if (!node) insertAt(node = new Holder{{}, {key, Value()}}, hash, bucket);
    return entryOf(node).value;
  }
  KIRO_INLINE bool exchangeAt(const Key& key, U32 hash, Value& value) {
    const U32 before = size();
    Value& stored = valueOrNew(key, hash);
    if (size() == before && stored == value) return false;
    std::swap(stored, value);
    return true;
  }
  KIRO_INLINE bool takeNode(Node* node, Value& value) {
    if (!node) return false;
    Value& stored = entryOf(node).value;
    value = node->walkedOn() ? Value(stored) : std::move(stored);
    erase(node, &destroy);
    return true;
  }
  // The same for the node that `link` points to, if any. What `value` held goes only once the entry is
  // out, as its end may reach code that changes the collection.
  KIRO_INLINE bool takeAt(Node** link, Value& value) {
    Node* const node = *link;
    if (!node) return false;
    Value& stored = entryOf(node).value;
    Value taken = node->walkedOn() ? Value(stored) : std::move(stored);
    eraseAt(link, &destroy);
    value = std::move(taken);
    return true;
  }

  static void destroy(Node* node) { delete static_cast<Holder*>(node); }
  static constexpr auto lessFunction() -> bool (*)(const Node*, const Node*) {
    if constexpr (order == Order::key) {
      return [](const Node* left, const Node* right) { return entryOf(left).key < entryOf(right).key; };
    } else {
      return nullptr;
    }
  }
  static const Traits traits;
};

template <class Key, class Value, Order order>
constinit const CollectionCore::Traits Collection<Key, Value, order>::traits{&destroy, lessFunction()};

template <class Key, class Value>
using SortedCollection = Collection<Key, Value, Order::key>;

}  // namespace Kiro
