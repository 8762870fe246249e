// An entity that publishes one keyed collection to other processes.
//
//   class Dir : public KiroPlumo::Table<Entry> {
//    public:
//     KIRO_PLUMO_COLLECTION(Dir, counter);
//   };
//
// An Entry is a value type of at most four numbers, its key() of at most two among them. Each number is
// shared as one word, so the layout does not depend on the process's word size. PlumoMap.h has the
// guarantees, and SharedEntity.h says how a table is mounted.
#pragma once

#include "platform/kiro/Assert.h"
#include "platform/shmem/PlumoMap.h"

namespace KiroPlumo {

template <class EntryType>
class Table : public Map {
 public:
  using Entry = EntryType;
  using Key = decltype(Entry().key());
  using Entries = Kiro::Collection<Key, Entry>;

 protected:
  using Map::Map;

  bool has(const Key& key) const { return find(idOf(key)).has_value(); }
  Entry get(const Key& key) const { return entryOf(find(idOf(key))); }
  void put(const Entry& entry) { write({idOf(entry.key()), recordOf(entry)}); }
  Entry take(const Key& key) { return entryOf(remove(idOf(key))); }

  Entry* draft(const Key& key) { return &(drafts_[key] = has(key) ? get(key) : Entry(key)); }

  const Entries& entries() const {
    for (const auto& entry : entries_) {
      if (!has(entry.key)) entries_.remove(entry.key);
    }
    for (const Row& row : rows()) {
      const Entry entry = entryOf(row.record);
      entries_.set(entry.key(), entry);
    }
    return entries_;
  }

  static Entry entryOf(const std::optional<Record>& record) {
    Entry entry;
    size_t word = 0;
    if (record) eachNumber(entry, [&]<class Number>(Number& number) { number = Number(record->at(word++)); });
    return entry;
  }

 private:
  template <class Value, class Visit>
  static void eachNumber(Value& value, const Visit& visit) {
    if constexpr (std::is_scalar_v<Value>) {
      visit(value);
    } else {
      Value::eachField([&](const char*, auto field) { return eachNumber(value.*field, visit), true; });
    }
  }

  static Record recordOf(const Entry& entry) {
    Record record{};
    size_t word = 0;
    eachNumber(entry, [&](auto number) { record.at(word++) = U64(number); });
    return record;
  }

  static U64 idOf(const Key& key) {
    U64 id = 0;
    eachNumber(key, [&](auto number) {
      static_assert(sizeof number <= sizeof(U32));
      id = id << 32 | U32(number);
    });
    return id;
  }

  Entries drafts_;
  mutable Entries entries_;
};

}  // namespace KiroPlumo

// The table's constructor and its collection, with the accessors of any other and with these:
//   nameIs(entry)       notifies even if the entry is as it was
//   nameEntries()       the entries as they are at the call
//   nameInPlace(key)    the table's working copy of an entry, which nobody sees until nameCommit()
//   nameControl()       follows the mount status and the quiesced flag, unless it is set to null
#define KIRO_PLUMO_COLLECTION(Self, name)                                                \
  explicit Self(Kiro::Name entityName) : Table(std::move(entityName), #name) {}          \
                                                                                         \
  Entry name(const Key& key) const { return get(key); }                                  \
  bool name##Has(const Key& key) const { return has(key); }                              \
  U32 name##s() const { return U32(rows().size()); }                                     \
  const Entries& name##Entries() const { return entries(); }                             \
  void name##Is(const Entry& entry) { put(entry); }                                      \
  Entry* name##InPlace(const Key& key) { return draft(key); }                            \
  void name##Commit(const Entry* entry) { KIRO_ASSERT(entry), put(*entry); }             \
  Entry name##Del(Key key) { return take(key); }                                         \
  void name##DelAll() {                                                                  \
    const Hold self(*this);                                                              \
    for (const auto& entry : entries()) name##Del(entry.key);                            \
  }                                                                                      \
  KIRO_NOTIFIES(name, Key);                                                              \
  KIRO_ATTRIBUTE(Kiro::Ptr<KiroPlumo::CollectionControl>, name##Control,                 \
                 Kiro::make<KiroPlumo::CollectionControl>());                            \
                                                                                         \
  void name##Notify(const Key& key) {                                                    \
    const Hold self(*this);                                                              \
    notify(name##Attr, key);                                                             \
    countNotification();                                                                 \
  }                                                                                      \
  void name##NotifyQuiesced(bool quiesced) {                                             \
    if (name##Control_) name##Control_->quiescedIs(quiesced);                            \
  }                                                                                      \
  void name##NotifyMountStatus() {                                                       \
    if (name##Control_) name##Control_->mountStatusIs(mountStatus());                    \
  }                                                                                      \
                                                                                         \
 private:                                                                                \
  void handleRow(const Record& record) override { name##Notify(entryOf(record).key()); } \
  void handleQuiesced(bool quiesced) override { name##NotifyQuiesced(quiesced); }        \
  void handleMountStatus() override { name##NotifyMountStatus(); }                       \
                                                                                         \
 public:                                                                                 \
  static_assert(true)

// In the table's KIRO_TYPE.
#define KIRO_REFLECT_PLUMO_COLLECTION(name)                                                          \
  KIRO_REFLECT(name, name##Control, name##InPlace, name##Commit, name##Notify, name##NotifyQuiesced, \
               name##NotifyMountStatus)
