// What an agent reaches the system's entities through; here, those in shared memory.
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/shmem/EntityManager.h"

namespace Corvane {

class EntityManager : public Kiro::PtrInterface {
 public:
  KIRO_READ_ONLY(Kiro::Ptr<KiroSharedMem::EntityManager>, sharedMem,
                 Kiro::make<KiroSharedMem::EntityManager>());
};

Kiro::Ptr<EntityManager> entityManagerFactory();

}  // namespace Corvane

namespace KiroSharedMem {

Kiro::Ptr<EntityManager> getEntityManager(const Kiro::Ptr<const Corvane::EntityManager>& entityManager);

}  // namespace KiroSharedMem
