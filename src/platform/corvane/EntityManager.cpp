/*
 * Creates the agent's entity manager and gives access to the shared-memory one it holds.
 */
#include "platform/corvane/EntityManager.h"

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Corvane {

Kiro::Ptr<EntityManager> entityManagerFactory() { return Kiro::make<EntityManager>(); }

KIRO_TYPE(EntityManager) {
  type.factory(entityManagerFactory);
  KIRO_REFLECT(sharedMem);
}

}  // namespace Corvane

namespace KiroSharedMem {

Kiro::Ptr<EntityManager> getEntityManager(const Kiro::Ptr<const Corvane::EntityManager>& entityManager) {
  // The pointer is dereferenced next, so callers must pass a manager, not null.
  KIRO_ASSERT(entityManager);
  return entityManager->sharedMem();
}

}  // namespace KiroSharedMem
