#include "platform/shmem/EntityManager.h"

#include "platform/kiro/Reflect.h"

namespace KiroSharedMem {

void EntityManager::doMount(const Kiro::Name& name, const Kiro::String& typeName, const MountInfo& info) {
  const Hold self(*this);
  mounts_.remove(name);
  const auto table = Kiro::Type::named(typeName).construct({name}).as<Kiro::Ptr<SharedEntity>>();
  table->mountInfoIs(info);
  table->parentIs(root_);
  if (table->mounted()) mounts_.set(name, table);
}

KIRO_TYPE(EntityManager) {
  KIRO_REFLECT(doMount);
  type.operation("getEntity", &Self::getEntity<>);
}

}  // namespace KiroSharedMem
