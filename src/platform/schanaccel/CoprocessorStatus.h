// The accelerator's coprocessors, each of which serves a set of chips.
#pragma once

#include "platform/chip/Fapmask.h"
#include "platform/kiro/Attributes.h"

namespace SchanAccel {

// Its generation id changes whenever it restarts; 0 is none.
class Coprocessor : public Kiro::Value<Coprocessor> {
 public:
  KIRO_VALUE(Coprocessor, (Fapmask, fapmask), (U64, genId));

  bool valid() const { return genId_ != 0; }
};

class CoprocessorStatus : public Kiro::PtrInterface {
 public:
  KIRO_COLLECTION(Kiro::String, Coprocessor, coprocessor);

  // Takes over the source's coprocessor of that name if it is valid, and removes the name if not. A
  // null source is an empty one.
  void mirror(const CoprocessorStatus* source, const Kiro::String& name);
};

Kiro::Ptr<CoprocessorStatus> coprocessorStatusFactory();

}  // namespace SchanAccel
