#include "platform/kiro/Reactor.h"

#include "platform/kiro/Inline.h"
#include "platform/kiro/OnExit.h"

namespace Kiro {

using NotifieeConst = PtrInterface::NotifieeConst;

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

void NotifieeConst::handlerIs(AttributeId event, Handler handler) {
  bindings_.push_back({event, std::move(handler)});
}

// Runs the event's handlers for as long as the reactor stays on the same input.
template <class Condition>
KIRO_INLINE inline void NotifieeConst::run(AttributeId event, const void* key, Condition allowed) {
  const Hold owner(owner_);
  const Hold self(*this);
  const PtrInterface* const source = watched();
  for (const Binding& binding : bindings_) {
    if (binding.event == event && watched() == source && allowed()) binding.handler(key);
  }
}

// Inlined into deliver(), the path of every change, and so it costs no call of its own there.
KIRO_INLINE inline void NotifieeConst::receive(const AttributeId& attribute, const void* key) {
  run(attribute, key,
      [this] { return hasNotificationActive() && owner_.hasNotificationActive() && !silenced(); });
}

void NotifieeConst::onAttribute(const AttributeId& attribute, const void* key) { receive(attribute, key); }

void NotifieeConst::rebind(const PtrInterface* notifier) {
  if (!notifier) return retire();
  if (notifier == watched()) return;
  const Hold owner(owner_);
  const Hold self(*this);
  connect(notifier);
  run(attachEvent, nullptr, [this] { return !silenced(); });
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
  run(retireEvent, nullptr, [] { return true; });
}

void PtrInterface::deliver(const AttributeId& attribute, const void* key) const {
  const Hold self(*this);
  NotifieeList& list = *notifiees_;
  ++list.deliveries_;
  const OnExit finish([&list] { --list.deliveries_; });
  for (size_t slot = 0, end = list.slots_.size(); slot < end; ++slot) {
    if (NotifieeConst* notifiee = list.slots_[slot]) notifiee->receive(attribute, key);
  }
}

}  // namespace Kiro
