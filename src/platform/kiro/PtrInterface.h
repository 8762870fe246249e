// The base of every object that is counted, watched or reached by name.
//
// An object lives while a Ptr points to it. When the last one goes its reactors fall silent,
// doCleanup() runs on the still whole object, and then it is destroyed. A constructor must not make
// a Ptr to its own object that ends before the creator has one.
#pragma once

#include <bit>
#include <string_view>

#include "platform/kiro/Hash.h"
#include "platform/kiro/Ptr.h"

namespace Kiro {

class NotifieeList;
class Type;

// While it is on, counts change atomically. Switch it before a second thread starts: a delivery reads it
// once, and counts its holds that way to its end.
extern bool threadSafeReferences;

using AttributeId = U64;

constexpr AttributeId attributeId(std::string_view name) {
  return U64(hashOf(name, 1)) << 32 | hashOf(name, U32(name.size()) + 1);
}

// Names one notifying attribute of a class; a collection's notifications carry a Key.
template <AttributeId Id, class Key = void>
struct Attribute {
  // Delivered by address: by value, a 32-bit build pushes the id in halves, then stalls loading it whole.
  static constexpr AttributeId id = Id;
};

class PtrInterface {
 public:
  class NotifieeConst;
  class Hold;

  PtrInterface() = default;
  PtrInterface(const PtrInterface&) = delete;
  PtrInterface& operator=(const PtrInterface&) = delete;

  // The reactors that watch this object; null if none ever did.
  virtual const NotifieeList* notifieeList() const { return notifiees_; }
  // The switch of this object's own reactors, on at first. While it is off their events are dropped.
  virtual void hasNotificationActiveIs(bool active) { switches_.notificationActive = active; }
  // Disposes of the object; the runtime calls it when the last Ptr goes.
  virtual void zeroReferencesIs(bool zero);
  // The registered type of the object or, failing that, of its nearest base.
  virtual const Type* fwkType() const;
  // Inline, as most objects were never watched and have no list to delete.
  virtual ~PtrInterface() {
    if (notifiees_) [[unlikely]]
      deleteNotifiees();
  }
  // Marks the object as being torn down: none of its reactors runs a handler.
  virtual void kiroDoZombieReactors(bool zombie) { switches_.zombie = zombie; }
  virtual void doCleanup() {}

  bool hasNotificationActive() const { return switches_.notificationActive; }
  bool zombie() const { return switches_.zombie; }
  // Whether the object's own reactors run their handlers: notification is on and it is not being torn
  // down. Both switches are read at once.
  bool listening() const { return std::bit_cast<U16>(switches_) == std::bit_cast<U16>(Switches{}); }
  U32 references() const { return __atomic_load_n(&references_, __ATOMIC_RELAXED); }

  void referenceAdd() const {
    if (threadSafeReferences) [[unlikely]]
      return countUp<true>();
    countUp<false>();
  }
  void referenceDrop() const {
    if (threadSafeReferences) [[unlikely]]
      return countDown<true>();
    countDown<false>();
  }

 protected:
  // Runs the watchers' handlers. The object may be gone on return: a caller with more to do takes a Hold.
  template <AttributeId Id>
  void notify(Attribute<Id>) const {
    if (notifiees_) deliver(Attribute<Id>::id, nullptr);
  }
  template <AttributeId Id, class Key>
  void notify(Attribute<Id, Key>, const std::type_identity_t<Key>& key) const {
    if (notifiees_) deliver(Attribute<Id, Key>::id, &key);
  }

  // Stores a value and notifies if it is a change. The old value ends after the handlers.
  template <AttributeId Id, class T>
  void assign(Attribute<Id> attribute, T& field, std::type_identity_t<T> value) const {
    if (field == value) return;
    std::swap(field, value);
    notify(attribute);
  }

 private:
  // The steps of each way of counting, for a path that reads the switch once. Each tests its own result,
  // so that the plain one is a decrement and a branch.
  template <bool Atomic>
  void countUp() const {
    if constexpr (Atomic) {
      __atomic_add_fetch(&references_, 1, __ATOMIC_RELAXED);
    } else {
      ++references_;
    }
  }
  template <bool Atomic>
  void countDown() const {
    if constexpr (Atomic) {
      if (__atomic_sub_fetch(&references_, 1, __ATOMIC_ACQ_REL) != 0) return;
    } else if (--references_ != 0) {
      return;
    }
    dispose();
  }

  void dispose() const;
  void deliver(const AttributeId& attribute, const void* key) const;
  // Defined, and taken inline, in the runtime's own source alone.
  template <bool Atomic>
  inline void deliverCounting(const AttributeId& attribute, const void* key) const;
  void deleteNotifiees();

  struct Switches {
    bool notificationActive = true;
    bool zombie = false;
  };

  mutable NotifieeList* notifiees_ = nullptr;
  mutable U32 references_ = 0;
  Switches switches_;
};

// Keeps an object alive to the end of a scope in which someone else's code runs. Unlike a Ptr it is
// safe in a constructor, and on an object that is a member of another.
class PtrInterface::Hold {
 public:
  explicit Hold(const PtrInterface& object) : held_(take(object)) {}
  // Holds the object only where it is needed: for a path whose one call out is a trace,
  // `trace.mayBeEnabled(level)`, so that a quiet call pays a test and no count.
  Hold(const PtrInterface& object, bool needed) : held_(needed ? take(object) : nullptr) {}
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  ~Hold() {
    if (held_) held_->referenceDrop();
  }

 private:
  static const PtrInterface* take(const PtrInterface& object) {
    if (!object.references()) return nullptr;
    object.referenceAdd();
    return &object;
  }

  const PtrInterface* const held_;
};

}  // namespace Kiro
