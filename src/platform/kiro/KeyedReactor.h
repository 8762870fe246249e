// One child reactor for each entry of a collection of objects.
//
//   Kiro::KeyedReactor<Kiro::Name, Kiro::Reactor<const Chip>> chips_{[this](const auto& name, const auto&
//   chip) {
//     auto child = Kiro::make<Kiro::Reactor<const Chip>>(*this, chip);
//     child->on(&Chip::stateAttr, [this, name] { handleState(name); });
//     return child;
//   }};
//   chips_.follow(cell_, &Cell::chipAttr, &Cell::chipEntries);
//
// To nest, derive the child from Reactor and give it a KeyedReactor that follows it. Children at
// every depth take the state machine as their owner.
#pragma once

#include "platform/kiro/Collection.h"
#include "platform/kiro/Exception.h"
#include "platform/kiro/Reactor.h"

namespace Kiro {

// What becomes of the children when the reactor that they follow is retired.
enum class Orphans { retire, keep };

template <class Key, class Child, Order order = Order::insertion>
class KeyedReactor {
 public:
  using Entry = Ptr<typename Child::Notifier>;
  using MakeChild = std::function<Ptr<Child>(const Key&, const Entry&)>;

  explicit KeyedReactor(MakeChild makeChild) : makeChild_(std::move(makeChild)) {}
  KeyedReactor(const KeyedReactor&) = delete;
  KeyedReactor& operator=(const KeyedReactor&) = delete;
  ~KeyedReactor() {
    for (const auto& [key, child] : children_) child->disconnect();
  }

  // Keeps the children in step with a collection of the parent's input: now, at every change, and
  // when the parent is rebound. Retiring the parent retires them, unless they are to be kept.
  template <class Input, class Attribute, class Entries>
  void follow(Reactor<Input>& parent, Attribute attribute, Entries entries,
              Orphans orphans = Orphans::retire) {
    const auto update = [this, &parent, entries](const Key& key) {
      childIs(key, parent ? Entry((parent.get()->*entries)().get(key)) : nullptr);
    };
    const auto updateAll = [this, &parent, entries, update] {
      if (const Ptr<Input> input = parent.notifier()) {
        for (const auto& entry : (input.get()->*entries)()) update(entry.key);
      }
      for (const auto& entry : children_) update(entry.key);
    };
    parent.on(attribute, update).onAttach(updateAll);
    if (orphans == Orphans::retire) parent.onRetire([this] { childDelAll(); });
    updateAll();
  }

  const Collection<Key, Ptr<Child>, order>& children() const { return children_; }
  Ptr<Child> child(const Key& key) const { return children_.get(key); }

  // Creates the key's child, which runs no handler, or rebinds it; null is childDel(). A child's constructor
  // may call out (it may trace) before the child is stored, so the caller holds the owner, and so this
  // reactor, its member: the owner's nameIs does, and the runtime does for the parent's handlers. Rebinding,
  // which runs the child's attach handlers, holds the owner itself. If the code that the constructor calls
  // gives the key a child, that one stays and is rebound, as a key has one child.
  void childIs(const Key& key, const Entry& entry) {
    if (!entry) return void(childDel(key));
    typename Collection<Key, Ptr<Child>, order>::Miss miss;
    Ptr<Child> kept;
    if (const Ptr<Child>* existing = children_.find(key, miss)) {
      kept = *existing;
    } else {
      kept = makeChild_(key, entry);
      if (children_.add(key, kept, miss)) return;
    }
    kept->notifierIs(entry);
  }

  // Removes the child, retires it and returns what it watched.
  Entry childDel(const Key& key) {
    Ptr<Child> removed;
    return children_.take(key, removed) ? removed->notifierDel() : nullptr;
  }

  // Each child's clean-up hooks run in turn. Its callers, the owner's nameDelAll and the parent's retirement,
  // hold the owner, and so this reactor, which is the owner's member.
  void childDelAll() {
    for (const auto& entry : children_) childDel(entry.key);
  }

 private:
  MakeChild makeChild_;
  Collection<Key, Ptr<Child>, order> children_;
};

}  // namespace Kiro

// Watched objects, each under its own attribute `keyName`: the KeyedReactor name_, whose children are
// made as Child(*this, object), and the accessors of a collection of those objects. nameIs(object)
// refuses null, and nameEntries() walks the children.
#define KIRO_KEYED_INPUT(Key, Child, name, keyName)                                                     \
 protected:                                                                                             \
  Kiro::KeyedReactor<Key, Child> name##_{[this](const Key&, const Kiro::Ptr<Child::Notifier>& object) { \
    return Kiro::make<Child>(*this, object);                                                            \
  }};                                                                                                   \
                                                                                                        \
 public:                                                                                                \
  Kiro::Ptr<Child::Notifier> name(const Key& key) const {                                               \
    const Kiro::Ptr<Child> child = name##_.child(key);                                                  \
    return child ? child->notifier() : nullptr;                                                         \
  }                                                                                                     \
  bool name##Has(const Key& key) const { return name##_.children().has(key); }                          \
  U32 name##s() const { return name##_.children().size(); }                                             \
  const Kiro::Collection<Key, Kiro::Ptr<Child>>& name##Entries() const { return name##_.children(); }   \
  void name##Is(const Kiro::Ptr<Child::Notifier>& object) {                                             \
    if (!object) Kiro::throwMutatorArgNullPointerException(typeid(*this), #name);                       \
    const Hold self(*this);                                                                             \
    name##_.childIs(object->keyName(), object);                                                         \
  }                                                                                                     \
  Kiro::Ptr<Child::Notifier> name##Del(const Key& key) { return name##_.childDel(key); }                \
  void name##DelAll() {                                                                                 \
    const Hold self(*this);                                                                             \
    name##_.childDelAll();                                                                              \
  }                                                                                                     \
  static_assert(true)
