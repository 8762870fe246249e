// The fabric SERDES that have been taken out of service, by slice (a card) and by chip.
//
//   slice->chipIsolatedSerdes("Fe0")->isolatedSerdesIs(SerdesId(7), true);
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"
#include "platform/serdes/SerdesId.h"

namespace Hardware::Zodo {

class ChipIsolatedSerdes : public Kiro::Entity {
 public:
  using Entity::Entity;

  // A false entry is as good as none.
  KIRO_COLLECTION(SerdesId, bool, isolatedSerdes);
};

class SliceIsolatedSerdes : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_OBJECTS(Kiro::Name, Kiro::Ptr<ChipIsolatedSerdes>, chipIsolatedSerdes, name);
};

class SystemIsolatedSerdes : public Kiro::PtrInterface {
 public:
  KIRO_OBJECTS(Kiro::Name, Kiro::Ptr<const SliceIsolatedSerdes>, sliceIsolatedSerdes, name);
};

Kiro::Ptr<ChipIsolatedSerdes> chipIsolatedSerdesFactory(const Kiro::Name& name);
Kiro::Ptr<SliceIsolatedSerdes> sliceIsolatedSerdesFactory(const Kiro::Name& name);
Kiro::Ptr<SystemIsolatedSerdes> systemIsolatedSerdesFactory();

}  // namespace Hardware::Zodo
