// A set of major revisions, each with its family.
#pragma once

#include "platform/chip/FapRevision.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

class FapRevMajorList : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(FapRevMajor, FapType, fapRevMajor, Kiro::Order::key);
};

Kiro::Ptr<FapRevMajorList> fapRevMajorListFactory();

}  // namespace Hardware::Zodo
