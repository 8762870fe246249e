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
#include "platform/kiro/Reactor.h"

namespace Kiro {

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
  // when the parent is rebound. Retiring the parent retires them.
  template <class Input, class Attribute, class Entries>
  void follow(Reactor<Input>& parent, Attribute attribute, Entries entries) {
    const auto update = [this, &parent, entries](const Key& key) {
      childIs(key, parent ? Entry((parent.get()->*entries)().get(key)) : nullptr);
    };
    const auto updateAll = [this, &parent, entries, update] {
      if (const Ptr<Input> input = parent.notifier()) {
        for (const auto& entry : (input.get()->*entries)()) update(entry.key);
      }
      for (const auto& entry : children_) update(entry.key);
    };
    parent.on(attribute, update).onAttach(updateAll).onRetire([this] { childDelAll(); });
    updateAll();
  }

  const Collection<Key, Ptr<Child>, order>& children() const { return children_; }
  Ptr<Child> child(const Key& key) const { return children_.get(key); }

  // Creates the key's child, which runs no handler, or rebinds it; null is childDel().
  void childIs(const Key& key, const Entry& entry) {
    if (!entry) {
      childDel(key);
    } else if (const Ptr<Child> existing = child(key)) {
      existing->notifierIs(entry);
    } else {
      children_.set(key, makeChild_(key, entry));
    }
  }

  // Removes the child, retires it and returns what it watched.
  Entry childDel(const Key& key) {
    Ptr<Child> removed;
    return children_.take(key, removed) ? removed->notifierDel() : nullptr;
  }

  void childDelAll() {
    for (const auto& entry : children_) childDel(entry.key);
  }

 private:
  MakeChild makeChild_;
  Collection<Key, Ptr<Child>, order> children_;
};

}  // namespace Kiro
