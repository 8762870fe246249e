// What every entry index is: an offset into its feature's range of counter entries.
//
//   class PdpCrpsIndex : public RevisionIndex<PdpCrpsIndex> {
//    public:
//     using RevisionIndex::RevisionIndex;
//     IndexLimit limit() const;   // and base(), unless the range starts at 0
//   };
//
// An offset beyond the limit throws a RangeException, from a constructor and the parser too. A setter
// stores it before it throws, and one that changes nothing checks nothing. The limit of an empty range
// wraps, and so admits every offset.
#pragma once

#include "brontel/counters/model/BitRange.h"
#include "platform/chip/FapRevision.h"

namespace Hardware::Zodo {

struct IndexLimit {
  U32 maxOffset;
  const char* text;  // what a refusal calls it; fixed, however odd, since callers match the message

  void require(U32 offset, const std::type_info& index) const;
};

// An address below the base stops the process.
U32 offsetOfEntryAddr(U32 entryAddr, U32 base);

template <class Self>
class EntryIndex : public Kiro::Value<Self> {
 public:
  U32 offset() const { return offset_; }
  void offsetIs(U32 value) & {
    if (value == offset_) return;
    offset_ = value;
    validate();
  }

  U32 base() const { return 0; }
  U32 entryAddr() const { return self().base() + offset_; }
  void entryAddrIs(U32 value) & { offsetIs(offsetOfEntryAddr(value, self().base())); }

  void validate() const {
    if constexpr (requires { self().limit(); }) self().limit().require(offset_, typeid(Self));
  }

  static void reflectAttributes(auto& type) {
    type.attribute("offset", &Self::offset, &Self::offsetIs);
    type.operation("base", &Self::base);
    type.attribute("entryAddr", &Self::entryAddr, &Self::entryAddrIs);
  }

 protected:
  U32 offset_ = 0;

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

// An index whose range is the same on every revision.
template <class Self>
class PlainIndex : public EntryIndex<Self> {
 public:
  KIRO_FIELDS(PlainIndex, offset);
  PlainIndex() { this->validate(); }
};

// An index whose range or layout depends on the revision.
template <class Self>
class RevisionIndex : public EntryIndex<Self> {
 public:
  KIRO_FIELDS(RevisionIndex, fapRevMajor, offset);
  explicit RevisionIndex(FapRevMajor fapRevMajor) : fapRevMajor_(fapRevMajor) { this->validate(); }

  FapRevMajor fapRevMajor() const { return fapRevMajor_; }

  static void reflectAttributes(auto& type) {
    type.template constructor<FapRevMajor>();
    type.operation("fapRevMajor", &Self::fapRevMajor);
    EntryIndex<Self>::reflectAttributes(type);
  }

 protected:
  bool isOn(FapRevMajor first, FapRevMajor last) const {
    return first <= fapRevMajor_ && fapRevMajor_ <= last;
  }

  FapRevMajor fapRevMajor_ = majorUnknown_;
};

// An index that says itself, in numEntries(), how large its range is.
template <class Self>
class SizedIndex : public RevisionIndex<Self> {
 public:
  using RevisionIndex<Self>::RevisionIndex;

  static U32 maxEntry(FapRevMajor fapRevMajor) { return Self::numEntries(fapRevMajor) - 1; }
  IndexLimit limit() const { return {maxEntry(this->fapRevMajor_), Self::limitText}; }
};

// An entry of any feature on any revision. It has no limit.
class CrpsIndex : public EntryIndex<CrpsIndex> {
 public:
  KIRO_FIELDS(CrpsIndex, base, offset);
  CrpsIndex(U32 base, U32 offset) : base_(base) { offset_ = offset; }

  U32 base() const { return base_; }

 private:
  U32 base_ = 0;
};

}  // namespace Hardware::Zodo
