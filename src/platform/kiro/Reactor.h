// A reactor watches one object on behalf of its owner, a state machine.
//
//   Sm::Sm(const Kiro::Ptr<const Status>& status) : status_(*this, status) {
//     status_.on(&Status::portMapValidAttr, &Sm::handleValid)
//         .on(&Status::fapNameAttr, [this](FapId fapId) { handleFap(fapId); })
//         .onAttach(&Sm::handleValid);
//   }
//
// - Handlers run inside the mutator, after the change is stored, depth first.
// - A handler may write what it watches, add or remove reactors, or drop the last pointer to the
//   notifier, the reactor or the owner: all three live until it returns. A reactor removed meanwhile
//   is skipped; one added meanwhile misses the event in flight.
// - A reactor holds its input counted and its owner plain. Creating it runs no handler.
// - No handler runs while the owner's notification is off or the owner is being torn down.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kiro/PtrInterface.h"

namespace Kiro {

// The reactors on one object, in the order in which they attached.
class NotifieeList {
 public:
  size_t size() const { return slots_.size() - vacant_; }

 private:
  friend class PtrInterface;
  friend class PtrInterface::NotifieeConst;

  void add(PtrInterface::NotifieeConst& notifiee);
  void remove(PtrInterface::NotifieeConst& notifiee);

  std::vector<PtrInterface::NotifieeConst*> slots_;  // null where a reactor has left
  U32 vacant_ = 0;
  U32 deliveries_ = 0;  // under way; slots keep their places meanwhile
};

// The part of a reactor that does not depend on the type of its input.
class PtrInterface::NotifieeConst : public PtrInterface {
 public:
  ~NotifieeConst() override;

  explicit operator bool() const { return bool(notifier_); }

  // Lets go of the input without running a hook.
  virtual void disconnect();

 protected:
  // Constants with addresses, since events are delivered by address.
  static constexpr AttributeId attachEvent = 0;
  static constexpr AttributeId retireEvent = 1;
  static constexpr AttributeId timeEvent = 2;

  NotifieeConst(PtrInterface& owner, const PtrInterface* notifier);

  PtrInterface& owner() const { return owner_; }
  const PtrInterface* watched() const { return notifier_.get(); }
  template <class Function>
  void handlerIs(AttributeId event, Function function);
  void rebind(const PtrInterface* notifier);
  void retire();
  void onAttribute(const AttributeId& attribute, const void* key);

 private:
  friend class PtrInterface;
  friend class NotifieeList;

  // A handler with its event, in a list in the order of binding. The callable lives in the node and is
  // reached through a plain function: a std::function would test itself and pass the key through memory.
  struct Binding {
    using Call = void (*)(Binding& binding, const void* key);
    Binding(AttributeId event, Call call) : event(event), call(call) {}
    virtual ~Binding() = default;

    const AttributeId event;
    const Call call;
    std::unique_ptr<Binding> next;
  };

  void connect(const PtrInterface* notifier);
  void append(std::unique_ptr<Binding> binding);
  bool silenced() const { return retiring_ || zombie() || owner_.zombie(); }
  // Defined, and taken inline, in the runtime's own source alone. A path that holds objects counts them
  // in the way that the switch gives, which it reads once.
  template <bool Atomic, class Condition>
  inline void run(const PtrInterface* source, const AttributeId& event, const void* key, Condition allowed);
  template <class Condition>
  inline void runCounting(const PtrInterface* source, const AttributeId& event, const void* key,
                          Condition allowed);
  template <bool Atomic>
  inline void receive(const PtrInterface* source, const AttributeId& attribute, const void* key);

  PtrInterface& owner_;
  Ptr<const PtrInterface> notifier_;
  std::unique_ptr<Binding> bindings_;
  std::unique_ptr<Binding>* last_ = &bindings_;
  U32 slot_ = 0;
  bool retiring_ = false;
};

template <class Function>
void PtrInterface::NotifieeConst::handlerIs(AttributeId event, Function function) {
  struct Bound : Binding {
    Bound(AttributeId event, Function&& function)
        : Binding(event,
                  [](Binding& binding, const void* key) { static_cast<Bound&>(binding).function(key); }),
          function(std::move(function)) {}
    Function function;
  };
  append(std::make_unique<Bound>(event, std::move(function)));
}

// A handler is a callable or a member function of the owner. It may take a collection's key.
template <class Input>
class Reactor : public PtrInterface::NotifieeConst {
 public:
  using Notifier = Input;

  explicit Reactor(PtrInterface& owner, const Ptr<Input>& input = nullptr)
      : NotifieeConst(owner, input.get()) {}

  Input* get() const { return static_cast<Input*>(const_cast<PtrInterface*>(watched())); }
  Input* operator->() const { return get(); }
  Ptr<Input> notifier() const { return get(); }

  // Another object runs the attach handlers, the same one nothing; null is notifierDel().
  void notifierIs(const Ptr<Input>& input) { rebind(input.get()); }

  // Runs the clean-up hooks, lets go of the input and returns it.
  Ptr<Input> notifierDel() {
    Ptr<Input> former = get();
    retire();
    return former;
  }

  template <AttributeId Id, class Key, class Holder, class Function>
  Reactor& on(Attribute<Id, Key> Holder::*, Function function) {
    static_assert(std::is_base_of_v<Holder, Input>, "not an attribute of the input");
    return bind<Key>(Id, std::move(function));
  }

  // Runs when the reactor is bound to another object.
  template <class Function>
  Reactor& onAttach(Function function) {
    return bind<void>(attachEvent, std::move(function));
  }

  // The clean-up hook: runs when the reactor is retired, while its input can still be read, whatever
  // the owner's switches say. Destruction does not run it; an owner that wants it to retires the
  // reactor itself.
  template <class Function>
  Reactor& onRetire(Function function) {
    return bind<void>(retireEvent, std::move(function));
  }

 protected:
  template <class Key, class Function>
  Reactor& bind(AttributeId event, Function function) {
    handlerIs(event, [function = std::move(function)]([[maybe_unused]] const void* key) {
      if constexpr (std::is_invocable_v<const Function&>) {
        function();
      } else {
        function(*static_cast<const Key*>(key));
      }
    });
    return *this;
  }

  template <class Key, class Method, class Owner>
  Reactor& bind(AttributeId event, Method Owner::*method) {
    // The owner is still under construction, so it is cast only when the handler runs.
    if constexpr (std::is_invocable_v<decltype(method), Owner&>) {
      return bind<Key>(event, [this, method] { (static_cast<Owner&>(owner()).*method)(); });
    } else {
      return bind<Key>(event,
                       [this, method](const Key& key) { (static_cast<Owner&>(owner()).*method)(key); });
    }
  }
};

}  // namespace Kiro

// A watched input of a state machine: the reactor name_, and name(), nameIs() and nameDel().
#define KIRO_INPUT(Input, name) KIRO_INPUT_AS(Kiro::Reactor<Input>, name)

// The same with a reactor of another class, such as Kiro::Clock::NotifieeConst.
#define KIRO_INPUT_AS(ReactorType, name)                                                      \
 protected:                                                                                   \
  ReactorType name##_{*this};                                                                 \
                                                                                              \
 public:                                                                                      \
  Kiro::Ptr<ReactorType::Notifier> name() const { return name##_.notifier(); }                \
  void name##Is(const Kiro::Ptr<ReactorType::Notifier>& input) { name##_.notifierIs(input); } \
  Kiro::Ptr<ReactorType::Notifier> name##Del() { return name##_.notifierDel(); }              \
  static_assert(true)
