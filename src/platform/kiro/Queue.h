// An ordered queue. Members get rising U32 keys as they are appended, from 0 whenever it was empty.
//
//   for (const auto& [key, value] : queue) ...
//
// A walk survives changes under it: it gets copies of the members that are still there, up to the key
// that was last when it began. The queue itself must outlive the walk.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/kiro/Exception.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Types.h"

namespace Kiro {

template <class Value>
class Queue {
 public:
  struct Entry {
    // So that a member is made in its place, with no entry moved there and ended.
    Entry(U32 key, Value value) : key(key), value(std::move(value)) {}

    U32 key;
    Value value;
  };
  struct End {};

  class Iterator {
   public:
    Entry operator*() const { return {key_, queue_->get(key_)}; }
    Iterator& operator++() {
      const size_t at = queue_->lowerBound(U64(key_) + 1);
      ended_ = emptyings_ != queue_->emptyings_ || at == queue_->entries_.size();
      if (!ended_) key_ = queue_->entries_[at].key;
      return *this;
    }
    bool operator==(End) const { return ended_ || key_ > lastKey_; }
    explicit operator bool() const { return *this != End(); }
    // It stands for its key, so that an owner's xDel takes either.
    operator U32() const { return key_; }

   private:
    friend class Queue;
    explicit Iterator(const Queue& queue)
        : queue_(&queue), emptyings_(queue.emptyings_), ended_(queue.empty()) {
      if (ended_) return;
      key_ = queue.frontKey();
      lastKey_ = queue.entries_.back().key;
    }

    const Queue* queue_;
    U32 emptyings_;
    bool ended_;
    U32 key_ = 0;
    U32 lastKey_ = 0;
  };

  U32 size() const { return U32(entries_.size() - front_); }
  // By address, which needs no division by the size of an entry.
  bool empty() const { return entries_.begin() + front_ == entries_.end(); }
  Iterator begin() const { return Iterator(*this); }
  End end() const { return {}; }

  // By position from the front, not by key. The reference is good until the queue changes.
  const Value& operator[](U32 position) const { return entries_[front_ + position].value; }
  U32 frontKey() const { return entries_[front_].key; }

  bool has(U32 key) const { return holds(lowerBound(key), key); }
  Value get(U32 key) const {
    const size_t at = lowerBound(key);
    return holds(at, key) ? entries_[at].value : Value();
  }

  // As a vector does, it refuses room for more than it can hold.
  void reserve(U32 members) {
    const U64 total = U64(front_) + members;  // which a sum in U32 would wrap below what is asked
    if (total > entries_.max_size()) throw std::length_error("Queue::reserve");
    entries_.reserve(size_t(total));
  }

  // Returns the new member's key. No key follows the last that a U32 holds: after a member there it throws,
  // and leaves the queue as it was.
  KIRO_INLINE_ON_CLANG U32 push(Value value) {
    const U32 key = empty() ? 0 : entries_.back().key + 1;
    if (key == 0 && !empty()) [[unlikely]]
      throwRangeException("no key follows 4294967295 in a queue");
    entries_.emplace_back(key, std::move(value));
    return key;
  }

  // As Collection::takeEach(), but through a walk, which finds each next key as it goes: a member that `each`
  // adds after the one that it is given, up to the last key at the start, is taken and given too.
  template <class Each>
  void takeEach(Each each) {
    for (auto at = begin(); at != end(); ++at) {
      const U32 key = at;
      Value value{};
      if (take(key, value)) each(key, value);
    }
  }

  // As Collection::exchange(), but an equal value is stored too: its equality may leave something out.
  bool exchange(U32 key, Value& value) {
    const size_t at = lowerBound(key);
    const bool added = !holds(at, key);
    if (added) entries_.insert(entries_.begin() + at, {key, Value()});
    std::swap(entries_[at].value, value);
    return added || !(entries_[at].value == value);
  }

  // As Collection::take(). Taking from the front is constant time.
  bool take(U32 key, Value& value) {
    const size_t at = lowerBound(key);
    if (!holds(at, key)) return false;
    value = std::exchange(entries_[at].value, Value());
    if (at != front_) {
      entries_.erase(entries_.begin() + at);
    } else if (++front_ >= size()) {
      entries_.erase(entries_.begin(), entries_.begin() + std::exchange(front_, 0));
    }
    if (empty()) ++emptyings_;
    return true;
  }

 private:
  bool holds(size_t at, U32 key) const { return at != entries_.size() && entries_[at].key == key; }

  // The position of the first member whose key is at least `key`.
  size_t lowerBound(U64 key) const {
    if (empty() || key <= frontKey()) return front_;
    const U64 withoutGaps = front_ + (key - frontKey());
    if (withoutGaps < entries_.size() && entries_[withoutGaps].key == key) return size_t(withoutGaps);
    size_t low = front_;
    for (size_t high = entries_.size(); low < high;) {
      const size_t middle = low + (high - low) / 2;
      entries_[middle].key < key ? low = middle + 1 : high = middle;
    }
    return low;
  }

  std::vector<Entry> entries_;  // ascending by key from front_ on
  U32 front_ = 0;
  U32 emptyings_ = 0;
};

}  // namespace Kiro
