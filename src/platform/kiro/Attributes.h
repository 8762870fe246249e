// One line for each attribute of a class that derives from PtrInterface.
//
//   class Cell : public Kiro::PtrInterface {
//    public:
//     KIRO_ATTRIBUTE(U32, threshold, 80);
//     KIRO_COLLECTION(FapId, Kiro::String, fapName);
//   };
//
// Each macro stands in a public section and declares the protected member name_, the accessors, and
// nameAttr, by which a Reactor asks to be told. Only a real change notifies, after it is stored. A
// look-up that misses gives the default value. A type with a comma in it needs an alias.
#pragma once

#include "platform/kiro/Collection.h"
#include "platform/kiro/Exception.h"
#include "platform/kiro/Preprocessor.h"
#include "platform/kiro/PtrInterface.h"
#include "platform/kiro/Queue.h"

// Only nameAttr, for an attribute whose mutator is written by hand. A collection adds its key type.
#define KIRO_NOTIFIES(name, ...) \
  [[no_unique_address]] Kiro::Attribute<Kiro::attributeId(#name) __VA_OPT__(, ) __VA_ARGS__> name##Attr

// name(), with an optional first value: a constructor argument, or state that only the class changes.
#define KIRO_READ_ONLY(Type, name, ...)               \
 protected:                                           \
  Type name##_{__VA_ARGS__};                          \
                                                      \
 public:                                              \
  Kiro::Result<Type> name() const { return name##_; } \
  static_assert(true)

// name() and nameIs(value), with an optional first value.
#define KIRO_ATTRIBUTE(Type, name, ...)                                        \
  KIRO_READ_ONLY(Type, name, __VA_ARGS__);                                     \
  void name##Is(Type value) { assign(name##Attr, name##_, std::move(value)); } \
  KIRO_NOTIFIES(name)

// A number that also has nameInc(step) and nameDec(step), which return the new value.
#define KIRO_COUNTER(Type, name, ...)                                 \
  KIRO_ATTRIBUTE(Type, name, __VA_ARGS__);                            \
  Type name##Inc(Type step = 1) {                                     \
    const Type value = Type(name##_ + step);                          \
    name##Is(value);                                                  \
    return value;                                                     \
  }                                                                   \
  Type name##Dec(Type step = 1) { return name##Inc(Type(0 - step)); } \
  static_assert(true)

// What every collection has: name(key), nameHas(key), the count names(), nameEntries() to walk,
// nameDel(key), which returns what it removed, and nameDelAll(), which notifies for each key. The
// last argument is the container.
#define KIRO_KEYED(Key, Value, name, ...)                                                \
 protected:                                                                              \
  __VA_ARGS__ name##_;                                                                   \
                                                                                         \
 public:                                                                                 \
  Value name(const Key& key) const { return name##_.get(key); }                          \
  bool name##Has(const Key& key) const { return name##_.has(key); }                      \
  U32 name##s() const { return name##_.size(); }                                         \
  const __VA_ARGS__& name##Entries() const { return name##_; }                           \
  Value name##Del(Key key) {                                                             \
    Value removed{};                                                                     \
    if (name##_.take(key, removed)) notify(name##Attr, key);                             \
    return removed;                                                                      \
  }                                                                                      \
  void name##DelAll() {                                                                  \
    const Hold self(*this);                                                              \
    name##_.takeEach([this](const auto& key, const auto&) { notify(name##Attr, key); }); \
  }                                                                                      \
  KIRO_NOTIFIES(name, Key)

// A collection with nameIs(key, value). False and 0 make entries like any other value; a null
// pointer removes the entry. Add Kiro::Order::key to walk it in the order of the keys.
#define KIRO_COLLECTION(Key, Value, name, ...)                                           \
  KIRO_KEYED(Key, Value, name, Kiro::Collection<Key, Value __VA_OPT__(, ) __VA_ARGS__>); \
  void name##Is(Key key, Value value) {                                                  \
    if (Kiro::isNullPointer(value)) return void(name##Del(key));                         \
    if (name##_.exchange(key, value)) notify(name##Attr, key);                           \
  }                                                                                      \
  static_assert(true)

// A set: nameIs(key) adds the key and returns it, and name(key) is true for a member.
#define KIRO_SET(Key, name, ...)                                                       \
  KIRO_KEYED(Key, bool, name, Kiro::Collection<Key, bool __VA_OPT__(, ) __VA_ARGS__>); \
  Key name##Is(Key key) {                                                              \
    if (name##_.set(key, true)) notify(name##Attr, key);                               \
    return key;                                                                        \
  }                                                                                    \
  static_assert(true)

// A collection of numbers that also has nameInc(key, step) and nameDec(key, step).
#define KIRO_COUNTERS(Key, Type, name, ...)                                                \
  KIRO_COLLECTION(Key, Type, name, __VA_ARGS__);                                           \
  Type name##Inc(const Key& key, Type step = 1) {                                          \
    const Type value = Type(name(key) + step);                                             \
    name##Is(key, value);                                                                  \
    return value;                                                                          \
  }                                                                                        \
  Type name##Dec(const Key& key, Type step = 1) { return name##Inc(key, Type(0 - step)); } \
  static_assert(true)

// A collection of objects, each under its own attribute `keyName`, with nameIs(object), which refuses
// null. It owns them if Pointer is a Kiro::Ptr, and does not if it is a plain pointer. The entry's
// class may still be incomplete only if nameIs is written by hand, over KIRO_KEYED.
#define KIRO_OBJECTS(Key, Pointer, name, keyName, ...)                                       \
  KIRO_KEYED(Key, Pointer, name, Kiro::Collection<Key, Pointer __VA_OPT__(, ) __VA_ARGS__>); \
  void name##Is(Pointer object) {                                                            \
    if (!object) Kiro::throwMutatorArgNullPointerException(typeid(*this), #name);            \
    const Key key = object->keyName();                                                       \
    if (name##_.exchange(key, object)) notify(name##Attr, key);                              \
  }                                                                                          \
  static_assert(true)

// A collection that constructs its entries. The last arguments name the attributes that Entry's
// constructor takes, `keyName` among them; nameIs() takes the same and returns the entry. Asked again
// it returns the same entry, or throws if an argument differs. The constructor may call out: the owner is
// held meanwhile, and an entry that the code it calls makes for the key is the one kept and returned.
#define KIRO_INSTANCES(Key, Entry, name, keyName, ...) \
  KIRO_INSTANCES_IN(Kiro::Order::insertion, Key, Entry, name, keyName, __VA_ARGS__)
#define KIRO_SORTED_INSTANCES(Key, Entry, name, keyName, ...) \
  KIRO_INSTANCES_IN(Kiro::Order::key, Key, Entry, name, keyName, __VA_ARGS__)

// An ordered queue with nameEnq(value), nameDeq() and nameIs(key, value). A queue of pointers refuses
// null, as its readers take each member for an object.
#define KIRO_QUEUE(Value, name)                                                                      \
  KIRO_KEYED(U32, Value, name, Kiro::Queue<Value>);                                                  \
  KIRO_INLINE_ON_CLANG void name##Enq(Value value) {                                                 \
    if (Kiro::isNullPointer(value)) Kiro::throwMutatorArgNullPointerException(typeid(*this), #name); \
    notify(name##Attr, name##_.push(std::move(value)));                                              \
  }                                                                                                  \
  Value name##Deq() { return name##Del(name##_.empty() ? 0 : name##_.frontKey()); }                  \
  void name##Is(U32 key, Value value) {                                                              \
    if (Kiro::isNullPointer(value)) Kiro::throwMutatorArgNullPointerException(typeid(*this), #name); \
    if (name##_.exchange(key, value)) notify(name##Attr, key);                                       \
  }                                                                                                  \
  static_assert(true)

#define KIRO_INSTANCES_IN(order, Key, Entry, name, keyName, ...)                           \
  KIRO_KEYED(Key, Kiro::Ptr<Entry>, name, Kiro::Collection<Key, Kiro::Ptr<Entry>, order>); \
  Kiro::Ptr<Entry> name##Is(KIRO_LIST(KIRO_INSTANCE_PARAMETER, Entry, __VA_ARGS__)) {      \
    typename decltype(name##_)::Miss miss;                                                 \
    if (const Kiro::Ptr<Entry>* existing = name##_.find(keyName, miss)) {                  \
      Entry& existingEntry = **existing;                                                   \
      KIRO_EACH(KIRO_INSTANCE_COMPARE, existingEntry, __VA_ARGS__)                         \
      return *existing;                                                                    \
    }                                                                                      \
    const Hold self(*this);                                                                \
    Kiro::Ptr<Entry> made = Kiro::make<Entry>(__VA_ARGS__);                                \
    if (!name##_.add(keyName, made, miss)) {                                               \
      Entry& keptEntry = *made;                                                            \
      KIRO_EACH(KIRO_INSTANCE_COMPARE, keptEntry, __VA_ARGS__)                             \
      return made;                                                                         \
    }                                                                                      \
    notify(name##Attr, keyName);                                                           \
    return made;                                                                           \
  }                                                                                        \
  static_assert(true)
#define KIRO_INSTANCE_PARAMETER(Entry, name) std::remove_cvref_t<decltype(std::declval<Entry&>().name())> name
#define KIRO_INSTANCE_COMPARE(entry, name) \
  Kiro::requireSameArgument(typeid(entry), #name, (entry).name(), name);

namespace Kiro {

// What a getter returns: a number or a plain pointer as a copy, the rest by reference.
template <class T>
using Result = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class T>
bool isNullPointer(const T& value) {
  if constexpr (isPtr<T> || std::is_pointer_v<T>) {
    return !value;
  } else {
    return false;
  }
}

template <class T>
void requireSameArgument(const std::type_info& entry, const char* attribute, const T& existing,
                         const T& given) {
  if (existing == given) return;
  if constexpr (isPtr<T>) {
    throwMutatorReinstantiating(entry, attribute, existing.get(), given.get());
  } else {
    throwMutatorReinstantiating(entry, attribute, existing, given);
  }
}

}  // namespace Kiro
