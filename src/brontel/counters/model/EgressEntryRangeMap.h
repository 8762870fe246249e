// Lays the kinds of egress counter out, one after the other, in a revision's egress counter memory.
//
//   const auto map = CrpsCounters::EgressEntryRangeMap::rangeMapFactory(majorJericho_);
//   map->base(CrpsCounters::egressEcn);   // 4096
//
// It is complete once constructed. A kind that the revision does not lay out has the default range and
// base 0; one that it lays out may still have no entries.
#pragma once

#include <array>

#include "brontel/counters/model/CrpsCounters.h"
#include "platform/kiro/Assert.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

class CrpsCounters::EgressEntryRange : public Kiro::Value<EgressEntryRange> {
 public:
  KIRO_VALUE(EgressEntryRange, (EgressEntryType, entryType), (U32, numEntries));
  KIRO_CONSTANTS((EgressEntryType, minId, egressCountQueue),
                 (EgressEntryType, maxId, egressCountQueueReservedPorts), (U32, numRanges, maxId() + 1));

  U32 maxEntry() const { return numEntries_ - 1; }
  void validate() const;

 private:
  void parseFields(Kiro::TextIterator& at, Kiro::TextIterator end);
};

class CrpsCounters::EgressEntryRangeMap : public Kiro::PtrInterface {
 public:
  // A value for each entry type, where the default value stands for none. A walk visits the others.
  template <class T>
  class Slots {
   public:
    struct Entry {
      EgressEntryType key;
      T value;
    };

    class Iterator {
     public:
      Iterator(const Slots& slots, U32 from) : slots_(&slots), at_(from) { skipAbsent(); }

      Entry operator*() const { return {EgressEntryType(at_), slots_->get(EgressEntryType(at_))}; }
      Iterator& operator++() { return ++at_, skipAbsent(), *this; }
      bool operator==(const Iterator&) const = default;

     private:
      void skipAbsent() {
        while (at_ < capacity && !slots_->has(EgressEntryType(at_))) ++at_;
      }

      const Slots* slots_;
      U32 at_;
    };

    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, capacity}; }

    T get(EgressEntryType type) const {
      KIRO_ASSERT_AS(type < capacity, "offsetIsValid( off )");
      return values_[type];
    }
    bool has(EgressEntryType type) const { return get(type) != T(); }
    U32 size() const {
      U32 present = 0;
      for (const T& value : values_) present += value != T();
      return present;
    }

    // Rises with every real change.
    U32 version() const { return version_; }

    // Returns what the slot held.
    T exchange(EgressEntryType type, T value) {
      version_ += get(type) != value;
      return std::exchange(values_[type], value);
    }
    void clear() {
      for (const Entry entry : *this) exchange(entry.key, T());
    }

   private:
    static constexpr U32 capacity = EgressEntryRange::numRanges();

    std::array<T, capacity> values_{};
    U32 version_ = 0;
  };

  explicit EgressEntryRangeMap(FapRevMajor fapRevMajor) : fapRevMajor_(fapRevMajor) { handleInitialized(); }

  KIRO_READ_ONLY(FapRevMajor, fapRevMajor);

  EgressEntryRange range(EgressEntryType type) const { return range_.get(type); }
  bool rangeHas(EgressEntryType type) const { return range_.has(type); }
  U32 ranges() const { return range_.size(); }
  const Slots<EgressEntryRange>& rangeEntries() const { return range_; }
  void rangeIs(EgressEntryType type, EgressEntryRange value) { range_.exchange(type, value); }
  EgressEntryRange rangeDel(EgressEntryType type) { return range_.exchange(type, {}); }
  EgressEntryRange rangeDel(const Slots<EgressEntryRange>::Iterator& at) { return rangeDel((*at).key); }
  void rangeDelAll() { range_.clear(); }

  U32 base(EgressEntryType type) const { return base_.get(type); }
  bool baseHas(EgressEntryType type) const { return base_.has(type); }
  U32 bases() const { return base_.size(); }
  const Slots<U32>& baseEntries() const { return base_; }
  void baseIs(EgressEntryType type, U32 value) { base_.exchange(type, value); }
  U32 baseDel(EgressEntryType type) { return base_.exchange(type, 0); }
  U32 baseDel(const Slots<U32>::Iterator& at) { return baseDel((*at).key); }
  void baseDelAll() { base_.clear(); }

  KIRO_READ_ONLY(U32, numEntries);

  // The one map of that revision, made on first use.
  static Kiro::Ptr<const EgressEntryRangeMap> rangeMapFactory(FapRevMajor fapRevMajor);
  void handleInitialized();

  KIRO_ATTRIBUTE(bool, initialized);

 private:
  void checkLayout(const CrpsCounters& traits, U32 rangeCount) const;

  Slots<EgressEntryRange> range_;
  Slots<U32> base_;
};

}  // namespace Hardware::Zodo
