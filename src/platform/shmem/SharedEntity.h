// An entity whose collection lies in a shared file at the entity's place.
//
// Getting a parent mounts it, as the writer unless it was told otherwise first:
//
//   table->mountInfoIs(KiroSharedMem::MountInfo(false, Mem::Access::read));
//   table->parentIs(parent);
//
// The place is the entity's full name, under the root of shared memory.
#pragma once

#include "platform/kiro/Entity.h"
#include "platform/shmem/WordTable.h"

namespace KiroSharedMem {

class MountInfo {
 public:
  // Without `mustExist` a reader may mount before the writer, and finds the table empty until then.
  MountInfo(bool mustExist, Mem::Access access) : mustExist_(mustExist), access_(access) {}

  Mem::Access access() const { return access_; }
  Mem::IfShort ifShort() const { return mustExist_ ? Mem::IfShort::fail : Mem::IfShort::grow; }

 private:
  bool mustExist_;
  Mem::Access access_;
};

class SharedEntity : public Kiro::Entity {
 public:
  using Entity::Entity;

  const MountInfo& mountInfo() const { return mountInfo_; }
  void mountInfoIs(const MountInfo& info) { mountInfo_ = info; }

  virtual bool mounted() const = 0;

 protected:
  // Attaches the table at this entity's place, or detaches it for want of a parent. True if attached.
  bool mount(Mem::WordTable& table, const char* collection, Mem::WordTable::Writers writers) const;

 private:
  MountInfo mountInfo_{false, Mem::Access::write};
};

}  // namespace KiroSharedMem
