// Mounts shared tables by name. Every process that mounts a name sees the same table.
//
//   manager->doMount(name, "Hardware::Zodo::AclCountersMem", mountInfo);
//   const auto table = manager->getEntity<AclCountersMem>(name);
#pragma once

#include "platform/kiro/Collection.h"
#include "platform/shmem/SharedEntity.h"

namespace KiroSharedMem {

class EntityManager : public Kiro::PtrInterface {
 public:
  // Each mount is a view of its own, so that one user's detaching does not blind another. One that
  // fails says why on standard error, and leaves no entity under the name.
  void doMount(const Kiro::Name& name, const Kiro::String& typeName, const MountInfo& info);

  // The name's latest mount; null if there is none, or if it is of another type.
  template <class Table = Kiro::Entity>
  Kiro::Ptr<Table> getEntity(const Kiro::Name& name) const {
    return dynamic_cast<Table*>(mounts_.get(name).get());
  }

 private:
  Kiro::Ptr<Kiro::Entity> root_ = Kiro::make<Kiro::Entity>("tables");
  Kiro::Collection<Kiro::Name, Kiro::Ptr<SharedEntity>> mounts_;
};

}  // namespace KiroSharedMem
