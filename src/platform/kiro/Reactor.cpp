#include "platform/kiro/Reactor.h"

#include "platform/kiro/Inline.h"
#include "platform/kiro/OnExit.h"

namespace Kiro {

using NotifieeConst = PtrInterface::NotifieeConst;

namespace {

// A 32-bit build compares the halves with one branch: it would otherwise take the pair through a vector
// register and back, and a branch on each half costs it more time than the vector does.
KIRO_INLINE inline bool sameEvent(const AttributeId& one, const AttributeId& other) {
  if constexpr (sizeof(void*) < sizeof(AttributeId)) {
    return ((U32(one) ^ U32(other)) | (U32(one >> 32) ^ U32(other >> 32))) == 0;
  } else {
    return one == other;
  }
}

}  // namespace

void NotifieeList::add(NotifieeConst& notifiee) {
  if (deliveries_ == 0 && vacant_ > slots_.size() / 2) {
    std::erase(slots_, nullptr);
    vacant_ = 0;
    for (U32 slot = 0; slot < slots_.size(); ++slot) slots_[slot]->slot_ = slot;
  }
  notifiee.slot_ = U32(slots_.size());
  slots_.push_back(&notifiee);
}

void NotifieeList::remove(NotifieeConst& notifiee) {
  slots_[notifiee.slot_] = nullptr;
  ++vacant_;
}

NotifieeConst::NotifieeConst(PtrInterface& owner, const PtrInterface* notifier) : owner_(owner) {
  connect(notifier);
}

NotifieeConst::~NotifieeConst() { connect(nullptr); }

void NotifieeConst::disconnect() { connect(nullptr); }

void NotifieeConst::connect(const PtrInterface* notifier) {
  if (notifier_) notifier_->notifiees_->remove(*this);
  if (notifier) {
    if (!notifier->notifiees_) notifier->notifiees_ = new NotifieeList;
    notifier->notifiees_->add(*this);
  }
  notifier_ = notifier;
}

void NotifieeConst::append(std::unique_ptr<Binding> binding) {
  *last_ = std::move(binding);
  last_ = &(*last_)->next;
}

// Runs the event's handlers for as long as the reactor stays on its input at the start, the source.
// The walk is inlined once for each way of holding the owner and the reactor: a path that knows what
// it holds keeps no note of it to the end, which a 32-bit build would have to keep in memory.
template <bool Atomic, class Condition>
KIRO_INLINE void NotifieeConst::run(const PtrInterface* source, const AttributeId& event, const void* key,
                                    Condition allowed) {
  const auto walk = [&]() KIRO_INLINE {
    for (Binding* binding = bindings_.get(); binding; binding = binding->next.get()) {
      if (sameEvent(binding->event, event) && watched() == source && allowed()) binding->call(*binding, key);
    }
  };
  const auto holdSelf = [&]() KIRO_INLINE {
    if (!references()) return walk();
    countUp<Atomic>();
    const OnExit release([this] { countDown<Atomic>(); });
    walk();
  };
  if (!owner_.references()) return holdSelf();
  owner_.countUp<Atomic>();
  // Through a reference of its own, since the reactor may be gone by then.
  const OnExit release([&owner = owner_] { owner.countDown<Atomic>(); });
  holdSelf();
}

template <class Condition>
void NotifieeConst::runCounting(const PtrInterface* source, const AttributeId& event, const void* key,
                                Condition allowed) {
  if (threadSafeReferences) return run<true>(source, event, key, allowed);
  run<false>(source, event, key, allowed);
}

// Inlined into deliver(), the path of every change, and so it costs no call of its own there.
template <bool Atomic>
KIRO_INLINE void NotifieeConst::receive(const PtrInterface* source, const AttributeId& attribute,
                                        const void* key) {
  run<Atomic>(source, attribute, key, [this] { return listening() && owner_.listening() && !retiring_; });
}

void NotifieeConst::onAttribute(const AttributeId& attribute, const void* key) {
  if (threadSafeReferences) return receive<true>(watched(), attribute, key);
  receive<false>(watched(), attribute, key);
}

void NotifieeConst::rebind(const PtrInterface* notifier) {
  if (!notifier) return retire();
  if (notifier == watched()) return;
  const Hold owner(owner_);
  const Hold self(*this);
  connect(notifier);
  runCounting(notifier, attachEvent, nullptr, [this] { return !silenced(); });
}

void NotifieeConst::retire() {
  if (!notifier_ || retiring_) return;
  const Hold owner(owner_);
  const Hold self(*this);
  retiring_ = true;
  const OnExit finish([this] {
    retiring_ = false;
    disconnect();
  });
  runCounting(watched(), retireEvent, nullptr, [] { return true; });
}

// Walks the list with the counts of its kind. The plain walk is the path of every change, taken inline.
template <bool Atomic>
KIRO_INLINE void PtrInterface::deliverCounting(const AttributeId& attribute, const void* key) const {
  NotifieeList& list = *notifiees_;
  // Inlined twice, for a notifier that is held and for one that no Ptr owns yet, as in run().
  const auto walk = [&]() KIRO_INLINE {
    ++list.deliveries_;
    const OnExit finish([&list] { --list.deliveries_; });
    for (size_t slot = 0, end = list.slots_.size(); slot < end; ++slot) {
      // A reactor in the list watches the object that owns the list.
      if (NotifieeConst* notifiee = list.slots_[slot]) notifiee->receive<Atomic>(this, attribute, key);
    }
  };
  if (!references()) [[unlikely]]
    return walk();
  countUp<Atomic>();
  const OnExit release([this] { countDown<Atomic>(); });
  walk();
}

void PtrInterface::deliver(const AttributeId& attribute, const void* key) const {
  if (threadSafeReferences) [[unlikely]]
    return deliverCounting<true>(attribute, key);
  deliverCounting<false>(attribute, key);
}

}  // namespace Kiro
