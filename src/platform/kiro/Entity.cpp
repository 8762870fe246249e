#include "platform/kiro/Entity.h"

#include "platform/kiro/Collection.h"
#include "platform/kiro/Immortal.h"
#include "platform/kiro/Reflect.h"

namespace Kiro {
namespace {

struct Singletons : Collection<Name, Ptr<Entity>> {};

}  // namespace

void Entity::parentIs(const Ptr<Entity>& parent, Name attrName) {
  parentAttrName_ = std::move(attrName);
  if (parent == parent_) return;
  const Hold self(*this);
  parent_ = parent;
  handleParent(parent);
}

String Entity::fullName() const { return concat(parent_ ? parent_->fullName() : String(), '/', name()); }

bool Entity::singletonExists(const Name& name) { return immortal<Singletons>().has(name); }

// Constructing may call out, and what it calls may ask for the same singleton: the one made there stays.
Ptr<Entity> Entity::singletonIs(const Type& type, const Name& name) {
  Singletons& singletons = immortal<Singletons>();
  Singletons::Miss miss;
  if (const Ptr<Entity>* found = singletons.find(name, miss)) return *found;
  Ptr<Entity> made = type.construct({name}).as<Ptr<Entity>>();
  singletons.add(name, made, miss);
  return made;
}

Entity& Entity::singletonNamedAfter(const std::type_info& type) {
  const Name name = typeName(type);
  return *singletonIs(Type::named(name), name);
}

KIRO_TYPE(PtrInterface) { KIRO_REFLECT(hasNotificationActive); }
KIRO_TYPE(Entity) { KIRO_REFLECT(name, fullName, parent, parentAttrName, entity, handleParent); }

}  // namespace Kiro
